// The database form's refreshes of the print layouts and label templates
// against the real REST server hosted in the test process: what they store,
// and that nothing local changes when the server is gone or its answer is
// not whole records.

#include "DownloadFixtures.h"
#include "DownloadTestServer.h"

#include "client/core/ClientTestSupport.h"
#include "client/core/download/PrintDesignRefresh.h"
#include "client/core/remote/RemoteError.h"
#include "client/core/sending/SendStatus.h"
#include "client/core/settings/ClientSettings.h"
#include "records/RecordLayouts.h"
#include "records/WireError.h"

#include <QTcpServer>

#include <gtest/gtest.h>

#include <mutex>

namespace {

using vl::client::PrintDesignRefresh;
using vl::client::RemoteError;
using namespace vl::test;

// Starts each test with a running server, settings that point at it and one old row in both local
// tables, so a test can tell replaced rows from untouched ones.
class PrintDesignRefreshTest : public ::testing::Test {
protected:
    PrintDesignRefreshTest()
    {
        m_server.store(standardStore());
        pointAt(m_server.port());
        // The receiver is global and captures this fixture. The destructor therefore clears it
        // first, while the lock and the list it uses are still alive.
        vl::client::setSendStatusReceiver([this](const QString& text) {
            // Status texts may arrive on another thread than the test's, so both the append here
            // and the copy in status() take the lock.
            std::lock_guard guard(m_lock);
            m_status.append(text);
        });
        // What an earlier download left on the device.
        m_home.insert(QStringLiteral("TBLPRINTER"), {{"PRNTYPE", 9}, {"ISLEM", 9}, {"PRNDATA", "ESKI"}});
        m_home.insert(QStringLiteral("TBLBARKODPRINT"), {{"EAN8", "eski8"}, {"EAN13", "eski13"}, {"DIGER", "eski"}});
    }
    ~PrintDesignRefreshTest() override { vl::client::setSendStatusReceiver({}); }

    // The refresh takes its server address from the settings file, so rewriting that file is how a
    // test sends it elsewhere, even after the fixture has been set up.
    void pointAt(quint16 port)
    {
        vl::client::ClientSettings::modify(m_home.dm().settingsPath(), [port](vl::client::ClientSettings& s) {
            s.setValue(QStringLiteral("SERVERIP"), QStringLiteral("127.0.0.1"));
            s.setValue(QStringLiteral("PORT"), QString::number(port));
            s.setApiKey(kDownloadKey);
        });
    }

    QStringList layouts()
    {
        // Each row becomes one string such as 9/9/ESKI. Ordering by ID shows the order in which
        // the rows were inserted.
        return rows(QStringLiteral("SELECT PRNTYPE || '/' || ISLEM || '/' || PRNDATA FROM TBLPRINTER ORDER BY ID"));
    }
    QStringList labelTemplates()
    {
        // In SQL, joining text with NULL gives NULL, so one empty column would blank the whole
        // row. IFNULL keeps the other columns readable and tells NULL from an empty text.
        return rows(QStringLiteral("SELECT IFNULL(EAN8, '<null>') || '|' || IFNULL(EAN13, '<null>') || '|' || "
                                   "IFNULL(DIGER, '<null>') FROM TBLBARKODPRINT"));
    }
    QStringList rows(const QString& sql)
    {
        QStringList out;
        auto q = m_home.dm().CreateQ();
        m_home.dm().openQ(sql, q.get());
        for (; !q->eof(); q->next())
            out.append(q->value(0).toString());
        return out;
    }
    QStringList status()
    {
        std::lock_guard guard(m_lock);
        return m_status;
    }

