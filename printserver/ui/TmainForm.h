#pragma once

// The print server's window and tray icon ("VELMORA Print Server"). Where
// the desktop has a tray the program sits there (a double click on the icon
// shows the window; minimising sends it back); elsewhere the window is shown
// with the same menu in its menu bar. Menu: "Ayarlar", "Dizaynlar" >
// "Etiket Dizayn" / "Depo Hareket Dizayn" / "Fatura Dizayn" / "Test Etiket",
// the web address, "Çıkış". Closing the window ends the program. Not used
// headless.

#include <QMainWindow>

class QMenu;
class QSystemTrayIcon;

namespace vl::print {

class PrintServer;

class TmainForm : public QMainWindow {
    Q_OBJECT
public:
    static const QString kWebAddress;

    // server must outlive the form.
    explicit TmainForm(PrintServer& server, QWidget* parent = nullptr);

    // Puts the program in the tray where there is one, otherwise shows the window.
    void present();

    // The shared handlers of the menu entries, by their tags.
    void OnMenu(int tag);
    void DizaynClick(int tag);

signals:
    void exitRequested();

protected:
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void aeMinimize();
    void tiDblClick();
    void webLink1Click();
    void fillMenu(QMenu* menu);

    PrintServer& m_server;
    // The tray's menu (object name "PopupMenu1").
    QMenu* m_popupMenu1;
    QSystemTrayIcon* m_ti;
};

} // namespace vl::print
