#pragma once

// The actions of the two database menus: the administrator's menu
// (TadminForm) and the salesperson's database form (TveriTabaniForm). Each
// action asks and reports through the window's ShellUi and returns at once;
// the work runs in the answer's callback. QtCore only; GUI thread.
//
// Creating or restoring the database destroys what has not been sent: the
// database form refuses while anything unsent remains, and the
// administrator's menu asks a second time, naming what would be lost.

#include "client/shell/DbMaintenance.h"

#include <QString>

#include <functional>

namespace vl::client {

class PrintDesignRefresh;
class ShellUi;
class TvlDM;

class DatabaseMenuLogic {
public:
    enum class Menu { Admin, VeriTabani };

    DatabaseMenuLogic(Menu menu, TvlDM& dm, ShellUi& ui, QString downloadsFolder);

    // "Database Oluştur"
    void createDatabase();
    // "Veri Guncelle"
    void download();
    // "Veri Yedekle"
    void backup();
    // "Yedekten Geri Al"
    void restore();
    // "Ayarlar" and "Kullanıcılar Listesi" of the administrator's menu.
    void openSettings();
    void openUsers();
    // "Dizayn Güncelle" and "Etiket Dizayn Güncelle" of the database form:
    // on a worker; once it is over, a failure, or what was read ("<n> Dizayn
    // Okundu", "Etiket Dizaynlar Okundu") when the server was called.
    void refreshLayouts();
    void refreshLabelTemplates();

    DbMaintenance& maintenance() { return m_maintenance; }

private:
    static QString overwriteQuestion(const QString& path, const char* what);
    QString missingDatabaseText() const;

    // Runs proceed when nothing unsent would be lost, or after the
    // administrator's second yes; the database form refuses.
    void guardUnsent(std::function<void()> proceed);
    void recreate(bool existed);
    void copyToBackup(bool backupExisted);
    void copyFromBackup();
    // The signed-in salesperson's row again, after a download replaced it.
    void reloadSalesperson();
    // doneText runs on the worker after a refresh that called the server.
    void refreshOnWorker(bool (PrintDesignRefresh::*refresh)(), std::function<QString()> doneText);
    // Runs work, showing a failure of the file or the database.
    template <typename Work>
    bool attempt(Work work);

    Menu m_menu;
    TvlDM& m_dm;
    ShellUi& m_ui;
    DbMaintenance m_maintenance;
};

} // namespace vl::client
