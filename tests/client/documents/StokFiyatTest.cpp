// The price change against the real REST server hosted in the test: the
// record as the back office receives it, the device's row written only
// after the server accepted, a refusal and an unreachable server leaving it
// as it was, a price that is no number refused before any call; and the
// window over it.

#include "TestPorts.h"
#include "UploadTestBed.h"

#include "ChildByName.h"
#include "client/core/db/TvlDM.h"
#include "client/core/ui/TAskForm.h"
#include "client/documents/StokFiyatLogic.h"
#include "client/documents/ui/TstokFiyatForm.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

#include <gtest/gtest.h>

#include <cstring>

using namespace vl::client;
using vl::test::child;

namespace {

// Runs StokFiyatLogic, and then its window, against the office and device that UploadTestBed
// supplies. Each test loads typed texts with read(), sends them with change() and compares two
// ends: the upload the office recorded and the four price columns on the device. The device starts
// with stock 20 and its units 21 and 22; unit 21 is the one being changed, while unit 22 shows
// that a change stays with its own unit. read() has to accept the texts before change() has prices
// to send.
class StokFiyatTest : public ::testing::Test {
protected:
    StokFiyatTest()
    {
        device.addStock(20, QStringLiteral("S20"), {21, 22});
        // A second price above 1,000 sets unit 21 apart from unit 22 and brings the thousands
        // separator into the displayed text.
        device.dm().ExecQ(QStringLiteral("UPDATE TBLBIRIMLEREX SET SATISFIYATI2 = 1234.5 WHERE KARTNO = 21"), false);
    }

    StokFiyatLogic::Result change(StokFiyatLogic& logic)
    {
        return bed.onClient([&] { return logic.change(); });
    }

    std::vector<double> localPrices(int birimID)
    {
        // One query per column: for i = 2 and unit 21 it reads SATISFIYATI2 where KARTNO is 21.
        // The result is in column order, so it compares directly with a literal list.
        std::vector<double> prices;
        for (int i = 1; i <= 4; ++i)
            prices.push_back(device.home.number(
                QStringLiteral("SELECT SATISFIYATI%1 FROM TBLBIRIMLEREX WHERE KARTNO = %2").arg(i).arg(birimID)));
        return prices;
    }

    static quint16 closedPort() { return vl::test::reservedPort(); }

