// The master-data downloads of the 4M1A adapter: one SELECT each, rows
// filled into records by the shared fillers.

#include "Tvl4m1ADM.h"

#include "FourM1aDownloadSql.h"

#include "adapters/base/SalespersonPasswordHashes.h"
#include "core/Clock.h"
#include "records/DayNumber.h"
#include "records/RecordFillers.h"
#include "records/RecordLayouts.h"
#include "records/RecordStream.h"
#include "records/TextFields.h"

#include <vector>

namespace vl::server {

namespace {

// Every row of a query as one record each, appended to S only when all of
// them could be filled, so a failing download never sends half a page.
template <class Rec>
void appendRows(const QueryRows& rows, QByteArray& S)
{
    QByteArray out;
    out.reserve(qsizetype(rows.size() * sizeof(Rec)));
    for (const QSqlRecord& row : rows) {
        Rec rec;
        records::fillRecord(row, rec);
        records::appendRecord(out, rec);
    }
    S.append(out);
}

} // namespace

void Tvl4m1ADM::CreateCariStream(QByteArray& S, qint32 uS)
{
    appendRows<records::TCariRecord>(openQ(FourM1aDownloadSql::cariPage(MAXSENDRECCOUNT, uS, m_filters)), S);
}

void Tvl4m1ADM::CreateStokStream(QByteArray& S, qint32 uS)
{
    appendRows<records::TStokRecord>(openQ(FourM1aDownloadSql::stokPage(MAXSENDRECCOUNT, uS, m_filters)), S);
}

void Tvl4m1ADM::CreateBirimStream(QByteArray& S, qint32 uS)
{
    appendRows<records::TStokBirimRecord>(openQ(FourM1aDownloadSql::birimPage(MAXSENDRECCOUNT, uS, m_filters)), S);
}

void Tvl4m1ADM::CreateDepoStream(QByteArray& S)
{
    appendRows<records::TDepoRecord>(openQ(FourM1aDownloadSql::depolar()), S);
}

void Tvl4m1ADM::CreatePersonelStream(QByteArray& S)
{
    const QueryRows rows = openQ(FourM1aDownloadSql::personeller());
    std::vector<SalespersonPasswordHashes::Login> logins;
    logins.reserve(rows.size());
    for (const QSqlRecord& row : rows)
        logins.push_back(
            {row.value(QStringLiteral("KARTNO")).toInt(), row.value(QStringLiteral("ERPPASSWORD")).toString()});
    const QHash<qint32, QString> hashes = SalespersonPasswordHashes(FExeDir).hashesFor(logins);

    QByteArray out;
    for (const QSqlRecord& row : rows) {
        records::TPersonelRecord rec;
        records::fillRecord(row, rec);
        records::StrToWideArray(hashes.value(rec.KARTNO), rec.PASSWORD);
        records::appendRecord(out, rec);
    }
    S.append(out);
}

void Tvl4m1ADM::CreateBankalarStream(QByteArray& S)
{
    appendRows<records::TBankaRecord>(openQ(FourM1aDownloadSql::bankalar()), S);
}

void Tvl4m1ADM::CreateKasalarStream(QByteArray& S)
{
    const QueryRows rows = openQ(FourM1aDownloadSql::kasalar());
    const double now = records::toDayNumber(vl::Clock::now());
    QByteArray out;
    for (const QSqlRecord& row : rows) {
        auto rec = records::zeroed<records::TKasaRecord>();
        rec.KARTNO = row.value(QStringLiteral("KARTNO")).toInt();
        records::StrToWideArray(row.value(QStringLiteral("KASAADI")).toString(), rec.KASAADI);
        records::StrToWideArray(row.value(QStringLiteral("ACIKLAMA")).toString(), rec.ACIKLAMA);
        rec.DELETED = 0;
        rec.KAYITTARIHI = now;
        records::appendRecord(out, rec);
    }
    S.append(out);
}

void Tvl4m1ADM::CreateMuadilKodStream(QByteArray& S)
{
    appendRows<records::TMuadilKodRecord>(openQ(FourM1aDownloadSql::muadilKodlar()), S);
}

void Tvl4m1ADM::CreateEnvanterStream(QByteArray& S)
{
    appendRows<records::TEnvanterRecord>(openQ(FourM1aDownloadSql::envanter()), S);
}

void Tvl4m1ADM::CreateEkstreStream(qint32 CariID, QByteArray& S)
{
    appendRows<records::TEkstreRecord>(openQ(FourM1aDownloadSql::ekstre(CariID)), S);
}

} // namespace vl::server
