// The download form offscreen, over the real server and a real client
// database: it shows the server from the settings, runs the download on its
// worker, shows the steps and the end, and a close during the download
// cancels it.

#include "ChildByName.h"
#include "DownloadFixtures.h"
#include "DownloadTestServer.h"

#include "client/core/ClientTestSupport.h"
#include "client/core/download/ui/TdataUpForm.h"
#include "client/core/settings/ClientSettings.h"
#include "client/core/ui/ScreenFit.h"
#include "client/core/ui/TAskForm.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>

#include <gtest/gtest.h>

namespace {

using vl::client::TdataUpForm;
using namespace vl::test;

// Runs the event loop until the condition holds or 30 seconds pass. A plain sleep would not do,
// because the form and its worker's results need events processed on this thread. The condition is
// asked once more at the end, so success in the last round still counts.
template <class Done>
bool waitFor(Done done)
{
    QElapsedTimer timer;
    timer.start();
    while (!done() && timer.elapsed() < 30000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    return done();
}

// Finds the first visible top-level window of type W that satisfies the match, or nullptr. Callers
// must name W, since it cannot be deduced from a lambda. Hidden windows are skipped before the
// match runs.
template <class W>
W* shown(const std::function<bool(W*)>& match)
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* typed = qobject_cast<W*>(w); typed && typed->isVisible() && match(typed))
            return typed;
    return nullptr;
}

// Holds the database, the server and the settings the form works with, and clears up the windows
// that a test leaves open.
class TdataUpFormTest : public ::testing::Test {
protected:
    TdataUpFormTest()
    {
        m_server.store(standardStore());
        // The form reaches the database through this global pointer. It is set back to null in the
        // destructor, before m_home goes.
        vl::client::setVlDM(&m_home.dm());
        vl::client::ClientSettings::modify(m_home.dm().settingsPath(), [this](vl::client::ClientSettings& s) {
            s.setValue(QStringLiteral("SERVERIP"), QStringLiteral("127.0.0.1"));
            s.setValue(QStringLiteral("PORT"), QString::number(m_server.port()));
            s.setApiKey(kDownloadKey);
        });
    }
    ~TdataUpFormTest() override
    {
        // Dialogs are top-level windows inside their parents: delete each once.
        QList<QPointer<QWidget>> windows;
        // Deleting a parent also deletes the dialogs inside it, which are in this list too. Their
        // QPointers then turn null, and deleting null does nothing. This happens in the destructor
        // body, while the database and server members still exist.
        for (QWidget* w : QApplication::topLevelWidgets())
            windows.append(w);
        for (const QPointer<QWidget>& w : windows)
            delete w.data();
        vl::client::setVlDM(nullptr);
    }

    // Declared first so that the clock is set before the other members are built and released
    // after they are gone. The end message is expected to report 0 seconds.
    ClockAt m_clock{QDateTime(QDate(2024, 5, 15), QTime(10, 0), Qt::UTC)};
    ClientHome m_home;
    std::shared_ptr<DownloadFixture> m_fixture = standardFixture();
    DownloadTestServer m_server{m_fixture};
};

TEST_F(TdataUpFormTest, DownloadsAndShowsTheStepsAndTheEnd)
{
    TdataUpForm* form = TdataUpForm::showForm(nullptr);
    EXPECT_EQ(child<QLineEdit>(form, "ipEdit")->text(), QStringLiteral("127.0.0.1"));
    EXPECT_EQ(child<QLineEdit>(form, "ipPort")->text(), QString::number(m_server.port()));
    EXPECT_FALSE(child<QLabel>(form, "ReadStok")->isVisible());
    // Searched with findChild directly because the expected result is that the form has no such
    // label.
    EXPECT_EQ(form->findChild<QLabel*>(QStringLiteral("ReadDovizler")), nullptr);

    bool finished = false;
    bool completed = false;
    QString status;
    // Both handlers are connected before the click, so no signal of the download can be missed.
    QObject::connect(form, &TdataUpForm::downloadFinished, [&](bool ok, const QString&) {
        finished = true;
        completed = ok;
    });
    QObject::connect(form, &TdataUpForm::sendStatusChanged, [&](const QString& text) { status = text; });
    child<QPushButton>(form, "Button3")->click();
    // No events have been processed since the click, so the button must be hidden and the progress
    // shown by the click handler itself.
    EXPECT_FALSE(child<QPushButton>(form, "Button3")->isVisible());
    EXPECT_TRUE(child<QWidget>(form, "progressLayout")->isVisible());
    // ASSERT rather than EXPECT: after a timeout the checks below would read a download still in
    // progress.
    ASSERT_TRUE(waitFor([&] { return finished; }));

    EXPECT_TRUE(completed);
    EXPECT_EQ(status, QStringLiteral("TOPLAMKAYIT 35"));
    EXPECT_FALSE(child<QWidget>(form, "progressLayout")->isVisible());
    EXPECT_EQ(child<QLabel>(form, "ReadStok")->text(), QStringLiteral("7 Stok"));
    EXPECT_TRUE(child<QLabel>(form, "ReadCari")->isVisible());
    EXPECT_EQ(child<QLabel>(form, "progressText")->text(), QStringLiteral("%100"));
    // Every step shown says it has ended, the last ones too.
    for (const QLabel* label : form->findChildren<QLabel*>()) {
        if (label->isVisible()) {
            SCOPED_TRACE(label->objectName().toStdString());
            EXPECT_FALSE(label->text().contains(QStringLiteral("Okunuyor"))) << label->text().toStdString();
        }
    }
    EXPECT_EQ(child<QLabel>(form, "ReadEnvanter")->text(), QStringLiteral("Depo Envanteleri Okundu"));
    // The counts filled in do not widen the form past the main window.
    EXPECT_LE(form->width(), vl::client::kMainWindowSize.width());
    EXPECT_TRUE(shown<vl::client::TAskForm>([](vl::client::TAskForm* f) {
        return child<QLabel>(f, "mainLabel")->text() == QStringLiteral("Veri Güncelleme 0 sn. de Tamamlandı.");
    }));
    // The rows are counted in the local database as well, since the labels alone would not prove
    // that anything was stored.
    EXPECT_EQ(m_home.count(QStringLiteral("SELECT COUNT(*) FROM TBLCARI")), 5);
    form->close();
}

