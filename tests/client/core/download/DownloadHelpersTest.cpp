// The small parts of the download on their own: the overall percentage, the
// texts the server hands over as files, and what is removed before a
// download.

#include "client/core/ClientTestSupport.h"
#include "client/core/download/DownloadProgress.h"
#include "client/core/download/SentDataCleanup.h"
#include "core/WindowsText.h"

#include <gtest/gtest.h>

namespace {

using namespace vl::client;

// IncProgress counts one record and returns a display only when the screen should change, so of
// 300 calls just three give a value: at 128, at 256 and at the total of 300.
TEST(DownloadProgress, ShowsEvery128RecordsAndTheLast)
{
    DownloadProgress p;
    p.reset(300);
    std::vector<std::pair<int, DownloadProgress::Display>> shown;
    for (int i = 1; i <= 300; ++i)
        if (const auto d = p.IncProgress())
            shown.emplace_back(i, *d);
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(shown[0].first, 128);
    // The percentage is cut, not rounded: 128 of 300 is 42.67 and shows as 42, and 256 of 300 is
    // 85.33 and shows as 85. The arc runs from 0 to -360 and uses the exact share: 360 * 128 / 300
    // = 153.6, where the cut 42 would give 151.2.
    EXPECT_EQ(shown[0].second.percentText, QStringLiteral("%42"));
    EXPECT_NEAR(shown[0].second.arcEndAngle, -153.6, 0.01);
    EXPECT_EQ(shown[1].second.percentText, QStringLiteral("%85"));
    EXPECT_EQ(shown[2].first, 300);
    EXPECT_EQ(shown[2].second.percentText, QStringLiteral("%100"));
    EXPECT_DOUBLE_EQ(shown[2].second.arcEndAngle, -360);

    // Records beyond the total still count; without a total nothing shows.
    for (int i = 301; i < 384; ++i)
        p.IncProgress();
    // The loop stops at 383 so that this call is record 384, the third multiple of 128. Only then
    // does the call return a value that may be dereferenced, and 384 of 300 is 128 percent.
    EXPECT_EQ(p.IncProgress()->percentText, QStringLiteral("%128"));
    p.reset(0);
    for (int i = 0; i < 300; ++i)
        EXPECT_FALSE(p.IncProgress());
}

TEST(ServerText, EncodingsAndLines)
{
    // A line end closes a line rather than opening another, so a final one adds no empty entry,
    // while an empty line in the middle is kept. A byte order mark selects UTF-8 or UTF-16 and is
    // dropped from the text. Bytes without a mark that are not valid UTF-8 are read in the Turkish
    // Windows code page. The UTF-16 case gives its length, 10, because it contains zero bytes that
    // would otherwise end the literal.
    const struct {
        QByteArray bytes;
        QStringList lines;
    } cases[] = {
        {QByteArray("a\r\nb\r\n"), {"a", "b"}},
        {QByteArray("a\n\nb"), {"a", "", "b"}},
        {QByteArray("a\rb"), {"a", "b"}},
        {QByteArray("\xEF\xBB\xBFŞ\r\n"), {QStringLiteral("Ş")}},
        {QByteArray("\xFF\xFE\x5E\x01\x0D\x00\x0A\x00x\x00", 10), {QStringLiteral("Ş"), "x"}},
        {QByteArray("\xDD\xFEK \xD0\x80"), {QStringLiteral("İşK Ğ€")}},
        {QByteArray(), {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(vl::splitTextLines(vl::decodeWindowsText(c.bytes)), c.lines) << c.bytes.toHex().toStdString();
}

// A document goes when ENTEGRE is set and its TARIH lies before the given day, and its detail rows
// go with it. Of the four rows below, 1 and 4 are removed while 2 and 3 stay in each header and
// detail table.
TEST(SentDataCleanup, RemovesWhatWasSentBeforeTodayInEveryDocumentTable)
{
    vl::test::ClientHome home;
    const char* stems[] = {"SATFAT",    "ALFAT", "SATIRS", "ALIRS",       "SATFATIADE", "ALFATIADE",
                           "STOKCIKIS", "ALSIP", "VERSIP", "DEPOHAREKET", "DEPOKABUL"};
    // Row 2 sits exactly on midnight, so the date comparison has to be strict. Row 3 is old but
    // has ENTEGRE 0, so age alone must not remove it. Row 4 has a date without a time.
    const struct {
        int kartno;
        int entegre;
        const char* tarih;
        bool stays;
    } rows[] = {
        {1, 1, "2024-05-14 23:59", false}, // sent yesterday
        {2, 1, "2024-05-15 00:00", true},  // sent today
        {3, 0, "2024-04-01 12:00", true},  // never sent
        {4, 1, "2023-12-31", false},
    };
    for (const char* stem : stems)
        for (const auto& r : rows) {
            home.insert(QStringLiteral("TBL%1BASLIK").arg(QLatin1String(stem)),
                        {{"KARTNO", r.kartno}, {"ENTEGRE", r.entegre}, {"TARIH", r.tarih}});
            // The detail row points at its header through FATURAID and has neither flag nor date
            // here, so it can only be judged by its header.
            home.insert(QStringLiteral("TBL%1HAREKET").arg(QLatin1String(stem)), {{"FATURAID", r.kartno}});
        }
    for (const auto& r : rows) {
        home.insert(QStringLiteral("TBLCARIGIRIS"), {{"KARTNO", r.kartno}, {"ENTEGRE", r.entegre}, {"TARIH", r.tarih}});
        for (const char* detail : {"TBLCEKGIRIS", "TBLSENETGIRIS", "TBLVISAGIRIS", "TBLCARIGIRISDETAY"})
            home.insert(QString::fromLatin1(detail), {{"BASLIKID", r.kartno}});
    }
    // These rows are given no TARIH: for TBLSAYIM the ENTEGRE flag alone decides, so "a" goes and
    // "b" stays.
    home.insert(QStringLiteral("TBLSAYIM"), {{"SAYIMADI", "a"}, {"ENTEGRE", 1}});
    home.insert(QStringLiteral("TBLSAYIM"), {{"SAYIMADI", "b"}, {"ENTEGRE", 0}});
    home.insert(QStringLiteral("TBLBORCVADESI"), {{"CARIID", 1}});

    // The day is passed in, which keeps the result independent of the clock of the machine.
    deleteSentData(home.dm(), QDate(2024, 5, 15));

    QStringList tables;
    for (const char* stem : stems)
        tables << QStringLiteral("TBL%1BASLIK").arg(QLatin1String(stem))
               << QStringLiteral("TBL%1HAREKET").arg(QLatin1String(stem));
    const QString key = QStringLiteral("KARTNO");
    for (const QString& table : tables) {
        const QString column = table.endsWith(QLatin1String("BASLIK")) ? key : QStringLiteral("FATURAID");
        // The inner query sorts the keys so that the joined text has a fixed order. GROUP_CONCAT
        // gives text, so the expected value is a string.
        EXPECT_EQ(home.dm().GetDBValue(
                      QStringLiteral("SELECT GROUP_CONCAT(%1) FROM (SELECT %1 FROM %2 ORDER BY %1)").arg(column, table),
                      QVariant()),
                  QVariant(QStringLiteral("2,3")))
            << table.toStdString();
    }
    for (const char* table : {"TBLCEKGIRIS", "TBLSENETGIRIS", "TBLVISAGIRIS", "TBLCARIGIRISDETAY"})
        EXPECT_EQ(home.dm().GetDBValue(
                      QStringLiteral("SELECT GROUP_CONCAT(BASLIKID) FROM (SELECT BASLIKID FROM %1 ORDER BY BASLIKID)")
                          .arg(QLatin1String(table)),
                      QVariant()),
                  QVariant(QStringLiteral("2,3")))
            << table;
    EXPECT_EQ(home.count(QStringLiteral("SELECT COUNT(*) FROM TBLCARIGIRIS")), 2);
    EXPECT_EQ(home.dm().GetDBValue(QStringLiteral("SELECT GROUP_CONCAT(SAYIMADI) FROM TBLSAYIM"), QVariant()),
              QVariant(QStringLiteral("b")));
    // The TBLBORCVADESI row has no sent flag or date set, yet the table must end up empty.
    EXPECT_EQ(home.count(QStringLiteral("SELECT COUNT(*) FROM TBLBORCVADESI")), 0);
}

} // namespace
