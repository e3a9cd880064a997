// The reports menu: its rights switches and what each button opens.

#include "client/shell/RaporlarMenuLogic.h"
#include "client/core/ClientSettings.h"
#include "client/core/ClientTestSupport.h"
#include "client/shell/ShellUi.h"

#include <gtest/gtest.h>

#include <QFile>

namespace {

using namespace vl::client;
using vl::test::ClientHome;

class RecordingUi : public ShellUi {
public:
    void message(const QString& title, const QString& text) override { events.append(title + QLatin1Char('|') + text); }
    void plainMessage(const QString& text) override { events.append(text); }
    void ask(const QString& text, Action, Action) override { events.append(QStringLiteral("ask ") + text); }
    void openScreen(ShellScreen screen, Closed) override
    {
        events.append(QStringLiteral("open ") + shellScreenCaption(screen));
    }
    void runInBackground(Work work, Finished finished) override { finished(work()); }
    QStringList events;
};

int indexOf(const char* caption)
{
    for (int i = 0; i < RaporlarMenuLogic::kButtonCount; ++i) {
        if (QString::fromUtf8(RaporlarMenuLogic::buttons()[std::size_t(i)].caption) == QString::fromUtf8(caption))
            return i;
    }
    return -1;
}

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
    void writeKeys(const QList<QPair<QString, QString>>& keys)
    {
        ClientSettings::modify(home.dm().settingsPath(), [&](ClientSettings& s) {
            for (const auto& k : keys)
                s.setValue(k.first, k.second);
        });
    }

    ClientHome home;
    RecordingUi ui;
    RaporlarMenuLogic logic{home.dm(), ui};
};

TEST_F(RaporlarMenu, TheGridHoldsTwentyOneButtonsWithEighteenRightsKeys)
{
    QSet<QPair<int, int>> cells;
    int keys = 0;
    for (const RaporlarMenuLogic::Button& b : RaporlarMenuLogic::buttons()) {
        cells.insert({b.row, b.column});
        keys += b.rightsKey ? 1 : 0;
    }
    EXPECT_EQ(cells.size(), 21);
    EXPECT_EQ(keys, 18);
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
    logic.show();
    QStringList off;
    for (int i = 0; i < RaporlarMenuLogic::kButtonCount; ++i) {
        if (!logic.isEnabled(i))
            off.append(QString::fromUtf8(RaporlarMenuLogic::buttons()[std::size_t(i)].caption));
    }
    EXPECT_EQ(off, (QStringList{QStringLiteral("Satışlar"), QStringLiteral("Veritabanı")}));

    // Every key off: the three without a key stay on.
    QList<QPair<QString, QString>> all;
    for (const RaporlarMenuLogic::Button& b : RaporlarMenuLogic::buttons()) {
        if (b.rightsKey)
            all.append({QString::fromLatin1(b.rightsKey), QStringLiteral("0")});
    }
    writeKeys(all);
    logic.show();
    EXPECT_EQ(enabledCaptions(logic),
              (QStringList{QStringLiteral("Stok Çıkışları"), QStringLiteral("Gün Sonu"), QStringLiteral("Gün Kapat")}));
}

TEST_F(RaporlarMenu, ButtonsOpenTheirScreensOrTheNotAvailableNotice)
{
    logic.show();
    for (const char* caption : {"Veritabanı", "Verileri Gönder", "Gün Sonu", "Gün Kapat", "Araç Deposu",
                                "Müşteri Listesi", "Satışlar", "Hesap Ekstresi"})
        logic.click(indexOf(caption));
    EXPECT_EQ(ui.events,
              (QStringList{
                  QStringLiteral("open Veri Tabanı"),
                  QStringLiteral("open Verileri Gönder"),
                  QStringLiteral("open Gün Sonu"),
                  QStringLiteral("open Günü Kapat"),
                  QStringLiteral("open Araç Deposu"),
                  QStringLiteral("open Müşteri Listesi"),
                  QStringLiteral("Bilgi|Satışlar\rBu bölüm bu sürümde henüz kullanılamıyor"),
                  QStringLiteral("Bilgi|Hesap Ekstresi\rBu bölüm bu sürümde henüz kullanılamıyor"),
              }));
    // A switched-off button does nothing.
    writeKeys({{QStringLiteral("RAPORVERIGONDER"), QStringLiteral("0")}});
    logic.show();
    ui.events.clear();
    logic.click(indexOf("Verileri Gönder"));
    EXPECT_TRUE(ui.events.isEmpty());
}

} // namespace
