#pragma once

// The administrator's menu "Velmora Yönetim": create the database, download
// master data, back up and restore the database file, settings, users.
// Escape closes it. GUI thread only; uses the program's data module (vlDM())
// and the public Downloads folder for the backup.

#include "client/shell/ui/DatabaseMenuForm.h"

namespace vl::client {

class TadminForm : public DatabaseMenuForm {
    Q_OBJECT

public:
    // registry must outlive the form.
    explicit TadminForm(const ScreenRegistry& registry, QWidget* parent = nullptr);

private:
    QPushButton* settingsButton;
    QPushButton* usersButton;
};

} // namespace vl::client
