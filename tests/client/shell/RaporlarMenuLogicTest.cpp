// The reports menu: its rights switches and what each button opens.

#include "client/shell/RaporlarMenuLogic.h"
#include "client/core/ClientTestSupport.h"
#include "client/core/settings/ClientSettings.h"
#include "client/shell/CariScreenRequest.h"
#include "client/shell/ReportViewRequest.h"
#include "client/shell/ShellUi.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QMap>

namespace {

using namespace vl::client;
using vl::test::ClientHome;

// Stands in for the window and turns each request into one line of text, so a test can compare the
// whole sequence. Nothing waits for a user: background work runs at once, and a screen opened with
// arguments is answered before the call returns.
class RecordingUi : public ShellUi {
public:
    void message(const QString& title, const QString& text) override { events.append(title + QLatin1Char('|') + text); }
    void plainMessage(const QString& text) override { events.append(text); }
    // Records the question but runs neither action, so nothing that depends on an answer goes
    // ahead.
    void ask(const QString& text, Action, Action) override { events.append(QStringLiteral("ask ") + text); }
    void openScreen(ShellScreen screen, Closed) override
    {
        events.append(QStringLiteral("open ") + shellScreenCaption(screen));
    }
    void openScreenWith(ShellScreen screen, const QVariantMap& args, Answered onClosed) override
    {
        events.append(QStringLiteral("open ") + shellScreenCaption(screen));
        // Only screens opened through openScreenWith() are added here, so the last entry holds the
        // arguments of the latest such screen. It is stored before the callback, which may open
        // another screen and add its own entry.
        opened.append(args);
        // Closes the screen immediately with result 1 and the answer prepared for it. A screen
        // without a prepared answer hands back an empty map, the same as leaving it without a
        // choice.
        if (onClosed)
            onClosed(1, answers.value(screen));
    }
    void runInBackground(Work work, Finished finished) override { finished(work()); }
    QStringList events;
    QList<QVariantMap> opened;
    // What a screen hands back.
    QMap<ShellScreen, QVariantMap> answers;
};

// Finds a button by its caption, so the tests do not depend on positions in the grid. It returns
// -1 when nothing matches, and callers use the result directly as an index, so the caption must be
// spelt exactly as in the table.
int indexOf(const char* caption)
{
    for (int i = 0; i < RaporlarMenuLogic::kButtonCount; ++i) {
        if (QString::fromUtf8(RaporlarMenuLogic::buttons()[std::size_t(i)].caption) == QString::fromUtf8(caption))
            return i;
    }
    return -1;
}

// Lists the captions in table order, which lets a test compare the result with a fixed list.
QStringList enabledCaptions(const RaporlarMenuLogic& logic)
{
    QStringList out;
    for (int i = 0; i < RaporlarMenuLogic::kButtonCount; ++i) {
        if (logic.isEnabled(i))
            out.append(QString::fromUtf8(RaporlarMenuLogic::buttons()[std::size_t(i)].caption));
    }
    return out;
}

class RaporlarMenu : public ::testing::Test {
protected:
    // Changes only the file. The menu goes on using the switches it has read until logic.show() is
    // called again.
    void writeKeys(const QList<QPair<QString, QString>>& keys)
    {
        ClientSettings::modify(home.dm().settingsPath(), [&](ClientSettings& s) {
            for (const auto& k : keys)
                s.setValue(k.first, k.second);
        });
    }