TEST_F(TdataUpFormTest, ClosingDuringTheDownloadCancelsItAndThenCloses)
{
    // The gate holds the server inside this call, so the download is certain to be unfinished when
    // the form is closed.
    m_fixture->closeGate(QStringLiteral("CreateKasalarStream"));
    QPointer<TdataUpForm> form = TdataUpForm::showForm(nullptr);
    child<QPushButton>(form, "Button3")->click();
    m_server.onClient([&] { m_fixture->waitUntilAtGate(); });
    form->close();
    // close() must only ask for the cancel: right after it the form still exists and its worker is
    // still running.
    EXPECT_TRUE(form && form->isRunning());
    // The form deletes itself once the worker has stopped, which turns the QPointer null. The gate
    // is still closed at this point, so cancelling must not depend on the server's answer.
    ASSERT_TRUE(waitFor([&] { return form.isNull(); }));
    m_fixture->openGate();
    EXPECT_TRUE(shown<vl::client::TAskForm>([](vl::client::TAskForm* f) {
        return child<QLabel>(f, "mainLabel")
            ->text()
            .startsWith(QStringLiteral("Veri güncelleme Kasalar Okunuyor adımında iptal edildi"));
    }));
    // The fallback text comes back, so the cancelled download left no YENIKAYIT setting behind.
    EXPECT_EQ(m_home.dm().ReadSetting(QStringLiteral("YENIKAYIT"), QStringLiteral("<none>")), QStringLiteral("<none>"));
}

TEST_F(TdataUpFormTest, ABadPortOrNoLocalDatabaseStartsNothing)
{
    TdataUpForm* form = TdataUpForm::showForm(nullptr);
    // The edit field accepts the letter, so the check has to come at the click, which shows the
    // message and starts no worker.
    child<QLineEdit>(form, "ipPort")->setText(QStringLiteral("14x3"));
    child<QPushButton>(form, "Button3")->click();
    EXPECT_FALSE(form->isRunning());
    EXPECT_TRUE(shown<vl::client::TAskForm>([](vl::client::TAskForm* f) {
        return child<QLabel>(f, "mainLabel")->text() == QStringLiteral("Port: \"14x3\" geçerli bir tam sayı değil");
    }));

    // A valid port again, so that the second click gets past the port check and reaches the one
    // for the database file.
    child<QLineEdit>(form, "ipPort")->setText(QString::number(m_server.port()));
    // Disconnecting comes first because an open database file cannot be deleted on Windows.
    m_home.dm().disconnect();
    QFile::remove(m_home.dm().databasePath());
    child<QPushButton>(form, "Button3")->click();
    EXPECT_FALSE(form->isRunning());
    EXPECT_TRUE(shown<vl::client::TAskForm>([](vl::client::TAskForm* f) {
        // The dialog shows the message's CR and CR LF line breaks as new lines.
        return child<QLabel>(f, "mainLabel")
            ->text()
            .endsWith(QStringLiteral("\nData Dosyası Bulunamadı\nÖnce Database Oluşturmanız Lazım"));
    }));
    // Covers both clicks: the server received no call from either of them.
    EXPECT_TRUE(m_fixture->takeCalls().isEmpty());
}

} // namespace
