// The master-data downloads of VEGA, the counts of StartSend and the SQL
// texts of the administration windows.

#include "vega/TvlVEGADataMod.h"

#include "vega/VegaMasterSql.h"

#include "adapters/base/AdminTextFile.h"
#include "adapters/base/BaseFunctions.h"
#include "adapters/base/RecordsFromRows.h"
#include "adapters/base/SalespersonPasswordHashes.h"
#include "records/SmallAnswers.h"
#include "records/TextFields.h"

#include <vector>

namespace vl::server {

void TvlVEGADataMod::CreateCariStream(QByteArray& S, qint32 uS)
{
    S.append(recordsFrom<records::TCariRecord>(openQ(VegaMasterSql(downloadSettings()).cari(uS))));
}

void TvlVEGADataMod::CreateStokStream(QByteArray& S, qint32 uS)
{
    S.append(recordsFrom<records::TStokRecord>(openQ(VegaMasterSql(downloadSettings()).stok(uS))));
}

void TvlVEGADataMod::CreateBirimStream(QByteArray& S, qint32 uS)
{
    S.append(recordsFrom<records::TStokBirimRecord>(openQ(VegaMasterSql(downloadSettings()).birim(uS))));
}

void TvlVEGADataMod::CreateDepoStream(QByteArray& S)
{
    S.append(recordsFrom<records::TDepoRecord>(openQ(VegaMasterSql(downloadSettings()).depo())));
}

void TvlVEGADataMod::CreatePersonelStream(QByteArray& S)
{
    const QueryRows rows = openQ(VegaMasterSql(downloadSettings()).personel());
    std::vector<SalespersonPasswordHashes::Login> logins;
    logins.reserve(rows.size());
    for (const QSqlRecord& row : rows)
        logins.push_back(
            {row.value(QStringLiteral("KARTNO")).toInt(), row.value(QStringLiteral("PASSWORD")).toString()});
    const QHash<qint32, QString> hashes = SalespersonPasswordHashes(exeDir()).hashesFor(logins);
    S.append(recordsFrom<records::TPersonelRecord>(rows, [&hashes](const QSqlRecord&, records::TPersonelRecord& rec) {
        records::StrToWideArray(hashes.value(rec.KARTNO), rec.PASSWORD);
    }));
}

void TvlVEGADataMod::CreatePictureStream(QByteArray& S, qint32 uS)
{
    const QueryRows rows = openQ(VegaMasterSql(downloadSettings()).picture(uS));
    if (rows.empty())
        return;
    bool ok = false;
    const qint32 ind = rows.front().value(QStringLiteral("IND")).toInt(&ok);
    if (!ok)
        throw AdapterError(QStringLiteral("a stock card with a picture has no usable IND"));
    S.append(records::writePicture(ind, rows.front().value(QStringLiteral("RESIM")).toByteArray()));
}

bool TvlVEGADataMod::haveKartAnlasma()
{
    return GetDBValue(VegaMasterSql(downloadSettings()).kartAnlasmaExists(), 0).toInt() > 0;
}

void TvlVEGADataMod::StartSend(QByteArray& S)
{
    // Checked before any query: a bad setting sends nothing.
    const double komisyon = creditCardCommission(FKrediKartKomisyon);
    const VegaMasterSql sql(downloadSettings());
    const QueryRows rows = openQ(sql.counts());
    auto rec = records::zeroed<records::TSendData>();
    if (!rows.empty()) {
        const QSqlRecord& row = rows.front();
        const auto count = [&row](const char* column) { return row.value(QLatin1String(column)).toInt(); };
        rec.FCari = count("CARI");
        rec.FStok = count("STOK");
        rec.FPicture = count("PICTURE");
        rec.FBirim = count("BIRIM");
        rec.FPersonel = count("PERSONEL");
        rec.FDepo = count("DEPO");
        rec.FKasa = count("KASA");
        rec.FBanka = count("BANKA");
    }
    rec.FKartAnlasma = haveKartAnlasma() ? GetDBValue(sql.kartAnlasmaCount(), 0).toInt() : 0;
    rec.FBayrak = bayrakKodCount(FExeDir);
    rec.FDizayn = PrinterDesignCount();
    // VEGA takes the customers made on devices.
    rec.FYeniKayit = 1;
    rec.FKrediKartTahsilatFiyatDegistir = FKrediKartTahsilatFiyatDegistir ? 1 : 0;
    rec.FKrediKartTahsilatFiyatGrubu = FKrediKartTahsilatFiyatGrubu;
    rec.FGPSDogrulama = FGPSDogrulama;
    rec.FKredKartKomisyonu = komisyon;
    // VEGA has no setting or table for debt due dates or requested terms.
    rec.FBorcVadesi = 0;
    rec.FIstenenVadeGunu = 0;
    records::appendRecord(S, rec);
}

QString TvlVEGADataMod::SelectCariSQL(const QString& EID, bool isNot)
{
    return VegaMasterSql(downloadSettings()).selectCari(EID, isNot);
}

QString TvlVEGADataMod::ReadCariSQL(const QString& EID)
{
    return VegaMasterSql(downloadSettings()).readCari(EID);
}

QString TvlVEGADataMod::SelectPersonelSQL()
{
    return VegaMasterSql(downloadSettings()).selectPersonel();
}

QString TvlVEGADataMod::SelectStokSQL(qint32)
{
    return VegaMasterSql(downloadSettings()).selectStok();
}

} // namespace vl::server
