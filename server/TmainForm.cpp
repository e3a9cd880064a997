/*
 * Moves the server's window between the desktop and the tray. The constructor builds the label,
 * menu and icon but shows nothing; present then picks the tray or the plain window. toTray hides
 * the window and shows the icon, and a double click on the icon does the reverse. Leaving by the
 * menu or by the window frame ends in closeEvent, which emits exitRequested and leaves the rest to
 * whoever is connected.
 */
#include "TmainForm.h"

#include "Notifier.h"
#include "admin/ui/TayarlarFrm.h"
#include "admin/ui/TbolgelerFrm.h"
#include "admin/ui/TprotokolForm.h"
#include "program/TrayIcon.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QSystemTrayIcon>

namespace vl::server {

namespace {

const QString kTitle = QStringLiteral("VELMORA Server");

// The tray's popup menu and, without a tray, the window's menu bar.
template <class Menu>
void fillMenu(Menu* menu, TmainForm* form, const AdminContext& admin)
{
    // The lambda copies admin although it is a reference parameter, so the action holds its own
    // context; form as the receiver ends the connection when the window is destroyed.
    menu->addAction(QStringLiteral("Ayarlar"), form, [=] { ShowSettingsDialog(admin, form); });
    QMenu* tanimlar = menu->addMenu(QStringLiteral("Tanımlar"));
    tanimlar->addAction(QStringLiteral("Bölgeler"), form, [=] { ShowRegions(admin, form); });
    tanimlar->addAction(QStringLiteral("Protokoller"), form, [=] { ShowProtocols(admin, form); });
    menu->addSeparator();
    menu->addAction(QStringLiteral("Çıkış"), form, &TmainForm::close);
}

} // namespace

TmainForm::TmainForm(Notifier& notifier, const QString& programDir, AdapterHost* adapter, QWidget* parent)
    : QMainWindow(parent)
    , m_admin{programDir, adapter, &notifier}
    , m_tipm(new QMenu(this))
    , m_ti(new QSystemTrayIcon(this))
{
    setObjectName(QStringLiteral("mainForm"));
    setWindowTitle(QStringLiteral("RQV Server"));
    setWindowIcon(trayIcon(QLatin1Char('V')));

    auto* label1 = new QLabel(QStringLiteral("VELMORA - Server"), this);
    label1->setObjectName(QStringLiteral("Label1"));
    QFont font = label1->font();
    font.setPointSize(24);
    font.setBold(true);
    label1->setFont(font);
    label1->setAlignment(Qt::AlignCenter);
    label1->setMargin(24);
    setCentralWidget(label1);

    m_tipm->setObjectName(QStringLiteral("tipm"));
    fillMenu(m_tipm, this, m_admin);
    m_ti->setObjectName(QStringLiteral("ti"));
    m_ti->setIcon(trayIcon(QLatin1Char('V')));
    m_ti->setToolTip(kTitle);
    // The icon does not take ownership of the menu; both are children of the window and are
    // deleted with it.
    m_ti->setContextMenu(m_tipm);
    connect(m_ti, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason reason) {
        if (reason != QSystemTrayIcon::DoubleClick)
            return;
        m_ti->hide();
        // The window may have been minimised when it was hidden; showNormal clears that state, so
        // changeEvent does not send it straight back to the tray.
        showNormal();
        raise();
        activateWindow();
    });
}

void TmainForm::present()
{
    adjustSize();
    setFixedSize(size());
    if (QSystemTrayIcon::isSystemTrayAvailable()) {
        toTray();
        return;
    }
    // Without a tray the window is the only way in, so it carries the menu.
    fillMenu(menuBar(), this, m_admin);
    show();
}

void TmainForm::toTray()
{
    hide();
    m_ti->show();
    m_ti->showMessage(kTitle, QStringLiteral("VELMORA Server Çalışıyor ..."));
}

void TmainForm::changeEvent(QEvent* event)
{
    QMainWindow::changeEvent(event);
    // The event also comes when the window is restored or maximised, hence isMinimized. Without a
    // tray the window stays minimised, as hiding it would leave no way back.
    if (event->type() == QEvent::WindowStateChange && isMinimized() && QSystemTrayIcon::isSystemTrayAvailable())
        toTray();
}

void TmainForm::closeEvent(QCloseEvent* event)
{
    // close() delivers this event to a hidden window too, so "Çıkış" works from the tray.
    event->accept();
    emit exitRequested();
}

} // namespace vl::server
