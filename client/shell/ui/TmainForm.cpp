/*
 * Connects the menu buttons to MainMenuLogic by index: a click asks it which screen to open, the
 * registry opens that screen, and its closing is reported back before the buttons are refreshed.
 * The first show installs the receiver for the sender's status text, and done() removes it after
 * stopping the logic.
 */
#include "client/shell/ui/TmainForm.h"

#include "client/core/db/TvlDM.h"
#include "client/core/sending/SendStatus.h"
#include "client/core/ui/AskDialogs.h"
#include "client/shell/ui/MenuLayout.h"
#include "client/shell/ui/ScreenRegistry.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QThread>

namespace vl::client {

TmainForm::TmainForm(const ScreenRegistry& registry, QWidget* parent)
    : QDialog(parent)
    , m_registry(registry)
    , m_logic(vlDM(), registry.backgroundSending())
{
    setWindowTitle(QString::fromLatin1(MainMenuLogic::kTitle));
    MenuLayout menu(this, QString::fromLatin1(MainMenuLogic::kTitle), MenuLayout::Kind::ProgramMenu);
    Label1 = menu.header();
    Label1->setObjectName(QStringLiteral("Label1"));
    for (int i = 0; i < MainMenuLogic::kButtonCount; ++i) {
        const MainMenuLogic::Button& b = MainMenuLogic::buttons()[std::size_t(i)];
        buttons[std::size_t(i)] = menu.addButton(QString::fromLatin1(b.name), QString::fromUtf8(b.text), b.icon);
        connect(buttons[std::size_t(i)], &QPushButton::clicked, this, [this, i] { openScreen(i); });
    }
    resize(480, 800);
}

TmainForm::~TmainForm()
{
    // done() has already removed the receiver when the menu ended through it; a form destroyed
    // otherwise would leave the receiver with a pointer to the deleted Label1.
    if (!m_closing)
        setSendStatusReceiver({});
}

void TmainForm::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (m_shown)
        return;
    m_shown = true;
    QLabel* label = Label1;
    setSendStatusReceiver([label](const QString& text) {
        // A status can arrive on another thread, but widgets may be touched only on their own, so
        // the text is copied into a call queued for the label's thread.
        if (QThread::currentThread() == label->thread())
            label->setText(text);
        else
            QMetaObject::invokeMethod(
                label, [label, text] { label->setText(text); }, Qt::QueuedConnection);
    });
    runShowingSettingsError([this] { m_logic.show(); }, this);
    refreshButtons();
}

void TmainForm::refreshButtons()
{
    for (int i = 0; i < MainMenuLogic::kButtonCount; ++i)
        buttons[std::size_t(i)]->setEnabled(m_logic.isEnabled(i));
}

void TmainForm::openScreen(int index)
{
    const ShellScreen screen = m_logic.screenOpening(index);
    m_registry.open(screen, this, [this, index](int, const QVariantMap&) {
        m_logic.screenClosed(index);
        refreshButtons();
    });
}

void TmainForm::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Backspace || event->key() == Qt::Key_Back) {
        event->accept();
        reject();
        return;
    }
    QDialog::keyPressEvent(event);
}

void TmainForm::reject()
{
    // Only asks; the menu stays until the answer runs accept(). Closing the window comes here too,
    // because QDialog's close event calls reject().
    AskFor(
        QStringLiteral("Danışma"), QString::fromUtf8(MainMenuLogic::kLeaveQuestion), {},
        [this](TAskForm*) { accept(); }, this);
}

void TmainForm::done(int result)
{
    if (!m_closing) {
        m_closing = true;
        // The sender reports into the label; it must be quiet before the label goes.
        m_logic.close();
        setSendStatusReceiver({});
    }
    QDialog::done(result);
}

} // namespace vl::client
