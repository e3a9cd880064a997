#pragma once

// "Velmora Düğmeler": the button switches of the menus and document screens.
// GUI thread only; works on the program's settings file (vlDM()).

#include "client/shell/ui/SwitchListForm.h"

namespace vl::client {

class TbuttonForm : public SwitchListForm {
    Q_OBJECT

public:
    explicit TbuttonForm(QWidget* parent = nullptr);
};

} // namespace vl::client
