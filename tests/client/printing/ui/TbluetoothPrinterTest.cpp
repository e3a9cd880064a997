#include "LoopbackPrintServer.h"
#include "PrintWorld.h"
#include "RecordingBluetooth.h"

#include "client/core/ClientSettings.h"
#include "client/core/TvlDM.h"
#include "client/printing/ui/TbluetoothPrinter.h"
#include "core/Sleeper.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace vl::client {
namespace {

QApplication& app()
{
    static int argc = 1;
    static char name[] = "vl-test";
    static char* argv[] = {name, nullptr};
    static QApplication instance(argc, argv);
    return instance;
}

class TbluetoothPrinterTest : public ::testing::Test {
protected:
    TbluetoothPrinterTest()
    {
        app();
        Sleeper::setInstance(std::make_shared<RecordingSleeper>());
        qputenv("VELMORA_DOWNLOADS", downloads.path().toUtf8());
        bluetooth->devices = {{QStringLiteral("Zebra"), QStringLiteral("00:01")},
                              {QStringLiteral("Sewoo"), QStringLiteral("00:02")}};
        world.addStock({18});
        world.layout(0, {{0, "(4)"}, {1, "(20)"}, {2, "(10)"}, {4, "(1,0,12)"}, {34, "(1,2,10,2)"}});
    }
    ~TbluetoothPrinterTest() override
    {
        Sleeper::setInstance(nullptr);
        qunsetenv("VELMORA_DOWNLOADS");
    }

    std::unique_ptr<TbluetoothPrinter> dialog(TPrintType type, int kartNo = -1, TFaturaType kind = TFaturaType::ftSatis)
    {
        return std::make_unique<TbluetoothPrinter>(world.home.dm(), bluetooth,
                                                   BluetoothPrinterLogic::Request{type, kartNo, kind});
    }

    static void pick(TbluetoothPrinter& d, const QString& device)
    {
        const auto items = d.deviceList->findItems(device, Qt::MatchExactly);
        ASSERT_EQ(items.size(), 1);
        d.deviceList->setCurrentItem(items.first());
    }

    void setting(const QString& key, const QString& value)
    {
        ClientSettings::modify(world.home.dm().settingsPath(), [&](ClientSettings& s) { s.setValue(key, value); });
        world.home.reopen();
    }

