#pragma once

// "Depo Seç": the warehouses of the device (TBLDEPOLAR) by description.
// Escape hides the on-screen keyboard and never closes the picker. GUI
// thread only; reads the program's data module (vlDM()); a database error
// is shown by it and leaves the list empty.

#include "client/shell/ui/ListPickerForm.h"

namespace vl::client {

class TdepoSecFrm : public ListPickerForm {
    Q_OBJECT

public:
    explicit TdepoSecFrm(QWidget* parent = nullptr);

    // The chosen warehouse's KARTNO; -1 until a choice.
    int DepoKartNo() const { return chosenKey(); }

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

} // namespace vl::client
