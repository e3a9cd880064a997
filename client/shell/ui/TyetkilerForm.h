#pragma once

// "Velmora Yetkiler": the salesperson's rights and working options; its
// button "Düğmeler" opens the button switches. GUI thread only; works on
// the program's settings file (vlDM()).

#include "client/shell/ui/SwitchListForm.h"

namespace vl::client {

class TyetkilerForm : public SwitchListForm {
    Q_OBJECT

public:
    explicit TyetkilerForm(QWidget* parent = nullptr);

private:
    QPushButton* dugmelerButton;
};

} // namespace vl::client
