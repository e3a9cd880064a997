/*
 * Deletes sent documents and collections dated before the given day, along with sent counts and
 * all debt due dates, in one transaction. Lines and payment details go before their headers,
 * because they are found through a subquery on the header table; with the headers gone first, they
 * would match nothing and stay behind.
 */
#include "client/core/download/SentDataCleanup.h"

#include "client/core/db/DbTransaction.h"
#include "client/core/db/TvlDM.h"

namespace vl::client {

namespace {

// Each stem names a pair of tables: SATFAT stands for TBLSATFATBASLIK and TBLSATFATHAREKET. A new
// stem needs both, with FATURAID in the lines pointing to KARTNO in the header.
const char* const kDocumentStems[] = {"SATFAT",    "ALFAT", "SATIRS", "ALIRS",       "SATFATIADE", "ALFATIADE",
                                      "STOKCIKIS", "ALSIP", "VERSIP", "DEPOHAREKET", "DEPOKABUL"};

const char* const kCollectionDetails[] = {"TBLCEKGIRIS", "TBLSENETGIRIS", "TBLVISAGIRIS", "TBLCARIGIRISDETAY"};

} // namespace

void deleteSentData(TvlDM& dm, const QDate& today)
{
    // TARIH is stored as 'yyyy-mm-dd ...' text, so the text order is the date order.
    const QVariantMap params{{QStringLiteral("TODAY"), today.toString(QStringLiteral("yyyy-MM-dd"))}};
    // Today's rows with a time part sort after the bare date they begin with, so they stay. A NULL
    // in either column makes the condition not true and keeps the row.
    const QString sent = QStringLiteral("ENTEGRE = 1 AND TARIH < :TODAY");
    DbTransaction transaction(dm);
    for (const char* stem : kDocumentStems) {
        const QString header = QStringLiteral("TBL%1BASLIK").arg(QLatin1String(stem));
        const QString lines = QStringLiteral("TBL%1HAREKET").arg(QLatin1String(stem));
        dm.ExecQ(QStringLiteral("DELETE FROM %1 WHERE FATURAID IN (SELECT KARTNO FROM %2 WHERE %3)")
                     .arg(lines, header, sent),
                 false, nullptr, params);
        dm.ExecQ(QStringLiteral("DELETE FROM %1 WHERE %2").arg(header, sent), false, nullptr, params);
    }
    // Counts have no date: a sent one is of no further use, an unsent one must still go.
    dm.ExecQ(QStringLiteral("DELETE FROM TBLSAYIM WHERE ENTEGRE = 1"), false);
    dm.ExecQ(QStringLiteral("DELETE FROM TBLBORCVADESI"), false);
    for (const char* table : kCollectionDetails)
        dm.ExecQ(QStringLiteral("DELETE FROM %1 WHERE BASLIKID IN (SELECT KARTNO FROM TBLCARIGIRIS WHERE %2)")
                     .arg(QLatin1String(table), sent),
                 false, nullptr, params);
    dm.ExecQ(QStringLiteral("DELETE FROM TBLCARIGIRIS WHERE %1").arg(sent), false, nullptr, params);
    transaction.commit();
}

} // namespace vl::client
