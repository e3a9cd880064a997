// The forms that show customer data fetched from the server, over real HTTP
// against the REST server hosted in the test process, whose adapter gives
// replies crafted by each test.

#include "WindowTestSupport.h"

#include "client/accounts/ui/TdetayliEkstreForm.h"
#include "client/accounts/ui/TekstreSatFatDetayFrm.h"
#include "client/accounts/ui/ThesapEkstresiFrm.h"
#include "client/accounts/ui/TstokSatisFiyatlariForm.h"
#include "client/accounts/ui/TvadesiGecenFaturalarForm.h"
#include "client/core/ClientTestSupport.h"
#include "client/core/db/TvlDM.h"
#include "client/core/settings/ClientSettings.h"
#include "client/core/ui/TAskForm.h"
#include "client/shell/ui/ScreenRegistry.h"
#include "fixtures/ChildByName.h"

#include "InProcessServer.h"
#include "records/DayNumber.h"
#include "records/RecordLayouts.h"
#include "records/RecordStream.h"
#include "records/TextFields.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTableWidget>
#include <QTcpServer>

#include <gtest/gtest.h>

#include <map>
#include <mutex>

using namespace vl::client;
using namespace vl::records;
using vl::test::child;

namespace {

// What the adapter answers, by method, set by the test.
struct CraftedReplies {
    // Guards the map, which the test fills while the server's adapter reads from it.
    std::mutex lock;
    std::map<QString, QByteArray> replies;

    void set(const QString& method, const QByteArray& stream)
    {
        std::lock_guard guard(lock);
        replies[method] = stream;
    }
    // Gives a copy made under the lock. A method with no reply set gets an empty stream, because
    // operator[] inserts an empty array for it; that insertion is a write, so reading needs the
    // lock as well.
    QByteArray get(const QString& method)
    {
        std::lock_guard guard(lock);
        return replies[method];
    }
};

// Replaces the stream-producing calls by a lookup in the shared replies. Arguments that matter to
// a test become part of the key, the others are ignored.
class CraftedAdapter : public vl::test::RecordingAdapter {
public:
    CraftedAdapter(const QString& dir, std::shared_ptr<CraftedReplies> replies)
        : RecordingAdapter(dir, std::make_shared<vl::test::AdapterProbe>())
        , m_replies(std::move(replies))
    {
    }

    void CreateEkstreStream(qint32, QByteArray& S) override { S = m_replies->get(QStringLiteral("Ekstre")); }
    void CreateDetayEkstreStream(qint32, QByteArray& S) override { S = m_replies->get(QStringLiteral("Detay")); }
    void CreateFaturaDetayStream(qint32 T, qint32 IslemNo, QByteArray& S) override
    {
        // Type and number are both in the key, so type 0 and number 71 look up "Fatura 0 71".
        S = m_replies->get(QStringLiteral("Fatura %1 %2").arg(T).arg(IslemNo));
    }
    void createVadesiGecenFaturaStream(qint32, QByteArray& M) override { M = m_replies->get(QStringLiteral("Vadesi")); }
    void createStokSatisFiyatlariStream(qint32 CariID, qint32 BirimID, QByteArray& S) override
    {
        S = m_replies->get(QStringLiteral("Fiyat %1 %2").arg(CariID).arg(BirimID));
    }

private:
    std::shared_ptr<CraftedReplies> m_replies;
};

// The factory holds its own shared pointer to the replies, so adapters made at any time read the
// same map the test writes to.
vl::test::InProcessServer::Options craftedServer(const std::shared_ptr<CraftedReplies>& replies)
{
    vl::test::InProcessServer::Options options;
    options.adapterFactory = [replies](const QString& dir) -> std::unique_ptr<vl::server::TvlUniversalDataMod> {
        return std::make_unique<CraftedAdapter>(dir, replies);
    };
    return options;
}

// Builds a statement reply by appending one record per row, all dated 1 April 2024.
QByteArray ekstre(std::initializer_list<std::tuple<int, int, double, const char*>> rows)
{
    QByteArray stream;
    for (const auto& [tip, kartNo, borc, islem] : rows) {
        // Fields not set below stay zero, so the bytes sent do not depend on what was in memory.
        auto r = zeroed<TEkstreRecord>();
        r.TARIH = toDayNumber(QDate(2024, 4, 1));
        r.ISLEMTIPI = tip;
        r.KARTNO = kartNo;
        r.BORC = borc;
        StrToWideArray(QString::fromUtf8(islem), r.ISLEM);
        appendRecord(stream, r);
    }
    return stream;
}

// Joins a client home and an in-process server over the loopback connection. Member order matters:
// the application comes first and the replies exist before the server that is built from them;
// destruction runs in reverse, so the server goes before both.
class StatementWindows : public ::testing::Test {
protected:
    void SetUp() override
    {
        setVlDM(&home.dm());
        home.insert(QStringLiteral("TBLCARI"),
                    {{QStringLiteral("KARTNO"), 10},
                     {QStringLiteral("FIRMAADI"), QStringLiteral("Ali Market")},
                     {QStringLiteral("BAKIYE"), 1250.5},
                     {QStringLiteral("DELETED"), 0}});
        // The server already runs as a member at this point, so its port is known and can go into
        // the client's settings.
        usePort(server.httpPort());
    }

