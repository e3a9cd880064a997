// The master-data downloads of the 4M1A adapter: one SELECT each, rows
// filled into records by the shared fillers.

#include "Tvl4m1ADM.h"

#include "FourM1aDownloadSql.h"
#include "FourM1aOpenDebts.h"

#include "adapters/base/RecordsFromRows.h"
#include "adapters/base/SalespersonPasswordHashes.h"
#include "core/Clock.h"
#include "records/DayNumber.h"
#include "records/RecordLayouts.h"
#include "records/RecordStream.h"
#include "records/TextFields.h"

#include <vector>

namespace vl::server {

// Hands openPageQ two texts made with the same m_filters, the full select and the paged one, so
// both cover the same customers. MAXSENDRECCOUNT goes into the page text and to openPageQ alike;
// change one only with the other. The records are appended, so whatever S already holds stays in
// front.
void Tvl4m1ADM::CreateCariStream(QByteArray& S, qint32 uS)
{
    S.append(recordsFrom<records::TCariRecord>(openPageQ(FourM1aDownloadSql::cariRows(m_filters),
                                                         FourM1aDownloadSql::cariPage(MAXSENDRECCOUNT, m_filters), uS,
                                                         MAXSENDRECCOUNT)));
}

void Tvl4m1ADM::CreateStokStream(QByteArray& S, qint32 uS)
{
    S.append(recordsFrom<records::TStokRecord>(openPageQ(FourM1aDownloadSql::stokRows(m_filters),
                                                         FourM1aDownloadSql::stokPage(MAXSENDRECCOUNT, m_filters), uS,
                                                         MAXSENDRECCOUNT)));
}

void Tvl4m1ADM::CreateBirimStream(QByteArray& S, qint32 uS)
{
    S.append(recordsFrom<records::TStokBirimRecord>(openPageQ(FourM1aDownloadSql::birimRows(m_filters),
                                                              FourM1aDownloadSql::birimPage(MAXSENDRECCOUNT, m_filters),
                                                              uS, MAXSENDRECCOUNT)));
}

// Takes neither a start value nor m_filters: the whole warehouse list comes from one select, as
// with the banks, cash boxes, equivalent codes and inventory below.
void Tvl4m1ADM::CreateDepoStream(QByteArray& S)
{
    S.append(recordsFrom<records::TDepoRecord>(openQ(FourM1aDownloadSql::depolar())));
}

void Tvl4m1ADM::CreatePersonelStream(QByteArray& S)
{
    // The people are collected first instead of being appended row by row, because their passwords
    // have to be replaced before a record becomes bytes.
    std::vector<records::TPersonelRecord> people = recordsOf<records::TPersonelRecord>(
        openQ(FourM1aDownloadSql::personeller()), [](const QSqlRecord& row, records::TPersonelRecord& rec) {
            records::StrToWideArray(row.value(QStringLiteral("ERPPASSWORD")).toString(), rec.PASSWORD);
        });
    // Must stay between the fill and the append: until this call PASSWORD holds the plain
    // ERPPASSWORD text, and the loop below would send it out like that.
    SalespersonPasswordHashes(FExeDir).hidePasswords(people);
    for (const auto& rec : people)
        records::appendRecord(S, rec);
}

void Tvl4m1ADM::CreateBankalarStream(QByteArray& S)
{
    S.append(recordsFrom<records::TBankaRecord>(openQ(FourM1aDownloadSql::bankalar())));
}

void Tvl4m1ADM::CreateKasalarStream(QByteArray& S)
{
    const QueryRows rows = openQ(FourM1aDownloadSql::kasalar());
    // Taken once before the loop, so all cash boxes of one answer carry the same KAYITTARIHI. It
    // is the server's clock, not a date out of 4M1A.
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
    S.append(recordsFrom<records::TMuadilKodRecord>(openQ(FourM1aDownloadSql::muadilKodlar())));
}

void Tvl4m1ADM::CreateEnvanterStream(QByteArray& S)
{
    S.append(recordsFrom<records::TEnvanterRecord>(openQ(FourM1aDownloadSql::envanter())));
}

void Tvl4m1ADM::CreateBorcVadesiStream(QByteArray& S)
{
    // Debits keep one entry per row with its due date. A null VADE turns into an invalid date and
    // a null BORC into 0 in these conversions.
    std::vector<DueDebit> debits;
    for (const QSqlRecord& row : openQ(FourM1aDownloadSql::dueDebits(m_filters)))
        debits.push_back({row.value(QStringLiteral("CARIID")).toInt(), row.value(QStringLiteral("VADE")).toDate(),
                          row.value(QStringLiteral("BORC")).toDouble()});
    // One sum per customer: insert replaces an earlier value for the same CARIID, so the query has
    // to give each customer a single row.
    QHash<qint32, double> credits;
    for (const QSqlRecord& row : openQ(FourM1aDownloadSql::creditTotals(m_filters)))
        credits.insert(row.value(QStringLiteral("CARIID")).toInt(), row.value(QStringLiteral("ALACAK")).toDouble());
    // debits is moved away here and must not be read afterwards.
    for (const records::TBorcVadesiRecord& rec : FourM1aOpenDebts::byDueDate(std::move(debits), credits))
        records::appendRecord(S, rec);
}

void Tvl4m1ADM::CreateEkstreStream(qint32 CariID, QByteArray& S)
{
    S.append(recordsFrom<records::TEkstreRecord>(openQ(FourM1aDownloadSql::ekstre(CariID))));
}

} // namespace vl::server
