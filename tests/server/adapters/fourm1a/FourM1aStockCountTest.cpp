// Stock counts a device sends over HTTP, written by the 4M1A server into
// SAYIMLAR: however long the count's name and however large the warehouse,
// a count is stored, and stored once when it is sent again; a name that can
// name no file is the device's to change (400); a folder that cannot be
// written is not named to the device.

#include "FixedTime.h"
#include "FourM1aTestServer.h"

#include "records/RecordLayouts.h"
#include "records/RecordStream.h"
#include "records/TextFields.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QUrl>

using namespace vl::test;
namespace rec = vl::records;

namespace {

QByteArray stockCountOf(int lines)
{
    QByteArray s;
    s.reserve(qsizetype(lines) * qsizetype(sizeof(rec::TSayimRecord)));
    for (int i = 0; i < lines; ++i) {
        auto r = rec::zeroed<rec::TSayimRecord>();
        rec::StrToWideArray(QStringLiteral("869%1").arg(i, 10, 10, QLatin1Char('0')), r.BARKOD);
        r.MIKTAR = 1;
        rec::appendRecord(s, r);
    }
    return s;
}

QString countErrorText(const HttpResult& r)
{
    return QJsonDocument::fromJson(r.body).object().value(QStringLiteral("error")).toString();
}

QByteArray fileBytesIn(const QDir& dir, const QString& name)
{
    QFile f(dir.filePath(name));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

TEST(FourM1aStockCounts, ACountWithA240ByteNameAndOneOf60000LinesAreEachStoredOnce)
{
    FourM1aTestServer server;
    // The file name holds the minute: both sends must arrive in the same one.
    const FixedTime at(QDateTime(QDate(2024, 3, 3), QTime(14, 5, 58)));
    const QString longName(120, QChar(0x015E)); // "Ş" 120 times: 240 bytes
    const QByteArray small = stockCountOf(2);
    const QByteArray large = stockCountOf(60000);
    for (int send = 0; send < 2; ++send) {
        SCOPED_TRACE(send);
        const HttpResult named = server.post("ReadSayim", QUrl::toPercentEncoding(longName), small);
        EXPECT_EQ(named.status, 200) << countErrorText(named).toStdString();
        const HttpResult many = server.post("ReadSayim", "AMBAR", large);
        EXPECT_EQ(many.status, 200) << countErrorText(many).toStdString();
    }
    const QDir sayimlar(server.programDir() + QStringLiteral("/SAYIMLAR"));
    const QStringList files = sayimlar.entryList(QDir::Files, QDir::Name);
    ASSERT_EQ(files.size(), 3) << files.join(QLatin1Char(' ')).toStdString();
    EXPECT_TRUE(files.at(0).startsWith(QStringLiteral("AMBAR_03_03_2024_14_05"))) << files.at(0).toStdString();
    EXPECT_EQ(fileBytesIn(sayimlar, files.at(0)).count("\r\n"), 60000);
    EXPECT_TRUE(files.at(1).startsWith(QString(10, QChar(0x015E))));
    EXPECT_EQ(fileBytesIn(sayimlar, files.at(1)).count("\r\n"), 2);
    EXPECT_EQ(files.at(2), files.at(1) + QStringLiteral(".ADI"));
    EXPECT_EQ(QString::fromUtf8(fileBytesIn(sayimlar, files.at(2))), longName);
}

TEST(FourM1aStockCounts, ANameThatCanNameNoFileIsABadRequestAndNoFolderIsNamedToTheDevice)
{
    FourM1aTestServer server;
    const QByteArray one = stockCountOf(1);
    for (const QByteArray& name : {QByteArray("%2E"), QByteArray("%2E%2E"), QByteArray("..")}) {
        SCOPED_TRACE(name.toStdString());
        const HttpResult r = server.post("ReadSayim", name, one);
        EXPECT_EQ(r.status, 400) << countErrorText(r).toStdString();
        EXPECT_TRUE(countErrorText(r).contains(QStringLiteral("cannot name a file")))
            << countErrorText(r).toStdString();
    }
    // SAYIMLAR cannot be made when a file of that name is in the way.
    const QString sayimlar = server.programDir() + QStringLiteral("/SAYIMLAR");
    ASSERT_TRUE(QDir(sayimlar).removeRecursively());
    QFile blocker(sayimlar);
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    const HttpResult failed = server.post("ReadSayim", "DEPO1", one);
    EXPECT_EQ(failed.status, 500);
    EXPECT_EQ(countErrorText(failed), QStringLiteral("cannot create the folder for stock counts"));
    EXPECT_FALSE(failed.body.contains(QDir(server.programDir()).dirName().toUtf8()));
}
