// Stock counts on LOGO become text files under SAYIMLAR with LOGO's stock
// codes: the lines, the separator, a code LOGO does not know, a device's
// count name that tries to leave the folder, two counts of one name in one
// minute, and streams that are empty or malformed.

#include "LogoWorldTest.h"

#include "adapters/base/FileNames.h"
#include "records/RecordLayouts.h"
#include "records/RecordStream.h"
#include "records/TextFields.h"
#include "records/WireError.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>

#include <utility>

using namespace vl::test;
using namespace vl::records;

namespace {

// Adds two stock cards to the LOGO world and helps with both ends of a count: count() builds the
// upload stream, files() and content() read what ReadSayim left on disk.
class LogoStockCount : public LogoWorldTest {
protected:
    void SetUp() override
    {
        LogoWorldTest::SetUp();
        // The base SetUp can skip the test, but a skip returns only from that function; without
        // this return the lines below would use a world that may not exist.
        if (IsSkipped())
            return;
        // Key 50 is A1 and 51 is B2; the tests use key 99 as one that has no card.
        for (const auto& [ref, code] : {std::pair{50, "A1"}, std::pair{51, "B2"}})
            world().insert(QStringLiteral("LG_001_ITEMS"), {{"LOGICALREF", ref}, {"CODE", QLatin1String(code)}});
    }

    static QByteArray count(std::initializer_list<std::pair<qint32, double>> lines)
    {
        QByteArray S;
        for (const auto& [stok, miktar] : lines) {
            auto rec = zeroed<TSayimRecord>();
            rec.STOKID = stok;
            rec.MIKTAR = miktar;
            // Every line carries the same barcode, so the code in the file can only come from
            // STOKID.
            StrToWideArray(QStringLiteral("8690000000011"), rec.BARKOD);
            appendRecord(S, rec);
        }
        return S;
    }

    QStringList files() const
    {
        QStringList out;
        QDirIterator it(m_world->path(QStringLiteral("SAYIMLAR")), QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext())
            out << it.next();
        out.sort();
        return out;
    }

    static QString content(const QString& path)
    {
        QFile f(path);
        // A file that cannot be opened reads as empty, so the comparison with the expected text
        // fails instead of stopping the test.
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }
};

} // namespace

TEST_P(LogoStockCount, LinesCarryLogosCodeTheSeparatorAndFourDecimals)
{
    struct Case {
        const char* separator;
        QString expected;
    };
    // With an empty setting a blank separates the fields, and stock key 99 keeps its line with an
    // empty code.
    const Case cases[] = {
        {";", QStringLiteral("A1;3.0000\r\nB2;1.5000\r\n;2.0000\r\n")},
        {"", QStringLiteral("A1 3.0000\r\nB2 1.5000\r\n 2.0000\r\n")},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.separator);
        world().setSettings({{QStringLiteral("SAYIM/SEPERATOR"), QString::fromLatin1(c.separator)}});
        auto adapter = world().adapter();
        // The clock stands still, so a second file under the same name would get a suffix; Raf1
        // and Raf2 keep the paths predictable.
        const QString name = QStringLiteral("Raf%1").arg(++n);
        adapter->ReadSayim(name, count({{50, 3}, {51, 1.5}, {99, 2}}));
        const QString path = world().path(QStringLiteral("SAYIMLAR/") + name + QStringLiteral("_03_03_2024_14_05"));
        EXPECT_EQ(content(path), c.expected) << path.toStdString();
    }
}

TEST_P(LogoStockCount, NamesStayInTheFolderAndNoCountReplacesAnother)
{
    auto adapter = world().adapter();
    adapter->ReadSayim(QStringLiteral("../../x"), count({{50, 1}}));
    adapter->ReadSayim(QStringLiteral("Depo"), count({{50, 1}}));
    adapter->ReadSayim(QStringLiteral("Depo"), count({{51, 4}}));
    adapter->ReadSayim(QStringLiteral("Depo"), count({{51, 4}})); // the same count sent again
    const QString dir = world().path(QStringLiteral("SAYIMLAR/"));
    // Four counts give three files: the repeated one, equal in name, minute and content, adds
    // none. The cleaned name is taken from plainFileName() itself, so the test does not fix how it
    // is cleaned.
    QStringList expected{dir + QStringLiteral("Depo_03_03_2024_14_05"), dir + QStringLiteral("Depo_03_03_2024_14_05_2"),
                         dir + *vl::server::plainFileName(QStringLiteral("../../x"))
                             + QStringLiteral("_03_03_2024_14_05")};
    expected.sort();
    EXPECT_EQ(files(), expected);
    EXPECT_EQ(content(dir + QStringLiteral("Depo_03_03_2024_14_05_2")), QStringLiteral("B2 4.0000\r\n"));
}

TEST_P(LogoStockCount, AnEmptyStreamMakesOnlyTheFolderAndAMalformedOneIsRefused)
{
    auto adapter = world().adapter();
    adapter->ReadSayim(QStringLiteral("Bos"), QByteArray());
    EXPECT_TRUE(QDir(world().path(QStringLiteral("SAYIMLAR"))).exists());
    EXPECT_TRUE(files().isEmpty());
    // Cut short of a whole record, the stream is refused before a file is made, so no partial
    // count is left.
    EXPECT_THROW(adapter->ReadSayim(QStringLiteral("Yarim"), count({{50, 1}}).left(527)), WireError);
    EXPECT_TRUE(files().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(OnDouble, LogoStockCount, ::testing::Values(ErpServerKind::Double));
INSTANTIATE_TEST_SUITE_P(OnLiveSqlServer, LogoStockCount, ::testing::Values(ErpServerKind::Live));
