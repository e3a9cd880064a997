#pragma once

// "Cari Kart Bilgileri": the read-only card of one customer (codes, names,
// balance with the risk limit, phone, special codes, discounts, payment
// days, address). "Kapat" closes it. A database error is shown by the data
// module and leaves the fields empty. Deletes itself when closed. GUI
// thread only; reads vlDM().

#include <QDialog>

namespace vl::client {

class TcariBilgiForm : public QDialog {
    Q_OBJECT

public:
    TcariBilgiForm(int kartNo, QWidget* parent = nullptr);
};

} // namespace vl::client
