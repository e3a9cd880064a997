/*
 * Builds the counting statements that show whether a document has been stored before, and tells by
 * module number where to look. A caller asks sourceOf first, then runs erpCount, logCount or both;
 * a count above zero means a match. Both statements compare times to the minute, so a document
 * sent again with the same time is found whatever its seconds.
 */
#include "mikro/MikroBelgeSql.h"

#include "adapters/base/SqlScript.h"
#include "adapters/base/SqlText.h"

namespace vl::server {

qint32 MikroBelgeSql::loggedModul(qint32 modul)
{
    // Module 44 shares the log number of 43, so a search for 44 also matches rows logged for 43.
    return modul == 44 ? 43 : modul;
}

MikroBelgeSql::Source MikroBelgeSql::sourceOf(qint32 modul)
{
    switch (modul) {
    case 43:
    case 44:
    case 72:
    case 73: return Source::Log;
    case 12: return Source::ErpOrLog;
    default: return Source::Erp;
    }
}

QString MikroBelgeSql::erpCount(qint32 modul, qint32 cari, const QDateTime& tarih)
{
    // Stays empty for a module not listed, and the count then covers all of the customer's rows in
    // that minute.
    QString condition;
    switch (modul) {
    case 9: condition = QStringLiteral(" AND cha_evrak_tip = 1 AND cha_tip = 1"); break;
    case 12: condition = QStringLiteral(" AND cha_evrak_tip = 63 AND cha_tip = 0"); break;
    case 13:
    case 14:
    case 15: condition = QStringLiteral(" AND cha_evrak_tip = 0 AND cha_tip = 1"); break;
    case 72:
    case 73: condition = QStringLiteral(" AND cha_evrak_tip = 0 AND cha_tip = 0"); break;
    default: break;
    }
    // Order matters: the variables must be set before the SELECT reads them. An unknown customer
    // key becomes '' through ISNULL. The day is compared as dd.mm.yyyy and the time by its first
    // five characters, so 14:05:09 and 14:05:58 both count as 14:05.
    return QStringList{
        QStringLiteral("Set DateFormat DMY"), QStringLiteral("Declare @KayitTarihi DateTime, @Cari VarChar(256)"),
        QStringLiteral("Set @KayitTarihi = ") + dateTimeLiteral(ErpDialect::SqlServer, tarih, TimePrecision::Second),
        QStringLiteral("Set @Cari = ISNULL((Select cari_kod from CARI_HESAPLAR WHERE VLID = %1), '')").arg(cari),
        QStringLiteral("SELECT COUNT(*) FROM CARI_HESAP_HAREKETLERI WHERE cha_kod = @Cari"
                       " AND CONVERT(VarChar, cha_create_date, 104) = CONVERT(VarChar, @KayitTarihi, 104)"
                       " AND LEFT(CONVERT(VarChar, cha_create_date, 24), 5) ="
                       " LEFT(CONVERT(VarChar, @KayitTarihi, 24), 5)")
            + condition}
        .join(kScriptLineBreak);
}

QString MikroBelgeSql::logCount(qint32 modul, qint32 personel, qint32 cari, const QDateTime& tarih, double tutar)
{
    // Style 100 renders a time to the minute: seconds do not count.
    return QStringList{QStringLiteral("SET DATEFORMAT DMY"),
                       QStringLiteral("DECLARE @T DateTime = ")
                           + dateTimeLiteral(ErpDialect::SqlServer, tarih, TimePrecision::Minute),
                       QStringLiteral("SELECT COUNT(*) FROM TBLVLONLINEDATA WHERE MODUL = %1 AND PERSONEL = %2"
                                      " AND CARIID = %3 AND TUTAR = %4"
                                      " AND CONVERT(VARCHAR, TARIH, 100) = CONVERT(VARCHAR, @T, 100)")
                           .arg(loggedModul(modul))
                           .arg(personel)
                           .arg(cari)
                           .arg(fixedSql(tutar, 4))}
        .join(kScriptLineBreak);
}

} // namespace vl::server