    void TearDown() override
    {
        // Windows are closed while the data module is still set, as they may use it until they are
        // gone.
        vl::test::closeAllDialogs();
        setVlDM(nullptr);
    }

    // Can be called again in the middle of a test: an open form uses the new port at its next
    // fetch, which the server-down test relies on.
    void usePort(quint16 port)
    {
        ClientSettings::modify(home.dm().settingsPath(), [port](ClientSettings& s) {
            s.setValue(QStringLiteral("SERVERIP"), QStringLiteral("127.0.0.1"));
            s.setValue(QStringLiteral("PORT"), QString::number(port));
            s.setApiKey(QString::fromLatin1(vl::test::kTestKey));
        });
    }

    template <class Form>
    static Form* shown(Form* form)
    {
        form->open();
        vl::test::settle();
        return form;
    }

    // Presses the key and waits for the remote call; the error's text.
    static QString pressed(ServerListForm* form, const char* key)
    {
        // An empty text means success, so the start value must be something else: a press that
        // starts no fetch then cannot pass for a good one.
        QString error = QStringLiteral("(not finished)");
        // Connected before the click, so a fetch that ends at once is still noticed.
        const auto c =
            QObject::connect(form, &ServerListForm::fetchFinished, [&error](const QString& e) { error = e; });
        child<QPushButton>(form, key)->click();
        EXPECT_TRUE(vl::test::processUntil([form] { return !form->isFetching(); }));
        // Lets a message box that follows the end of the fetch appear before the caller asks for
        // it.
        vl::test::settle();
        // The handler refers to the local error text, so it must be gone before this function
        // returns.
        QObject::disconnect(c);
        return error;
    }

    // The text of the message box shown last, or an empty text if none is open.
    static QString messageText()
    {
        const QList<TAskForm*> boxes = vl::test::visibleWindows<TAskForm>();
        return boxes.isEmpty() ? QString() : child<QLabel>(boxes.last(), "mainLabel")->text();
    }

