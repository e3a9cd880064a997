/*
 * Registers two rules, one for the look-up and one for the INSERT. Each recognises the T-SQL by a
 * regular expression and passes its named captures to an SQLite statement on the same table. The
 * shared fragments keep both rules agreed on how dates and quoted texts are read.
 */
#include "DuplicateLogDouble.h"

#include <QRegularExpression>

namespace vl::test {

void answerDuplicateLog(ErpTestServer& server, const QString& database, const QString& table)
{
    const auto re = [](const QString& pattern) { return QRegularExpression(pattern); };
    // A doubled quote belongs to the text, so the capture does not stop inside A''1; unquote then
    // turns it into A'1 for SQLite.
    const QString text = QStringLiteral(R"((?:[^']|'')*)");
    const QString unquote = QStringLiteral(R"(replace(:belge, '''''', ''''))");
    // Puts the date into the sortable form TARIH is stored in: 05.03.2024 14:07:09 becomes
    // 2024-03-05 14:07:09.
    const QString moment = QStringLiteral(":y || '-' || :m || '-' || :d || ' ' || :time");
    const QString minute = QStringLiteral(":y || '-' || :m || '-' || :d || ' ' || :hm");
    const QString at = QStringLiteral(R"('(?<d>\d\d)\.(?<m>\d\d)\.(?<y>\d{4}) )");

    // Amounts match within a tolerance, so a stored 12.50004 equals 12.5. The first 16 characters
    // of TARIH reach to the minute, which leaves the seconds out.
    server.answer(
        database,
        re(QStringLiteral("DECLARE @T DateTime = ") + at + QStringLiteral(R"((?<hm>\d\d:\d\d)'\r\n)")
           + QStringLiteral(R"(SELECT COUNT\(\*\) FROM )") + table
           + QStringLiteral(R"( WHERE MODUL = (?<modul>-?\d+) AND PERSONEL =)"
                            R"( (?<personel>-?\d+) AND CARIID = (?<cari>-?\d+) AND TUTAR = (?<tutar>-?[\d.]+) AND)"
                            R"( COALESCE\(BELGENO, N''\) = N'(?<belge>)")
           + text + QStringLiteral(")' AND CONVERT")),
        QStringLiteral("SELECT COUNT(*) FROM ") + table
            + QStringLiteral(" WHERE MODUL = :modul AND PERSONEL = :personel AND"
                             " CARIID = :cari AND abs(TUTAR - :tutar) < 0.00005 AND IFNULL(BELGENO, '') = ")
            + unquote + QStringLiteral(" AND substr(TARIH, 1, 16) = ") + minute);
    // The milliseconds are matched but not captured, since every named capture needs a
    // placeholder.
    server.answer(
        database,
        re(QStringLiteral("INSERT INTO ") + table
           + QStringLiteral(R"( \(MODUL, PERSONEL, CARIID, TARIH, TUTAR, ISTIYOR, BELGENO\))"
                            R"( VALUES \((?<modul>-?\d+), (?<personel>-?\d+), (?<cari>-?\d+), )")
           + at
           + QStringLiteral(R"((?<time>\d\d:\d\d:\d\d):\d{3}', (?<tutar>-?[\d.]+), (?<istiyor>-?\d+), N'(?<belge>)")
           + text + QStringLiteral(R"()'\))")),
        QStringLiteral("INSERT INTO ") + table
            + QStringLiteral(" (MODUL, PERSONEL, CARIID, TARIH, TUTAR, ISTIYOR, BELGENO)"
                             " VALUES (:modul, :personel, :cari, ")
            + moment + QStringLiteral(", :tutar, :istiyor, ") + unquote + QLatin1Char(')'));
}

} // namespace vl::test
