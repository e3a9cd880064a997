#pragma once

// The server's window and tray icon. Where the desktop has a tray the
// program sits there (the window is shown by a double click on the icon and
// goes back to the tray when minimised); elsewhere the window is shown.
// Its menu: "Ayarlar", "Tanımlar" > "Bölgeler" / "Protokoller", "Çıkış".
// "Ayarlar", "Bölgeler" and "Protokoller" open the administration windows
// over this one. Closing the window or "Çıkış" ends the program. Not used
// headless.

#include "admin/ui/AdminContext.h"

#include <QMainWindow>

class QMenu;
class QSystemTrayIcon;

namespace vl::server {

class AdapterHost;
class Notifier;

class TmainForm : public QMainWindow {
    Q_OBJECT
public:
    // programDir holds VELMORA.DAT and VELMORA.DB; adapter is the running
    // ERP adapter, null without one. notifier and adapter must outlive the form.
    TmainForm(Notifier& notifier, const QString& programDir, AdapterHost* adapter, QWidget* parent = nullptr);

    // Puts the program in the tray where there is one, otherwise shows the
    // window; called once start-up is done.
    void present();

signals:
    void exitRequested();

protected:
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void toTray();

    AdminContext m_admin;
    // The tray's menu and icon (object names "tipm" and "ti").
    QMenu* m_tipm;
    QSystemTrayIcon* m_ti;
};

} // namespace vl::server
