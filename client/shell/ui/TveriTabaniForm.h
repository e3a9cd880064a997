#pragma once

// The salesperson's database form "Veri Tabanı" (opened from the reports
// menu): create the database, download master data, back up and restore,
// refresh the print layouts and the label templates. Creating, restoring
// and downloading are refused while unsent items remain. GUI thread only;
// uses the program's data module (vlDM()) and the public Downloads folder.

#include "client/shell/ui/DatabaseMenuForm.h"

namespace vl::client {

class TveriTabaniForm : public DatabaseMenuForm {
    Q_OBJECT

public:
    // registry must outlive the form.
    explicit TveriTabaniForm(const ScreenRegistry& registry, QWidget* parent = nullptr);

private:
    QPushButton* layoutButton;
    QPushButton* labelButton;
};

} // namespace vl::client
