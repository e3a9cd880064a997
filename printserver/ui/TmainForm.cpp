/*
 * Keeps either the window or the tray icon in view and routes the menu entries to the settings
 * dialog, the designers and the test label. The constructor builds both without showing either, so
 * present() must follow; it picks the tray when the desktop has one. From then on aeMinimize() and
 * tiDblClick() swap the two, and changeEvent() turns an ordinary minimise into the same swap.
 * Leaving goes through closeEvent(), which emits exitRequested().
 */
#include "TmainForm.h"

#include "PrintServer.h"
#include "TayarlarFrm.h"

#include "core/ServerLog.h"
#include "program/TrayIcon.h"
#include "settings/IniFile.h"

#include <QCloseEvent>
#include <QDesktopServices>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QSystemTrayIcon>
#include <QUrl>
#include <QVBoxLayout>

namespace vl::print {

const QString TmainForm::kWebAddress = QStringLiteral("https://www.velmora.com.tr");

namespace {

const QString kTitle = QStringLiteral("VELMORA Print Server");

} // namespace

TmainForm::TmainForm(PrintServer& server, QWidget* parent)
    : QMainWindow(parent,
                  Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
                      | Qt::WindowCloseButtonHint)
    , m_server(server)
    , m_popupMenu1(new QMenu(this))
    , m_ti(new QSystemTrayIcon(this))
{
    setObjectName(QStringLiteral("mainForm"));
    setWindowTitle(kTitle);
    setWindowIcon(trayIcon(QLatin1Char('P')));

    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);
    auto* label1 = new QLabel(QStringLiteral("VELMORA - Yazıcı Server"), central);
    label1->setObjectName(QStringLiteral("Label1"));
    QFont font = label1->font();
    font.setPointSize(24);
    font.setBold(true);
    label1->setFont(font);
    label1->setAlignment(Qt::AlignCenter);
    label1->setMargin(24);
    auto* label2 = new QLabel(QStringLiteral("<a href=\"%1\">%1</a>").arg(kWebAddress), central);
    label2->setObjectName(QStringLiteral("Label2"));
    label2->setAlignment(Qt::AlignCenter);
    // QLabel emits linkActivated only while its own opening of external links is off, which is the
    // default.
    label2->setTextInteractionFlags(Qt::LinksAccessibleByMouse);
    connect(label2, &QLabel::linkActivated, this, [this] { webLink1Click(); });
    layout->addWidget(label1);
    layout->addWidget(label2);
    setCentralWidget(central);

    m_popupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    fillMenu(m_popupMenu1);
    m_ti->setIcon(trayIcon(QLatin1Char('P')));
    m_ti->setToolTip(kTitle + QLatin1Char('\n') + kWebAddress);
    // The tray icon does not take ownership of the menu; the form, as its parent, deletes it.
    m_ti->setContextMenu(m_popupMenu1);
    connect(m_ti, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason reason) {
        if (reason == QSystemTrayIcon::DoubleClick)
            tiDblClick();
    });
}

// Runs once for the tray menu and again for the menu bar when there is no tray, giving each its
// own actions on shared handlers. The tags must match the cases in OnMenu() and DizaynClick().
void TmainForm::fillMenu(QMenu* menu)
{
    menu->addAction(QStringLiteral("Ayarlar"), this, [this] { OnMenu(0); });
    menu->addSeparator();
    QMenu* dizaynlar = menu->addMenu(QStringLiteral("Dizaynlar"));
    dizaynlar->addAction(QStringLiteral("Etiket Dizayn"), this, [this] { DizaynClick(0); });
    dizaynlar->addAction(QStringLiteral("Depo Hareket Dizayn"), this, [this] { DizaynClick(1); });
    dizaynlar->addAction(QStringLiteral("Fatura Dizayn"), this, [this] { DizaynClick(2); });
    dizaynlar->addSeparator();
    dizaynlar->addAction(QStringLiteral("Test Etiket"), this, [this] { DizaynClick(3); });
    menu->addSeparator();
    menu->addAction(kWebAddress, this, [this] { webLink1Click(); });
    menu->addSeparator();
    menu->addAction(QStringLiteral("Çıkış"), this, [this] { OnMenu(1); });
}

void TmainForm::present()
{
    // The size is fitted to the contents first, then fixed at that value.
    adjustSize();
    setFixedSize(size());
    if (QSystemTrayIcon::isSystemTrayAvailable()) {
        aeMinimize();
        return;
    }
    // Without a tray the window is the only way in, so it carries the menu.
    QMenu* menu = menuBar()->addMenu(QStringLiteral("Menü"));
    fillMenu(menu);
    show();
}

void TmainForm::aeMinimize()
{
    hide();
    // The icon must be visible before showMessage(), which does nothing for a hidden one.
    m_ti->show();
    m_ti->showMessage(kTitle, QStringLiteral("VELMORA Print Server Çalışıyor ...\n") + kWebAddress);
}

void TmainForm::tiDblClick()
{
    // showNormal() also clears the minimised state left from changeEvent(), so the state change it
    // causes does not send the window back to the tray.
    m_ti->hide();
    showNormal();
    raise();
    activateWindow();
}

void TmainForm::webLink1Click()
{
    QDesktopServices::openUrl(QUrl(kWebAddress));
}

void TmainForm::OnMenu(int tag)
{
    if (tag == 0)
        ShowSettingsDialog(m_server.dm(), this);
    else if (tag == 1)
        close();
}

void TmainForm::DizaynClick(int tag)
{
    TDM& dm = m_server.dm();
    try {
        switch (tag) {
        case 0: dm.EtiketDizayn(); break;
        case 1: dm.DepoHareketDizayn(); break;
        case 2: dm.FaturaDizayn(); break;
        case 3: m_server.handler().testEtiket(); break;
        default: break;
        }
    } catch (const IniError& e) {
        // Unreadable settings end up in the log and the program goes on; other exceptions pass
        // through.
        dm.log().error(QStringLiteral("The settings cannot be read: %1").arg(e.message()));
    }
}

void TmainForm::changeEvent(QEvent* event)
{
    QMainWindow::changeEvent(event);
    // Restoring raises the same event, hence the isMinimized() test. Without a tray the window
    // minimises normally, as hiding it would leave no way back.
    if (event->type() == QEvent::WindowStateChange && isMinimized() && QSystemTrayIcon::isSystemTrayAvailable())
        aeMinimize();
}

void TmainForm::closeEvent(QCloseEvent* event)
{
    event->accept();
    emit exitRequested();
}

} // namespace vl::print
