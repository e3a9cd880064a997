#pragma once

// The administrator's menu "Velmora Yönetim": create the database, download
// master data, back up and restore the database file, settings, users.
// Escape closes it. GUI thread only; uses the program's data module (vlDM())
// and the public Downloads folder for the backup.

#include "client/core/DatabaseMenuLogic.h"
#include "client/shell/WidgetShellUi.h"

#include <QDialog>

class QPushButton;

namespace vl::client {

class ScreenRegistry;

class TadminForm : public QDialog {
    Q_OBJECT

public:
    // registry must outlive the form.
    explicit TadminForm(const ScreenRegistry& registry, QWidget* parent = nullptr);

    QPushButton* createButton;
    QPushButton* downloadButton;
    QPushButton* backupButton;
    QPushButton* restoreButton;
    QPushButton* settingsButton;
    QPushButton* usersButton;

private:
    WidgetShellUi m_ui;
    DatabaseMenuLogic m_logic;
};

} // namespace vl::client