    QTemporaryDir downloads;
    test::PrintWorld world;
    std::shared_ptr<test::RecordingBluetooth> bluetooth = std::make_shared<test::RecordingBluetooth>();
};

TEST_F(TbluetoothPrinterTest, TheLayoutComboOffersTheNamedLayoutsOnTheDevice)
{
    struct Case {
        QList<int> layouts;
        QStringList entries;
        QString selected;
    };
    const Case cases[] = {
        {{2, 6, 9}, {"Satış Faturası", "İrsaliye", "Depo Hareket"}, "Depo Hareket"},
        {{}, {"Satış Faturası"}, "Satış Faturası"},
        {{1, 3}, {"Satış Faturası", "İade Faturası", "Sipariş Fişi"}, "Sipariş Fişi"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entries.join(QLatin1Char(',')).toStdString());
        test::PrintWorld local;
        for (const int prnType : c.layouts)
            local.layout(prnType, {{4, "(1,0)"}});
        local.layout(0, {{4, "(1,0)"}});
        TbluetoothPrinter d(local.home.dm(), bluetooth, {TPrintType::ptFatura, 1, TFaturaType::ftSatis});
        QStringList entries;
        for (int i = 0; i < d.dizaynCombo->count(); ++i)
            entries.append(d.dizaynCombo->itemText(i));
        EXPECT_EQ(entries, c.entries);
        EXPECT_EQ(d.dizaynCombo->currentText(), c.selected);
    }
    test::PrintWorld only;
    only.layout(1, {{4, "(1,0)"}});
    TbluetoothPrinter d(only.home.dm(), bluetooth, {TPrintType::ptFatura, 1, TFaturaType::ftSatis});
    EXPECT_EQ(d.dizaynCombo->count(), 1);
    EXPECT_EQ(d.dizaynCombo->currentText(), QStringLiteral("İade Faturası"));
}

TEST_F(TbluetoothPrinterTest, CopiesTwoPrintTheDocumentThreeTimes)
{
    setting(QStringLiteral("FATURAKOPYASAYISI"), QStringLiteral("2"));
    const int k = world.saveFatura(TFaturaType::ftSatis, 2);
    auto d = dialog(TPrintType::ptFatura, k);
    EXPECT_TRUE(d->kopyaSayisi->isVisibleTo(d.get()));
    EXPECT_EQ(d->kopyaSayisi->value(), 2);
    EXPECT_FALSE(d->prnIPEdit->isVisibleTo(d.get()));
    pick(*d, QStringLiteral("Sewoo"));
    d->Button1->click();
    EXPECT_EQ(bluetooth->events.count(QStringLiteral("connect spp plain")), 3);
    EXPECT_TRUE(bluetooth->bytes().contains("Cinar Gida"));
    EXPECT_EQ(d->result(), int(QDialog::Rejected));
}

TEST_F(TbluetoothPrinterTest, WithTheAdapterOffNothingIsPrinted)
{
    bluetooth->on = false;
    const int k = world.saveFatura(TFaturaType::ftSatis, 1);
    auto d = dialog(TPrintType::ptFatura, k);
    ASSERT_EQ(d->deviceList->count(), 1);
    EXPECT_EQ(d->deviceList->item(0)->text(), QStringLiteral("Bluetooth Açık Değil"));
    pick(*d, QStringLiteral("Bluetooth Açık Değil"));
    d->Button1->click();
    EXPECT_TRUE(bluetooth->events.isEmpty());
}

TEST_F(TbluetoothPrinterTest, ThroughThePrintServerEveryKindGoesAsPrintFatura)
{
    setting(QStringLiteral("LOCALPRINTER"), QStringLiteral("1"));
    const int k = world.saveFatura(TFaturaType::ftAlis, 1);
    test::LoopbackPrintServer server;
    TbluetoothPrinter d(world.home.dm(), bluetooth, {TPrintType::ptFatura, k, TFaturaType::ftAlis, server.port()});
    EXPECT_TRUE(d.prnIPEdit->isVisibleTo(&d));
    EXPECT_FALSE(d.deviceList->isVisibleTo(&d));
    d.prnIPEdit->setText(QStringLiteral("127.0.0.1"));
    d.Button1->click();
    const auto jobs = server.jobs();
    ASSERT_EQ(jobs.size(), 1u);
    EXPECT_EQ(QString(jobs[0].command->name), QStringLiteral("PRINTFATURA"));
    EXPECT_EQ(d.result(), int(QDialog::Rejected));
    EXPECT_TRUE(bluetooth->events.isEmpty());
}

TEST_F(TbluetoothPrinterTest, SaklaWritesThePageToTheDownloadsFolder)
{
    const int k = world.saveFatura(TFaturaType::ftSatis, 1);
    auto d = dialog(TPrintType::ptFatura, k);
    d->Button3->click();
    QFile file(QDir(downloads.path()).filePath(QStringLiteral("VELMORA.TXT")));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(file.readAll());
    EXPECT_TRUE(text.startsWith(QStringLiteral("Cinar Gida  ")));
    EXPECT_EQ(text.count(QStringLiteral("\r\n")), 7);
    const QStringList messages = world.home.sink().messages();
    ASSERT_EQ(messages.size(), 2);
    EXPECT_EQ(messages[0], text);
    EXPECT_EQ(messages[1], file.fileName());
}

TEST_F(TbluetoothPrinterTest, KapatCancelsAndOnlyAPickedPrinterGivesOk)
{
    auto closed = dialog(TPrintType::ptSelect);
    EXPECT_FALSE(closed->dizaynCombo->isVisibleTo(closed.get()));
    pick(*closed, QStringLiteral("Zebra"));
    closed->Button2->click();
    EXPECT_EQ(closed->result(), int(QDialog::Rejected));
    EXPECT_TRUE(closed->deviceName().isEmpty());

    auto none = dialog(TPrintType::ptSelect);
    none->Button1->click();
    EXPECT_EQ(none->result(), int(QDialog::Rejected));

    auto picked = dialog(TPrintType::ptSelect);
    pick(*picked, QStringLiteral("Zebra"));
    picked->secureCB->setChecked(true);
    picked->Button1->click();
    EXPECT_EQ(picked->result(), int(QDialog::Accepted));
    EXPECT_EQ(picked->deviceName(), QStringLiteral("Zebra"));
    EXPECT_TRUE(picked->secure());
    EXPECT_TRUE(bluetooth->sent.isEmpty());
}

} // namespace
} // namespace vl::client
