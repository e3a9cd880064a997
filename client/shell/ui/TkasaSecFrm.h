#pragma once

// "Kasa Seç": the cash boxes of the device (TBLKASALAR) by name. GUI thread
// only; reads the program's data module (vlDM()); a database error is shown
// by it and leaves the list empty.

#include "client/shell/ui/ListPickerForm.h"

namespace vl::client {

class TkasaSecFrm : public ListPickerForm {
    Q_OBJECT

public:
    explicit TkasaSecFrm(QWidget* parent = nullptr);

    // The chosen cash box's KARTNO; -1 until a choice.
    int KasaKartNo() const { return chosenKey(); }
};

} // namespace vl::client