    vl::test::UploadTestBed bed;
    // Refers into bed, so bed must stay declared above it.
    vl::test::UploadDevice& device = bed.device;
    // Unit 21's prices as the constructor leaves them. Keep this in step with the UPDATE there,
    // since the failure tests compare against it.
    const std::vector<double> before{12.5, 1234.5, 0, 0};
};

TEST_F(StokFiyatTest, ShowsTheUnitsPricesWithFourDecimals)
{
    StokFiyatLogic logic(device.dm(), 20, 21);
    logic.show();
    EXPECT_EQ(logic.stokKodu(), QStringLiteral("S20"));
    EXPECT_EQ(logic.cinsi(), QStringLiteral("S20 cinsi"));
    EXPECT_EQ(logic.prices(),
              (std::array<QString, 4>{QStringLiteral("12.5000"), QStringLiteral("1,234.5000"), QStringLiteral("0.0000"),
                                      QStringLiteral("0.0000")}));

    // Stock 20 exists but unit 99 does not, and then even the stock code stays empty.
    StokFiyatLogic other(device.dm(), 20, 99);
    other.show();
    EXPECT_TRUE(other.stokKodu().isEmpty());
    EXPECT_TRUE(other.prices()[0].isEmpty());
}

TEST_F(StokFiyatTest, TheServerReceivesFourDoublesAndTheDeviceStoresThemRounded)
{
    StokFiyatLogic logic(device.dm(), 20, 21);
    // read() returns a message only when it refuses, so false means accepted. An empty field
    // counts as 0, the comma is a thousands separator and blanks around a number are ignored.
    ASSERT_FALSE(
        logic.read({QStringLiteral("12.3456789"), QString(), QStringLiteral("1,234.5"), QStringLiteral(" 7 ")}));
    const StokFiyatLogic::Result result = change(logic);
    EXPECT_EQ(result.outcome, StokFiyatLogic::Outcome::Changed) << result.message.toStdString();

    const auto uploads = bed.office->uploads(QStringLiteral("stokFiyatDegistir"));
    ASSERT_EQ(uploads.size(), 1u);
    EXPECT_EQ(uploads[0].tip, 20);
    EXPECT_EQ(uploads[0].name, QStringLiteral("21"));
    const QByteArray& bytes = uploads[0].stream;
    // Four doubles of 8 bytes fill the first 32 bytes, and the other 32 must be zero.
    ASSERT_EQ(bytes.size(), 64);
    // The server gets 12.3456789 unrounded; only the device's copy is cut to four decimals,
    // 12.3457. The bytes are compared exactly, so rounding before the send would fail here.
    const double sent[4] = {12.3456789, 0, 1234.5, 7};
    EXPECT_EQ(std::memcmp(bytes.constData(), sent, sizeof sent), 0);
    EXPECT_EQ(bytes.mid(32), QByteArray(32, '\0'));

    EXPECT_EQ(localPrices(21), (std::vector<double>{12.3457, 0, 1234.5, 7}));
    EXPECT_EQ(localPrices(22), (std::vector<double>{12.5, 0, 0, 0}));
}

TEST_F(StokFiyatTest, ARefusalOrAServerOutOfReachLeavesTheDevicesPrices)
{
    bed.office->refusePriceChange = QStringLiteral("Fiyat kilitli");
    StokFiyatLogic logic(device.dm(), 20, 21);
    ASSERT_FALSE(logic.read({QStringLiteral("20"), QStringLiteral("19"), QStringLiteral("18"), QStringLiteral("17")}));
    StokFiyatLogic::Result result = change(logic);
    EXPECT_EQ(result.outcome, StokFiyatLogic::Outcome::Failed);
    EXPECT_TRUE(result.message.contains(QStringLiteral("Fiyat kilitli"))) << result.message.toStdString();
    EXPECT_EQ(localPrices(21), before);

    // The same logic object is used again and still holds the prices read above, so only the
    // server's address differs between the two attempts.
    device.useServer(closedPort());
    result = change(logic);
    EXPECT_EQ(result.outcome, StokFiyatLogic::Outcome::NotReached);
    EXPECT_FALSE(result.message.isEmpty());
    EXPECT_EQ(localPrices(21), before);
    // The one call is the refused one; the second attempt never arrived at the office.
    EXPECT_EQ(bed.office->callCount(QStringLiteral("stokFiyatDegistir")), 1);
}

TEST_F(StokFiyatTest, APriceThatIsNoNumberIsRefusedBeforeAnyCall)
{
    for (const char* typed : {"abc", "12,5,3", "1.234,5", "1.2.3"}) {
        SCOPED_TRACE(typed);
        StokFiyatLogic logic(device.dm(), 20, 21);
        // The first price is valid, so the message has to name the second field, the one that is
        // wrong.
        const auto message = logic.read({QStringLiteral("10"), QString::fromLatin1(typed), QString(), QString()});
        ASSERT_TRUE(message);
        EXPECT_EQ(message->title, QStringLiteral("Hata"));
        EXPECT_TRUE(message->text.startsWith(QStringLiteral("2. Satış Fiyatı"))) << message->text.toStdString();
    }
    EXPECT_EQ(bed.office->callCount(QStringLiteral("stokFiyatDegistir")), 0);
}

TEST_F(StokFiyatTest, TheWindowRefusesTextThenChangesAndCloses)
{
    // The form is given no data module, so the global one must be set before it is built. It is
    // cleared at the end because the device goes away with the fixture.
    setVlDM(&device.dm());
    QPointer<TstokFiyatForm> form = new TstokFiyatForm(20, 21, nullptr, 20000);
    form->open();
    QApplication::processEvents();
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Ürün Satış Fiyatları"));
    EXPECT_EQ(child<QLineEdit>(form, "stokKodu")->text(), QStringLiteral("S20"));
    EXPECT_EQ(child<QLineEdit>(form, "SF2")->text(), QStringLiteral("1,234.5000"));

    child<QLineEdit>(form, "SF1")->setText(QStringLiteral("abc"));
    child<QPushButton>(form, "Button1")->click();
    QApplication::processEvents();
    ASSERT_FALSE(form.isNull());
    EXPECT_FALSE(form->isChanging());
    // The refusal appears as a TAskForm child of the window. It is closed before the second
    // attempt.
    QList<TAskForm*> boxes = form->findChildren<TAskForm*>();
    ASSERT_EQ(boxes.size(), 1);
    boxes[0]->close();

    child<QLineEdit>(form, "SF1")->setText(QStringLiteral("15"));
    child<QPushButton>(form, "Button1")->click();
    // click() returns while the change is still running, so the result has to be waited for below.
    EXPECT_TRUE(form->isChanging());
    // The form closes itself once the change is stored. The worker stops
    // running before its finished signal reaches the form, so wait for the
    // form itself, not for the worker.
    const QDeadlineTimer deadline(60000);
    while (form && !deadline.hasExpired()) {
        QApplication::processEvents(QEventLoop::AllEvents, 5);
        // processEvents() does not deliver deferred deletes when no event loop is running, so they
        // are sent by hand. Without this the QPointer would not turn null and the loop would run
        // to its deadline.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    EXPECT_TRUE(form.isNull());
    // SF2 was not touched, so its displayed "1,234.5000" was read back as 1234.5.
    EXPECT_EQ(localPrices(21), (std::vector<double>{15, 1234.5, 0, 0}));
    setVlDM(nullptr);
}

} // namespace
