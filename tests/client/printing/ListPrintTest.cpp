/*
 * Prints a query's rows as a list through a layout stored in the test database, and compares the
 * returned lines with the text file left in the program folder and the bytes sent to the printer.
 * The fixture supplies one paired device, temporary folders and a sleeper that does not really
 * wait. A failed query must leave neither a file nor a connection behind.
 */
#include "PrintWorld.h"
#include "RecordingBluetooth.h"

#include "client/printing/ListPrint.h"
#include "client/printing/PrintLayoutTexts.h"
#include "core/Sleeper.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace vl::client {
namespace {

// Two rows whose GIREN values add up to 12, the figure expected on the last line; the Turkish
// letters show where folding to ASCII happens.
const QString kQuery = QStringLiteral("SELECT 'Çay' AS ACIKLAMA, 5 AS GIREN UNION ALL SELECT 'Şeker', 7");

class ListPrintTest : public ::testing::Test {
protected:
    ListPrintTest()
    {
        Sleeper::setInstance(std::make_shared<RecordingSleeper>());
        qputenv("VELMORA_DOWNLOADS", downloads.path().toUtf8());
        bluetooth.devices = {{QStringLiteral("Zebra"), QStringLiteral("00:01")}};
        world.layout(998, {{201, "(1,0,20)"}, {203, "(1,1,10)"}, {204, "(12,1,8,0)"}, {206, "(12,0,8,0)"}});
    }
    // The sleeper and the environment variable belong to the whole process, so both are reset for
    // the tests that follow.
    ~ListPrintTest() override
    {
        Sleeper::setInstance(nullptr);
        qunsetenv("VELMORA_DOWNLOADS");
    }

    // Uses list number 998, the same one the constructor stored the layout under; with another
    // number those layout items would not apply.
    QStringList print(const QString& sql, const QString& device, bool secure = false)
    {
        return ListPrint(world.home.dm(), bluetooth, program.path())
            .print({998, QStringLiteral("ARAÇ DEPOSU"), sql}, device, secure);
    }

    QByteArray linesFile() const
    {
        QFile file(QDir(program.path()).filePath(QStringLiteral("Yazici.Txt")));
        // The word "missing" tells a file that was never written from one that is there but empty.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("missing");
    }

    QTemporaryDir downloads;
    QTemporaryDir program;
    test::PrintWorld world;
    test::RecordingBluetooth bluetooth;
};

TEST_F(ListPrintTest, TheLinesGoToTheFileAndOnceToThePickedPrinter)
{
    const QStringList lines = print(kQuery, QStringLiteral("Zebra"), true);
    ASSERT_EQ(lines.size(), 5);
    // The title is already folded in the returned lines, Ç to C, as are the column texts: "Çay" is
    // expected as "Cay", padded to 18 columns before its 5.
    EXPECT_EQ(lines[1].left(20), QStringLiteral("ARAC DEPOSU         "));
    EXPECT_EQ(lines[2].left(19), QStringLiteral("Cay").leftJustified(18) + QStringLiteral("5"));
    EXPECT_EQ(lines[4].left(19), QString(17, QLatin1Char(' ')) + QStringLiteral("12"));

    QByteArray file;
    QByteArray sent;
    for (const QString& line : lines) {
        file += line.toUtf8() + "\r\n";
        // Every returned line carries its own CR LF. The file adds another after it, while for the
        // printer the last two characters are cut off first, so just one is sent.
        sent += ToAsciiTurkish(line.chopped(2)).toUtf8() + "\r\n";
    }
    EXPECT_EQ(linesFile(), file);
    EXPECT_EQ(bluetooth.bytes(), sent);
    EXPECT_EQ(bluetooth.events.filter(QStringLiteral("connect")), QStringList{QStringLiteral("connect spp secure")});
    EXPECT_EQ(bluetooth.events.count(QStringLiteral("close")), 1);
}

TEST_F(ListPrintTest, APrinterNotPairedGetsNothingButTheFileIsWritten)
{
    // An empty device name and a name that is not among the paired devices must behave alike.
    for (const QString& device : {QString(), QStringLiteral("Sewoo")}) {
        SCOPED_TRACE(device.toStdString());
        bluetooth.events.clear();
        EXPECT_EQ(print(kQuery, device).size(), 5);
        EXPECT_TRUE(bluetooth.events.filter(QStringLiteral("connect")).isEmpty());
        EXPECT_TRUE(linesFile().startsWith(QByteArray(80, ' ') + "\r\n\r\n"));
    }
}

TEST_F(ListPrintTest, AQueryErrorIsShownAndPrintsNothing)
{
    const struct {
        const char* sql;
        const char* message;
    } cases[] = {
        {"SELECT * FROM NOSUCHTABLE", "no such table"},
        {"SELECT 'dün' AS BELGETARIH", "\"dün\" geçerli bir tarih değil"},
    };
    // Adds the item that reads BELGETARIH as a date. The second query runs without an SQL error
    // and fails only when 'dün' is converted.
    world.layout(998, {{9, "(1,3,10)"}});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sql);
        world.home.sink().clear();
        EXPECT_TRUE(print(QString::fromUtf8(c.sql), QStringLiteral("Zebra")).isEmpty());
        EXPECT_TRUE(world.home.sink().messages().join(QString()).contains(QString::fromUtf8(c.message)));
        EXPECT_TRUE(bluetooth.events.filter(QStringLiteral("connect")).isEmpty());
        // Holds because gtest builds a new fixture, and so a new program folder, for each test,
        // and neither case gets as far as writing the file.
        EXPECT_EQ(linesFile(), QByteArray("missing"));
    }
}

} // namespace
} // namespace vl::client