    // m_fixture must stay above m_server, which is built from it.
    ClientHome m_home;
    std::shared_ptr<DownloadFixture> m_fixture = standardFixture();
    DownloadTestServer m_server{m_fixture};
    std::mutex m_lock;
    QStringList m_status;
};

TEST_F(PrintDesignRefreshTest, LayoutsAreReplacedByTheServerStoresRowsInItsOrder)
{
    EXPECT_TRUE(m_server.onClient([this] { return PrintDesignRefresh(m_home.dm()).refreshLayouts(); }));
    // The old 9/9/ESKI row must be gone: the refresh replaces the table's contents and does not
    // add to them.
    EXPECT_EQ(layouts(), (QStringList{"0/1/BASLIK", "0/12/DETAY", "5/3/Tahsilat"}));
    EXPECT_EQ(status(), QStringList{QStringLiteral("Dizaynlar Okunuyor")});
}

TEST_F(PrintDesignRefreshTest, LabelTemplatesBecomeOneRowWithNullWhereTheServerHasNone)
{
    EXPECT_TRUE(m_server.onClient([this] { return PrintDesignRefresh(m_home.dm()).refreshLabelTemplates(); }));
    // The server has no EAN13 template, so the old eski13 must give way to NULL and not survive
    // beside the new values. The carriage returns inside the EAN8 template are kept as they came.
    EXPECT_EQ(labelTemplates(), QStringList{QStringLiteral("^XA\r^FDEAN8^FS\r^XZ|<null>|GENEL Şş")});
    EXPECT_EQ(
        status(),
        (QStringList{"Etiket Dizaynları Okunuyor", "EAN8 İçin Kod Okunuyor", "EAN13 İçin Kod Okunuyor",
                     "EAN13 İçin Kod Bulunamadı", "Diğer Barkodlar İçin Kod Okunuyor", "Etiket Dizaynlar Okundu"}));
}

TEST_F(PrintDesignRefreshTest, AServerThatIsGoneLeavesTheOldRows)
{
    // The system picks a free port for the probe. Once the probe is destroyed nothing listens
    // there, so connecting to that port fails.
    quint16 deadPort = 0;
    {
        QTcpServer probe;
        ASSERT_TRUE(probe.listen(QHostAddress::LocalHost));
        deadPort = probe.serverPort();
    }
    pointAt(deadPort);
    PrintDesignRefresh refresh(m_home.dm(), 5000);
    // A server that cannot be reached throws, while a setup without an address returns false, as
    // the last test shows. Callers have to handle both.
    EXPECT_THROW(refresh.refreshLayouts(), RemoteError);
    EXPECT_THROW(refresh.refreshLabelTemplates(), RemoteError);
    EXPECT_EQ(layouts(), QStringList{QStringLiteral("9/9/ESKI")});
    EXPECT_EQ(labelTemplates(), QStringList{QStringLiteral("eski8|eski13|eski")});
}

TEST_F(PrintDesignRefreshTest, OnlyAnAnswerOfWholeRecordsReplacesTheLayouts)
{
    vl::records::TDizaynRecord record{};
    record.PRNTYPE = 2;
    record.ISLEM = 7;
    setText(record.PRNDATA, QStringLiteral("YENI"));
    // The record's memory image is what the server sends, so one layout is exactly sizeof record
    // bytes and an answer must be a multiple of that.
    const QByteArray one(reinterpret_cast<const char*>(&record), sizeof record);
    struct Case {
        const char* name;
        QByteArray answer;
        QStringList after;
    };
    // With a ragged tail even the whole record in front is not stored, so the size has to be
    // settled before the old rows are deleted. An empty answer is zero whole records and therefore
    // valid: it clears the table.
    const Case cases[] = {
        {"one record short of a byte", one.left(one.size() - 1), {"9/9/ESKI"}},
        {"a record and a ragged tail", one + one.left(10), {"9/9/ESKI"}},
        {"two records", one + one, {"2/7/YENI", "2/7/YENI"}},
        {"no layouts on the server", QByteArray(), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts again from the single old row, because the two-record case leaves other
        // rows behind.
        m_home.dm().ExecQ(QStringLiteral("DELETE FROM TBLPRINTER"), false);
        m_home.insert(QStringLiteral("TBLPRINTER"), {{"PRNTYPE", 9}, {"ISLEM", 9}, {"PRNDATA", "ESKI"}});
        // A WireError is allowed but not demanded; the table afterwards decides the case. An
        // exception of another type still fails the test.
        try {
            PrintDesignRefresh(m_home.dm()).storeLayouts(c.answer);
        } catch (const vl::records::WireError&) {
        }
        EXPECT_EQ(layouts(), c.after);
    }
}

TEST_F(PrintDesignRefreshTest, NoAddressOrNoSettingsFileStopsBeforeTheServer)
{
    vl::client::ClientSettings::modify(m_home.dm().settingsPath(), [](vl::client::ClientSettings& s) {
        s.setValue(QStringLiteral("SERVERIP"), QString());
    });
    // The empty address is tried first because it needs a settings file to stand in; only then is
    // the file removed.
    EXPECT_FALSE(PrintDesignRefresh(m_home.dm()).refreshLayouts());
    QFile::remove(m_home.dm().settingsPath());
    EXPECT_FALSE(PrintDesignRefresh(m_home.dm()).refreshLabelTemplates());
    // The first text comes from the layout refresh, which announces itself before it finds the
    // address empty. The label refresh's usual opening text is absent, so the lack of a settings
    // file stops it before it announces anything.
    EXPECT_EQ(status(), (QStringList{"Dizaynlar Okunuyor", "Ayarlar Dosyası Bulunamadı"}));
    EXPECT_EQ(layouts(), QStringList{QStringLiteral("9/9/ESKI")});
    EXPECT_EQ(labelTemplates(), QStringList{QStringLiteral("eski8|eski13|eski")});
}

} // namespace
