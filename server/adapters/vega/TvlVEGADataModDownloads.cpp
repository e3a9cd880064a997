// The master-data downloads of VEGA, the counts of StartSend and the SQL
// texts of the administration windows.

#include "vega/TvlVEGADataMod.h"

#include "vega/VegaMasterSql.h"

#include "adapters/base/BaseFunctions.h"
#include "adapters/base/RecordsFromRows.h"
#include "adapters/base/SalespersonPasswordHashes.h"
#include "records/TextFields.h"

#include <vector>

namespace vl::server {

// Answers the master-data downloads by one pattern: the current settings shape a VegaMasterSql
// text, openQ runs it, and the rows become fixed records appended to S. The rows are read and
// converted before the append, so a query that throws leaves S as it was. Salesperson rows take an
// extra step that replaces the password, and StartSend combines several counts with device options
// in one record. The Select and Read methods at the end only return SQL text and run nothing.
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
    // The rows are kept because they are read twice: first to collect the logins to hash, then to
    // build the records.
    const QueryRows rows = openQ(VegaMasterSql(downloadSettings()).personel());
    std::vector<SalespersonPasswordHashes::Login> logins;
    logins.reserve(rows.size());
    for (const QSqlRecord& row : rows)
        logins.push_back(
            {row.value(QStringLiteral("KARTNO")).toInt(), row.value(QStringLiteral("PASSWORD")).toString()});
    const QHash<qint32, QString> hashes = SalespersonPasswordHashes(exeDir()).hashesFor(logins);
    // The hash is found by the record's KARTNO, so that field must be filled before this step
    // runs. A salesperson without a hash gets an empty PASSWORD, not the database's text.
    S.append(recordsFrom<records::TPersonelRecord>(rows, [&hashes](const QSqlRecord&, records::TPersonelRecord& rec) {
        records::StrToWideArray(hashes.value(rec.KARTNO), rec.PASSWORD);
    }));
}

void TvlVEGADataMod::CreatePictureStream(QByteArray& S, qint32 uS)
{
    S.append(pictureFrom(openQ(VegaMasterSql(downloadSettings()).picture(uS)), QStringLiteral("IND")));
}

bool TvlVEGADataMod::haveKartAnlasma()
{
    // No row reads as 0 and so as no table.
    return GetDBValue(VegaMasterSql(downloadSettings()).kartAnlasmaExists(), 0).toInt() > 0;
}

void TvlVEGADataMod::StartSend(QByteArray& S)
{
    // Checked before any query: a bad setting sends nothing.
    const double komisyon = creditCardCommission(FKrediKartKomisyon);
    const VegaMasterSql sql(downloadSettings());
    auto rec = sendCounts(openQ(sql.counts()));
    // The existence check comes first because counting a table the firm lacks would fail the whole
    // answer; such a firm reports 0 agreements.
    rec.FKartAnlasma = haveKartAnlasma() ? GetDBValue(sql.kartAnlasmaCount(), 0).toInt() : 0;
    setDeviceOptions(rec, komisyon);
    // VEGA takes the customers made on devices. It has no table of debt due
    // dates: the overdue-debt options come from the settings, and no due
    // dates are sent.
    rec.FYeniKayit = 1;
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

// The warehouse is ignored: the text is the same for every DepoID.
QString TvlVEGADataMod::SelectStokSQL(qint32)
{
    return VegaMasterSql(downloadSettings()).selectStok();
}

} // namespace vl::server
