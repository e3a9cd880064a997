#pragma once

// The salesperson's database form "Veri Tabanı" (opened from the reports
// menu): create the database, download master data, back up and restore,
// refresh the print layouts and the label templates. Creating, restoring
// and downloading are refused while unsent items remain. GUI thread only;
// uses the program's data module (vlDM()) and the public Downloads folder.

#include "client/core/DatabaseMenuLogic.h"
#include "client/shell/WidgetShellUi.h"

#include <QDialog>

class QPushButton;

namespace vl::client {

class ScreenRegistry;

class TveriTabaniForm : public QDialog {
    Q_OBJECT

public:
    // registry must outlive the form.
    explicit TveriTabaniForm(const ScreenRegistry& registry, QWidget* parent = nullptr);

    QPushButton* createButton;
    QPushButton* downloadButton;
    QPushButton* backupButton;
    QPushButton* restoreButton;
    QPushButton* layoutButton;
    QPushButton* labelButton;

private:
    WidgetShellUi m_ui;
    DatabaseMenuLogic m_logic;
};

} // namespace vl::client
