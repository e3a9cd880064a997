/*
 * Checks the command line of the demo database tool at two levels. The first tests hand argument
 * lists straight to the parser and look at the options or the error it reports. The last one
 * starts the built program as a separate process and judges it by exit code, output and the file
 * it leaves, so it also covers what lies between parsing and writing.
 */
#include "demoerp/DemoErpCommandLine.h"

#include <gtest/gtest.h>

#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

using vl::tools::DemoErpCommandLine;

namespace {

// Puts a program name in front, as in a real argument list. Splitting is by blanks without any
// quoting, so a value cannot contain a blank, and an empty line leaves just the program name.
QStringList args(const char* line)
{
    return QStringList{QStringLiteral("vl-demo-erp")}
    + QString::fromLatin1(line).split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

} // namespace

TEST(DemoErpCommandLine, ReadsSizesAndSeed)
{
    // The seed is the largest 64-bit unsigned number, 2^64 - 1. The refused list below holds the
    // next number up, so the two tests together pin the limit from both sides.
    const DemoErpCommandLine c(
        args("--out a.fdb --customers 50000 --stocks 20000 --salespeople 5 --seed 18446744073709551615"));
    ASSERT_TRUE(c.ok()) << c.error().toStdString();
    EXPECT_EQ(c.outPath(), QStringLiteral("a.fdb"));
    EXPECT_EQ(c.options().customers, 50000);
    EXPECT_EQ(c.options().stockCards, 20000);
    EXPECT_EQ(c.options().salespeople, 5);
    EXPECT_EQ(c.options().seed, 18446744073709551615ull);

    const DemoErpCommandLine defaults(args("--out b.fdb"));
    ASSERT_TRUE(defaults.ok());
    // Compared with a default-constructed DemoErpOptions instead of a number, so the default can
    // change without touching this test.
    EXPECT_EQ(defaults.options().customers, vl::tools::DemoErpOptions().customers);
    EXPECT_TRUE(DemoErpCommandLine(args("--help")).helpRequested());
}

TEST(DemoErpCommandLine, RefusesWhatItCannotUse)
{
    const char* const refused[] = {
        "",                                        // no --out
        "--customers 10",                          // still no --out
        "--out",                                   // no value
        "--out a.fdb --customers",                 // no value
        "--out a.fdb --customers -5",              // sign
        "--out a.fdb --customers +5",              // sign
        "--out a.fdb --customers 1e3",             // not plain digits
        "--out a.fdb --customers 5000001",         // too many
        "--out a.fdb --salespeople 100",           // too many
        "--out a.fdb --seed 18446744073709551616", // past 64 bits
        "--out a.fdb --units 3",                   // unknown option
        "--out a.fdb extra",                       // stray argument
    };
    // A refusal must come with a message, not just with ok() being false. The line is printed on
    // failure to show which case it was.
    for (const char* line : refused) {
        const DemoErpCommandLine c(args(line));
        EXPECT_FALSE(c.ok()) << line;
        EXPECT_FALSE(c.error().isEmpty()) << line;
    }
}

TEST(DemoErpCommandLine, ToolCreatesOnceAndNeverOverwrites)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("demo.fdb"));
    QProcess tool;
    tool.start(QStringLiteral(VL_DEMO_ERP_EXE),
               {QStringLiteral("--out"), path, QStringLiteral("--customers"), QStringLiteral("12"),
                QStringLiteral("--stocks"), QStringLiteral("9"), QStringLiteral("--salespeople"), QStringLiteral("1")});
    ASSERT_TRUE(tool.waitForFinished(60000));
    const QString out = QString::fromUtf8(tool.readAllStandardOutput());
    EXPECT_EQ(tool.exitCode(), 0) << tool.readAllStandardError().toStdString();
    EXPECT_TRUE(out.contains(QStringLiteral("12 active"))) << out.toStdString();
    EXPECT_TRUE(out.contains(QStringLiteral(" / "))) << out.toStdString(); // the demo login
    ASSERT_TRUE(QFileInfo::exists(path));
    const qint64 size = QFileInfo(path).size();

    // Same path again, now without sizes. The process object can be reused because the first run
    // has finished. The tool must fail, say that the file exists and leave its size unchanged.
    tool.start(QStringLiteral(VL_DEMO_ERP_EXE), {QStringLiteral("--out"), path});
    ASSERT_TRUE(tool.waitForFinished(60000));
    EXPECT_NE(tool.exitCode(), 0);
    EXPECT_TRUE(QString::fromUtf8(tool.readAllStandardError()).contains(QStringLiteral("exists")));
    EXPECT_EQ(QFileInfo(path).size(), size);
}
