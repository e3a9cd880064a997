// The downloads of the LOGO back office: one query per call, one record per
// row, and the counts of StartSend.

#include "logo/TvlLOGODataMod.h"

#include "logo/LogoDownloadSql.h"

#include "adapters/base/BaseFunctions.h"
#include "adapters/base/RecordsFromRows.h"
#include "adapters/base/SalespersonPasswordHashes.h"
#include "core/Clock.h"
#include "records/TextFields.h"

namespace vl::server {

namespace {

// LOGO's special code ends in the customer's price group; any other ending
// is group 1.
qint32 priceGroupOf(const QString& specode)
{
    if (!specode.isEmpty() && specode.back().isDigit() && specode.back().unicode() < 128)
        return specode.back().digitValue();
    return 1;
}

// LOGO keeps the address in two lines of up to 125 characters each; the
// devices get them as one text.
QString addressOf(const QSqlRecord& row)
{
    return row.value(QStringLiteral("ADDR1")).toString().left(125) + QLatin1Char('\r')
        + row.value(QStringLiteral("ADDR2")).toString().left(125);
}

} // namespace

void TvlLOGODataMod::CreateStokStream(QByteArray& S, qint32 uS)
{
    S.append(
        recordsFrom<records::TStokRecord>(openQ(LogoDownloadSql(tables(), m_filters).stokPage(MAXSENDRECCOUNT, uS))));
}

void TvlLOGODataMod::CreateBirimStream(QByteArray& S, qint32 uS)
{
    S.append(recordsFrom<records::TStokBirimRecord>(
        openQ(LogoDownloadSql(tables(), m_filters).birimPage(MAXSENDRECCOUNT, uS))));
}

void TvlLOGODataMod::CreateCariStream(QByteArray& S, qint32 uS)
{
    const QueryRows rows = openQ(LogoDownloadSql(tables(), m_filters).cariPage(MAXSENDRECCOUNT, uS));
    S.append(recordsFrom<records::TCariRecord>(rows, [](const QSqlRecord& row, records::TCariRecord& rec) {
        rec.FIYATGRUBU = priceGroupOf(row.value(QStringLiteral("KOD1")).toString());
        records::StrToShortWideArray(addressOf(row), rec.ADRES);
    }));
}

void TvlLOGODataMod::CreateDepoStream(QByteArray& S)
{
    S.append(recordsFrom<records::TDepoRecord>(openQ(LogoDownloadSql(tables(), m_filters).depolar())));
}

void TvlLOGODataMod::CreatePersonelStream(QByteArray& S)
{
    const QString helper = extraTable(QStringLiteral("TBLPERSONELHELPER"), true, true);
    std::vector<records::TPersonelRecord> people = recordsOf<records::TPersonelRecord>(
        openQ(LogoDownloadSql(tables(), m_filters).personeller(helper)),
        [](const QSqlRecord&, records::TPersonelRecord& rec) { rec.THSILATNO = rec.FATURANO; });
    SalespersonPasswordHashes(exeDir()).hidePasswords(people);
    for (const auto& rec : people)
        records::appendRecord(S, rec);
}

void TvlLOGODataMod::CreateEnvanterStream(QByteArray& S)
{
    S.append(recordsFrom<records::TEnvanterRecord>(openQ(LogoDownloadSql(tables(), m_filters).envanter())));
}

void TvlLOGODataMod::CreateBankalarStream(QByteArray& S)
{
    S.append(recordsFrom<records::TBankaRecord>(openQ(LogoDownloadSql(tables(), m_filters).bankalar())));
}

void TvlLOGODataMod::CreateKasalarStream(QByteArray& S)
{
    S.append(recordsFrom<records::TKasaRecord>(openQ(LogoDownloadSql(tables(), m_filters).kasalar())));
}

void TvlLOGODataMod::createTalepFatura(qint32 DepoID, qint32 PersonelID, QByteArray& S)
{
    const int daysBack = vl::Clock::today().dayOfWeek() == Qt::Saturday ? 5 : 6;
    try {
        S.append(recordsFrom<records::TTalepSatirRecord>(
            openQ(LogoDownloadSql(tables(), m_filters).talepSatislari(DepoID, PersonelID, daysBack))));
    } catch (const AdapterError&) {
        // The request is built from what could be read; no lines is an answer too.
    }
}

void TvlLOGODataMod::StartSend(QByteArray& S)
{
    // LOGO has no card agreements and takes no cards made on devices:
    // FKartAnlasma and FYeniKayit stay 0.
    auto rec = sendCounts(openQ(LogoDownloadSql(tables(), m_filters).counts()));
    setDeviceOptions(rec, creditCardCommission(FKrediKartKomisyon));
    records::appendRecord(S, rec);
}

} // namespace vl::server