    ClientHome home;
    RecordingUi ui;
    // Declared last because it is built from home and ui, and so it is also destroyed before them.
    RaporlarMenuLogic logic{home.dm(), ui};
};

TEST_F(RaporlarMenu, TheGridHoldsTwentyOneButtonsWithEighteenRightsKeys)
{
    // A set drops repeated cells, so a size of 21 also means that at least 21 different places are
    // in use; two buttons put in the same cell would lower the count.
    QSet<QPair<int, int>> cells;
    int keys = 0;
    for (const RaporlarMenuLogic::Button& b : RaporlarMenuLogic::buttons()) {
        cells.insert({b.row, b.column});
        keys += b.rightsKey ? 1 : 0;
    }
    EXPECT_EQ(cells.size(), 21);
    EXPECT_EQ(keys, 18);
    // The key is spelt this way in the settings file as well. Tidying it up on one side only would
    // leave the switch unread, and a missing key counts as on.
    EXPECT_STREQ(RaporlarMenuLogic::buttons()[std::size_t(indexOf("Veritabanı"))].rightsKey, "RAPORVETITABANI");
}

TEST_F(RaporlarMenu, RightsKeysSwitchTheirButtons)
{
    // No settings file: everything on.
    ASSERT_FALSE(QFile::exists(home.dm().settingsPath()));
    logic.show();
    EXPECT_EQ(enabledCaptions(logic).size(), 21);

    // A file without any of the keys: everything on.
    writeKeys({{QStringLiteral("SERVERIP"), QStringLiteral("10.0.0.1")}});
    logic.show();
    EXPECT_EQ(enabledCaptions(logic).size(), 21);

    writeKeys({{QStringLiteral("RAPORSATIS"), QStringLiteral("0")},
               {QStringLiteral("RAPORVETITABANI"), QStringLiteral("yes")}});
    // RAPORVETITABANI holds "yes" and is off all the same: a key that is present must say "1".
    logic.show();
    QStringList off;
    for (int i = 0; i < RaporlarMenuLogic::kButtonCount; ++i) {
        if (!logic.isEnabled(i))
            off.append(QString::fromUtf8(RaporlarMenuLogic::buttons()[std::size_t(i)].caption));
    }
    EXPECT_EQ(off, (QStringList{QStringLiteral("Satışlar"), QStringLiteral("Veritabanı")}));

    // Every key off: the three without a key stay on.
    QList<QPair<QString, QString>> all;
    // With all 18 keys at 0, only the buttons whose rightsKey is null can remain, which gives 21 -
    // 18 = 3.
    for (const RaporlarMenuLogic::Button& b : RaporlarMenuLogic::buttons()) {
        if (b.rightsKey)
            all.append({QString::fromLatin1(b.rightsKey), QStringLiteral("0")});
    }
    writeKeys(all);
    logic.show();
    EXPECT_EQ(enabledCaptions(logic),
              (QStringList{QStringLiteral("Stok Çıkışları"), QStringLiteral("Gün Sonu"), QStringLiteral("Gün Kapat")}));
}

TEST_F(RaporlarMenu, ButtonsOpenTheirScreens)
{
    // show() comes before the clicks, as it reads the switches that decide whether a click does
    // anything.
    logic.show();
    for (const char* caption :
         {"Veritabanı", "Verileri Gönder", "Gün Sonu", "Gün Kapat", "Faaliyet", "Araç Deposu", "Müşteri Listesi"})
        logic.click(indexOf(caption));
    // The screen titles are not always the button captions: "Veritabanı" opens "Veri Tabanı" and
    // "Gün Kapat" opens "Günü Kapat". The list also proves that each click opens one screen, in
    // the order of the clicks.
    EXPECT_EQ(ui.events,
              (QStringList{
                  QStringLiteral("open Veri Tabanı"),
                  QStringLiteral("open Verileri Gönder"),
                  QStringLiteral("open Gün Sonu"),
                  QStringLiteral("open Günü Kapat"),
                  QStringLiteral("open Faaliyet"),
                  QStringLiteral("open Araç Deposu"),
                  QStringLiteral("open Müşteri Listesi"),
              }));
    // A switched-off button does nothing.
    writeKeys({{QStringLiteral("RAPORVERIGONDER"), QStringLiteral("0")}});
    logic.show();
    ui.events.clear();
    logic.click(indexOf("Verileri Gönder"));
    EXPECT_TRUE(ui.events.isEmpty());
}

TEST_F(RaporlarMenu, EachBuilderButtonOpensTheBuilderOfItsKind)
{
    // These thirteen buttons share one screen, so its title cannot tell them apart; the report
    // kind travels in the arguments and is read back with builderKind(). Together with the seven
    // buttons of the previous test and the statement below, each of the 21 is clicked.
    const struct {
        const char* caption;
        TReportType kind;
    } cases[] = {
        {"Tahsilatlar", TReportType::rtTahsilat},
        {"Satışlar", TReportType::rtSatis},
        {"Satış İadeleri", TReportType::rtSatisIade},
        {"Satış İrsaliyeleri", TReportType::rtSatisIrsaliye},
        {"Alımlar", TReportType::rtAlis},
        {"Alım İadeleri", TReportType::rtAlisIAde},
        {"Alım İrsaliyeleri", TReportType::rtAlisIrsaliye},
        {"Alınan Siparişler", TReportType::rtAlinanSiparis},
        {"Verilen Siparişler", TReportType::rtVerilenSiparis},
        {"Depo Hareketleri", TReportType::rtDepoHareket},
        {"Sayımlar", TReportType::rtSayim},
        {"Talepler", TReportType::rtTalep},
        {"Stok Çıkışları", TReportType::rtStokCikis},
    };
    logic.show();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.caption);
        ui.events.clear();
        logic.click(indexOf(c.caption));
        EXPECT_EQ(ui.events, QStringList{QStringLiteral("open Raporlar")});
        EXPECT_EQ(ReportViewRequest::builderKind(ui.opened.last()), c.kind);
    }
}

TEST_F(RaporlarMenu, TheStatementOpensOnlyForAPickedCustomer)
{
    // The statement needs a customer key above zero. An empty answer, 0 and -3 all stop after the
    // picker, while 12 leads on to the statement.
    const struct {
        const char* name;
        QVariantMap picked;
        bool statement;
    } cases[] = {
        {"picker left", {}, false},
        {"no customer", {{QStringLiteral("kartNo"), 0}}, false},
        {"a new customer's negative key", {{QStringLiteral("kartNo"), -3}}, false},
        {"a customer", {{QStringLiteral("kartNo"), 12}}, true},
    };
    logic.show();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ui.events.clear();
        // Set before the click, since the picker is answered inside that very call and the
        // statement, if any, opens there too.
        ui.answers[ShellScreen::CariSec] = c.picked;
        logic.click(indexOf("Hesap Ekstresi"));
        QStringList expected{QStringLiteral("open ") + shellScreenCaption(ShellScreen::CariSec)};
        if (c.statement)
            expected.append(QStringLiteral("open ") + shellScreenCaption(ShellScreen::HesapEkstresi));
        EXPECT_EQ(ui.events, expected);
        if (c.statement) {
            // Reads the arguments of the second screen, the statement, to make sure the picked key
            // 12 was passed on to it.
            EXPECT_EQ(CariScreenRequest::fromArgs(ui.opened.last()).kartNo, 12);
        }
    }
}

} // namespace
