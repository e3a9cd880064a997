#pragma once

// The body both database menus share: a menu window over DatabaseMenuLogic
// with the buttons that create, download, back up and restore the database.
// Each menu adds its own buttons with addButton(). GUI thread only; uses the
// program's data module (vlDM()) and the public Downloads folder.

#include "client/shell/DatabaseMenuLogic.h"
#include "client/shell/ui/MenuLayout.h"
#include "client/shell/ui/WidgetShellUi.h"

#include <QDialog>

class QPushButton;

namespace vl::client {

class ScreenRegistry;

class DatabaseMenuForm : public QDialog {
    Q_OBJECT

protected:
    // registry must outlive the form.
    DatabaseMenuForm(DatabaseMenuLogic::Menu menu, const QString& title, const ScreenRegistry& registry,
                     QWidget* parent);

    // A further button of the menu that runs action when clicked.
    QPushButton* addButton(const QString& objectName, const QString& text, int icon,
                           void (DatabaseMenuLogic::*action)());

private:
    QPushButton* createButton;
    QPushButton* downloadButton;
    QPushButton* backupButton;
    QPushButton* restoreButton;

    WidgetShellUi m_ui;
    DatabaseMenuLogic m_logic;
    MenuLayout m_menu;
};

} // namespace vl::client
