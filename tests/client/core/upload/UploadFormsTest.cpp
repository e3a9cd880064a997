// The manual send, day-end check and day-close windows, offscreen: each
// opens and draws, and does its work through its buttons against the real
// server.

#include "ChildByName.h"
#include "UploadTestBed.h"

#include "client/core/settings/ClientSettings.h"
#include "client/core/ui/TAskForm.h"
#include "client/core/ui/TreadMiktarFrm.h"
#include "client/core/ui/TreadStringForm.h"
#include "client/core/upload/SendingSession.h"
#include "client/core/upload/ui/TdataSendFrm.h"
#include "client/core/upload/ui/TgunKapatForm.h"
#include "client/core/upload/ui/TgunSonuForm.h"

#include <QApplication>
#include <QCheckBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <optional>

#include <gtest/gtest.h>

namespace {

using namespace vl::client;
using namespace vl::test;

// processEvents() alone does not deliver deferred deletes, so they are sent explicitly; without
// that, closed windows would linger. Several rounds are run because handling one event can post
// another. It does not wait for work that takes time, which is what waitFor() is for.
void settle()
{
    for (int i = 0; i < 3; ++i) {
        QApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// Finds windows that the code under test opened without handing back a pointer, such as its
// message boxes. Hidden ones are left out, so a dismissed box is not counted again.
template <typename T>
QList<T*> visible()
{
    QList<T*> found;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (auto* t = qobject_cast<T*>(w); t && t->isVisible())
            found.append(t);
    }
    return found;
}

// Serves until the form has reported its end.
void waitFor(const std::optional<QString>& done)
{
    // Keeps handling events instead of sleeping, so timers, sockets and queued signals of this
    // thread go on working. The optional tells "not finished" from "finished without error", which
    // is an empty string. It returns only once done is set.
    while (!done)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

class UploadForms : public ::testing::Test {
protected:
    UploadForms()
    {
        // Must precede the creation of any form, since the forms are not given the data module as
        // an argument.
        setVlDM(&device.dm());
        ClientSettings::modify(device.dm().settingsPath(),
                               [](ClientSettings& s) { s.setAdminPassword(QStringLiteral("Gizli")); });
        // The keys 10, 20 and 21 are the ones the tests below use in their documents.
        device.addCustomer(10, QStringLiteral("Market"));
        device.addStock(20, QStringLiteral("S20"), {21});
    }
    ~UploadForms() override
    {
        // A failed ASSERT leaves a test early with its windows still open. They are closed here,
        // and settle() deletes them while the device still exists; the global pointer is cleared
        // last, before the members are destroyed.
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (auto* d = qobject_cast<QDialog*>(w); d && d->isVisible())
                d->done(QDialog::Rejected);
        }
        settle();
        setVlDM(nullptr);
    }

    // bed must stay declared before device, because the reference is bound to a part of it.
    UploadTestBed bed;
    UploadDevice& device = bed.device;
};

TEST_F(UploadForms, EachWindowOpensAndDrawsOffscreen)
{
    const QList<QDialog*> windows = {new TdataSendFrm, new TgunSonuForm, new TgunKapatForm};
    for (QDialog* w : windows) {
        // The windows have no parent and nobody deletes them, so closing has to free them; the
        // settle() after close() carries that out before the next one opens.
        w->setAttribute(Qt::WA_DeleteOnClose);
        w->show();
        settle();
        EXPECT_FALSE(w->windowTitle().isEmpty());
        const QImage image = w->grab().toImage();
        EXPECT_GT(image.width(), 100);
        EXPECT_GT(image.height(), 100);
        w->close();
        settle();
    }
}

TEST_F(UploadForms, ManualSendShowsWhatIsUnsentAndSendsTheTickedKinds)
{
    device.tahsilat(10, 5);
    device.tahsilat(10, 6);
    // Two collections and one sale: the collection box must show the count 2, the sale has its own
    // box, and the purchase box stays hidden as there are none.
    device.fatura(TFaturaType::ftSatis, 10, {{20, 21, 1, 10}});
    SendingSession session(device.dm(), false, TSendThread::Timing(), bed.senderOptions());
    // QPointer turns null when the form is deleted, which the last check of this test relies on.
    QPointer<TdataSendFrm> form = new TdataSendFrm(nullptr, 0);
    form->setAttribute(Qt::WA_DeleteOnClose);
    form->show();
    settle();
    QCheckBox* tahsilat = child<QCheckBox>(form, "cbTahsilat");
    ASSERT_NE(tahsilat, nullptr);
    EXPECT_FALSE(tahsilat->isHidden());
    EXPECT_EQ(tahsilat->text(), QStringLiteral("Tahsilatlar (2 Adet)"));
    EXPECT_TRUE(child<QCheckBox>(form, "cbAlFat")->isHidden());
    EXPECT_FALSE(tahsilat->isChecked());

    tahsilat->setChecked(true);
    std::optional<QString> done;
    // Connected before the click, so the end of sending can't be missed.
    QObject::connect(form.data(), &TdataSendFrm::sendingFinished, [&](const QString& e) { done = e; });
    child<QPushButton>(form, "gonderButton")->click();
    EXPECT_FALSE(child<QPushButton>(form, "gonderButton")->isEnabled());
    EXPECT_FALSE(child<QPushButton>(form, "iptalButton")->isEnabled());
    // Closing is refused while it sends.
    form->reject();
    EXPECT_TRUE(form->isVisible());
    waitFor(done);
    EXPECT_TRUE(done->isEmpty()) << done->toStdString();
    // The sent kind disappears from the list, while the sale, which was not ticked, is still
    // offered.
    EXPECT_TRUE(tahsilat->isHidden());
    EXPECT_FALSE(child<QCheckBox>(form, "cbSatFat")->isHidden());
    EXPECT_TRUE(child<QPushButton>(form, "gonderButton")->isEnabled());
    EXPECT_EQ(bed.office->collections().size(), 2u);
    child<QPushButton>(form, "iptalButton")->click();
    settle();
    EXPECT_TRUE(form.isNull());
}

TEST_F(UploadForms, DayEndCheckShowsItsResult)
{
    TgunSonuForm form(nullptr, 20000);
    form.show();
    settle();
    EXPECT_TRUE(child<QLabel>(&form, "resultLabel")->isHidden());
    std::optional<QString> done;
    QObject::connect(&form, &TgunSonuForm::checkFinished, [&](const QString& e) { done = e; });
    child<QPushButton>(&form, "kontrolButton")->click();
    waitFor(done);
    settle();
    EXPECT_TRUE(done->isEmpty()) << done->toStdString();
    EXPECT_FALSE(child<QLabel>(&form, "resultLabel")->isHidden());
    // Nothing is stored on the device, so nothing can be missing at the back office and the result
    // is "all up to date". The call count below shows that the server was asked all the same.
    EXPECT_EQ(child<QLabel>(&form, "resultLabel")->text(), QStringLiteral("Tüm İşlemler Güncel"));
    EXPECT_EQ(bed.office->callCount(QStringLiteral("gunSonu")), 1);
}

TEST_F(UploadForms, DayCloseTakesTheKilometresAndReopensWithThePassword)
{
    TgunKapatForm form;
    form.show();
    settle();
    EXPECT_TRUE(child<QPushButton>(&form, "kapatButton")->isEnabled());
    EXPECT_FALSE(child<QPushButton>(&form, "acButton")->isEnabled());

    // Returns the open window without blocking, so the test can press its keys.
    TreadMiktarFrm* km = form.GunuKapat();
    settle();
    EXPECT_EQ(child<QLabel>(km, "Text2")->text(), QStringLiteral("Araç KM Girin"));
    EXPECT_EQ(km->windowTitle(), QStringLiteral("Günü Kapat"));
    EXPECT_EQ(km->FTutar(), 0);
    // Types 120500, then Button2 for the decimal separator, then 5. The log row checked below must
    // hold 120500.5.
    for (const char* key : {"digit1", "digit2", "digit0", "digit5", "digit0", "digit0", "Button2", "digit5"})
        child<QPushButton>(km, key)->click();
    child<QPushButton>(km, "Button6")->click();
    settle();
    EXPECT_TRUE(device.dm().activeUser().FGunKapali);
    EXPECT_FALSE(child<QPushButton>(&form, "kapatButton")->isEnabled());
    EXPECT_TRUE(child<QPushButton>(&form, "acButton")->isEnabled());
    EXPECT_DOUBLE_EQ(device.home.number(QStringLiteral("SELECT ISLEMTUTARI FROM TBLLOG WHERE MODUL = 999")), 120500.5);

    TreadStringForm* password = form.TekrarAc();
    settle();
    EXPECT_EQ(child<QLineEdit>(password, "uStr")->echoMode(), QLineEdit::Password);
    child<QLineEdit>(password, "uStr")->setText(QStringLiteral("yanlis"));
    child<QPushButton>(password, "Button1")->click();
    settle();
    // ASSERT and not EXPECT, since first() on an empty list is undefined.
    ASSERT_EQ(visible<TAskForm>().size(), 1);
    EXPECT_EQ(child<QLabel>(visible<TAskForm>().first(), "mainLabel")->text(),
              QStringLiteral("Yanlış Yönetici Şifresi"));
    // The message has to be dismissed, or the later check for exactly one visible box would count
    // two.
    child<QPushButton>(visible<TAskForm>().first(), "Button1")->click();
    settle();
    EXPECT_TRUE(device.dm().activeUser().FGunKapali);

    password = form.TekrarAc();
    // The same password as in the settings but in capitals: it is expected to be accepted whatever
    // the case.
    child<QLineEdit>(password, "uStr")->setText(QStringLiteral("GIZLI"));
    child<QPushButton>(password, "Button1")->click();
    settle();
    ASSERT_EQ(visible<TAskForm>().size(), 1);
    EXPECT_EQ(child<QLabel>(visible<TAskForm>().first(), "mainLabel")->text(),
              QStringLiteral("Gün Açma İşlemi Başarıyla Tamamlandı"));
    child<QPushButton>(visible<TAskForm>().first(), "Button1")->click();
    settle();
    EXPECT_FALSE(device.dm().activeUser().FGunKapali);
    EXPECT_TRUE(child<QPushButton>(&form, "kapatButton")->isEnabled());
}

} // namespace
