// The device database a download of a generated back office gives, compared
// table by table and row by row with the fixed dump of what the download has
// always written: every column's value and storage class, the ids the rows
// took, and the counters of the id sequences after a second download over the
// first; and the schema, indexes included, as a new database has it. A
// changed row shows as the first differing line; the whole dump of
// the run is left beside the test for a closer look.

#include "DatabaseDump.h"
#include "DownloadFixtures.h"
#include "DownloadTestServer.h"
#include "GeneratedBackOffice.h"

#include "client/core/ClientTestSupport.h"
#include "client/core/download/DownloadEngine.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace {

using vl::client::DownloadEngine;
using namespace vl::test;

QString readFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll());
}

void writeFile(const QString& path, const QString& text)
{
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(text.toUtf8());
}

QString firstDifference(const QString& expected, const QString& actual)
{
    const QStringList want = expected.split(QLatin1Char('\n'));
    const QStringList got = actual.split(QLatin1Char('\n'));
    for (qsizetype i = 0; i < std::max(want.size(), got.size()); ++i) {
        const QString w = want.value(i, QStringLiteral("<end>"));
        const QString g = got.value(i, QStringLiteral("<end>"));
        if (w != g)
            return QStringLiteral("line %1\nexpected: %2\nactual:   %3").arg(i + 1).arg(w, g);
    }
    return {};
}

TEST(DownloadIdentityTest, TheDeviceDatabaseIsTheOneTheDownloadHasAlwaysWritten)
{
    ClockAt clock(QDateTime(QDate(2024, 5, 15), QTime(10, 0), Qt::UTC));
    ClientHome home;
    DownloadTestServer server(generatedFixture());
    server.store(standardStore());
    const DownloadEngine::Options options = server.downloadOptions();
    for (int pass = 1; pass <= 2; ++pass) {
        DownloadEngine engine(home.dm(), options);
        const DownloadEngine::Result result = server.onClient([&] { return engine.run(); });
        ASSERT_EQ(result.outcome, DownloadEngine::Result::Outcome::Completed)
            << "pass " << pass << ": " << result.message().toStdString();
    }
    home.dm().disconnect();
    const QString device = QDir(home.folder()).filePath(QStringLiteral("VELMORA.DB"));

    // The tables' indexes are all there as a new database has them.
    ClientHome fresh;
    fresh.dm().disconnect();
    EXPECT_EQ(dumpSchema(device), dumpSchema(QDir(fresh.folder()).filePath(QStringLiteral("VELMORA.DB"))));

    const QString actual = dumpDatabase(device);
    const QString expected = readFile(QStringLiteral(VL_DOWNLOAD_TEST_DATA "/generated-download.txt"));
    const QString left = QDir::current().filePath(QStringLiteral("generated-download.actual.txt"));
    if (actual != expected)
        writeFile(left, actual);
    ASSERT_FALSE(expected.isEmpty()) << "the expected dump is missing";
    EXPECT_TRUE(actual == expected) << firstDifference(expected, actual).toStdString()
                                    << "\nthe whole dump: " << left.toStdString();
}

} // namespace