    // First: the server and the forms need the application.
    QApplication& app = vl::test::documentsApp();
    vl::test::ClientHome home;
    std::shared_ptr<CraftedReplies> replies = std::make_shared<CraftedReplies>();
    vl::test::InProcessServer server{craftedServer(replies)};
    ScreenRegistry registry;
};

// Checks what comes from the client's own database, what comes from the server, and how amounts
// are written.
TEST_F(StatementWindows, AStatementShowsItsWholeRecordsWithExactAmounts)
{
    QByteArray stream = ekstre({{2, 71, 123456.78, "Satış Faturası 71"}, {4, 5, 0.1, "Tahsilat"}});
    // These 272 bytes after the two records must not make a third row; only whole records reach
    // the grid.
    stream.append(stream.left(272));
    replies->set(QStringLiteral("Ekstre"), stream);

    auto* form = shown(new ThesapEkstresiFrm(registry, 10));
    EXPECT_EQ(child<QLabel>(form, "musteriLabel")->text(), QStringLiteral("Ali Market"));
    // Name and balance come from TBLCARI, not from the reply, so they show before any fetch. The
    // positive 1250.5 gets the suffix B.
    EXPECT_EQ(child<QLabel>(form, "bakiyeLabel")->text(), QStringLiteral("1,250.50B"));
    auto* grid = child<QTableWidget>(form, "grid");
    // Opening the form does not fetch; rows arrive when the button is pressed.
    EXPECT_EQ(grid->rowCount(), 0);

    EXPECT_EQ(pressed(form, "guncelleButton"), QString());
    ASSERT_EQ(grid->rowCount(), 2);
    EXPECT_EQ(grid->item(0, 0)->text(), QStringLiteral("01.04.2024"));
    EXPECT_EQ(grid->item(0, 1)->text(), QStringLiteral("Satış Faturası 71"));
    // Amounts are grouped by thousands and carry two decimals: 123456.78 gives 123,456.78 and 0.1
    // gives 0.10.
    EXPECT_EQ(grid->item(0, 2)->text(), QStringLiteral("123,456.78"));
    EXPECT_EQ(grid->item(1, 2)->text(), QStringLiteral("0.10"));
    EXPECT_TRUE(grid->isColumnHidden(4));
    EXPECT_TRUE(grid->isColumnHidden(5));
    EXPECT_EQ(messageText(), QString());
}

// No reply is set, so the adapter sends an empty stream. That is a valid answer with no rows, not
// an error.
TEST_F(StatementWindows, AnEmptyReplyGivesAnEmptyGridWithoutAMessage)
{
    auto* form = shown(new TvadesiGecenFaturalarForm(registry, 10));
    EXPECT_EQ(pressed(form, "guncelleButton"), QString());
    EXPECT_EQ(child<QTableWidget>(form, "grid")->rowCount(), 0);
    EXPECT_EQ(messageText(), QString());
}

TEST_F(StatementWindows, WithTheServerDownTheGridKeepsItsRows)
{
    replies->set(QStringLiteral("Ekstre"), ekstre({{1, 1, 10, "a"}, {1, 2, 20, "b"}}));
    auto* form = shown(new ThesapEkstresiFrm(registry, 10, nullptr, 20000));
    // The rows that must survive the failure have to be there first, so a failed fetch ends the
    // test here.
    ASSERT_EQ(pressed(form, "guncelleButton"), QString());

    // Listening without a port number lets the system choose a free one; after closing, nothing
    // answers on it.
    QTcpServer closed;
    ASSERT_TRUE(closed.listen(QHostAddress::LocalHost));
    const quint16 deadPort = closed.serverPort();
    closed.close();
    usePort(deadPort);
    EXPECT_NE(pressed(form, "guncelleButton"), QString());
    EXPECT_EQ(messageText(), QStringLiteral("Server Bulunamadı"));
    // A failed fetch leaves the two old rows in place, and the button is enabled again so that the
    // user can retry.
    EXPECT_EQ(child<QTableWidget>(form, "grid")->rowCount(), 2);
    EXPECT_TRUE(child<QPushButton>(form, "guncelleButton")->isEnabled());
}

// Of the two rows, the one of type 2 opens its lines and the one of type 3 does not.
TEST_F(StatementWindows, DetayOpensTheLinesOfASalesInvoiceOnly)
{
    replies->set(QStringLiteral("Ekstre"), ekstre({{2, 71, 118, "Fatura"}, {3, 72, 50, "İade"}}));
    QByteArray lines;
    auto line = zeroed<TFaturaDetayRecord>();
    StrToWideArray(QStringLiteral("Çay"), line.CINSI);
    line.FIYATI = 50;
    line.MIKTARI = 2;
    line.TUTARI = 100;
    appendRecord(lines, line);
    replies->set(QStringLiteral("Fatura 0 71"), lines);
    // Invoice 72 has lines to give as well, so its window staying away cannot be due to an empty
    // reply.
    replies->set(QStringLiteral("Fatura 0 72"), lines);

    auto* form = shown(new ThesapEkstresiFrm(registry, 10));
    ASSERT_EQ(pressed(form, "guncelleButton"), QString());
    auto* grid = child<QTableWidget>(form, "grid");

    grid->setCurrentCell(1, 0);
    // Clicked directly, not through pressed, because no fetch is expected to start.
    child<QPushButton>(form, "detayButton")->click();
    vl::test::settle();
    EXPECT_FALSE(form->isFetching());
    EXPECT_TRUE(vl::test::visibleWindows<TekstreSatFatDetayFrm>().isEmpty());

    grid->setCurrentCell(0, 0);
    EXPECT_EQ(pressed(form, "detayButton"), QString());
    const QList<TekstreSatFatDetayFrm*> shownLines = vl::test::visibleWindows<TekstreSatFatDetayFrm>();
    ASSERT_EQ(shownLines.size(), 1);
    EXPECT_EQ(child<QTableWidget>(shownLines[0], "grid")->rowCount(), 1);
    EXPECT_EQ(child<QLabel>(shownLines[0], "araToplamLabel")->text(), QStringLiteral("Ara Toplam: 100.00"));
    // The line adds up to 50 x 2 = 100, the subtotal. The grand total of 118 is the amount of the
    // selected statement row; the line itself carries no tax.
    EXPECT_EQ(child<QLabel>(shownLines[0], "genelToplamLabel")->text(), QStringLiteral("Genel Toplam: 118.00"));
}

// The prices are looked up by customer and unit, so the reply's key "Fiyat 10 200" must match the
// 10 and 200 given to the form.
TEST_F(StatementWindows, PastPricesArriveCompressedAndFillOneRowEach)
{
    QByteArray prices;
    for (int i = 1; i <= 3; ++i) {
        auto r = zeroed<TStokSatisFiyatRecord>();
        r.TARIH = toDayNumber(QDate(2024, 2, i));
        StrToShortWideArray(QStringLiteral("SF%1").arg(i), r.BELGENO);
        r.MIKTARI = i;
        r.FIYATI = 12.5 * i;
        appendRecord(prices, r);
    }
    // Three records of 160 bytes each; a change in the record layout stops the test here, before
    // the grid is looked at.
    ASSERT_EQ(prices.size(), 480);
    replies->set(QStringLiteral("Fiyat 10 200"), prices);

    auto* form = shown(new TstokSatisFiyatlariForm(registry, {10, 200, QStringLiteral("Çay 1 kg")}));
    EXPECT_EQ(child<QLabel>(form, "stokLabel")->text(), QStringLiteral("Çay 1 kg"));
    EXPECT_FALSE(child<QPushButton>(form, "cbButton")->isVisible());
    EXPECT_EQ(pressed(form, "guncelleButton"), QString());
    auto* grid = child<QTableWidget>(form, "grid");
    ASSERT_EQ(grid->rowCount(), 3);
    EXPECT_EQ(grid->item(2, 1)->text(), QStringLiteral("SF3"));
    // The third record has the price 12.5 x 3 = 37.50, and rows keep the order in which the
    // records arrived.
    EXPECT_EQ(grid->item(2, 3)->text(), QStringLiteral("37.50"));
}

// Needs no fetch: the detailed form opens from a statement that is still empty and takes the
// customer's name from the local database. This fixture registers no shell screens, so opening it
// must work without them.
TEST_F(StatementWindows, TheDetailedStatementOpensFromTheStatement)
{
    auto* form = shown(new ThesapEkstresiFrm(registry, 10));
    child<QPushButton>(form, "detayliButton")->click();
    vl::test::settle();
    const QList<TdetayliEkstreForm*> detailed = vl::test::visibleWindows<TdetayliEkstreForm>();
    ASSERT_EQ(detailed.size(), 1);
    EXPECT_EQ(child<QLabel>(detailed[0], "musteriLabel")->text(), QStringLiteral("Ali Market"));
}

} // namespace
