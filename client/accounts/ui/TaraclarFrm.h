#pragma once

// "Araçlar": the tools menu with the torch ("El Feneri") and the location
// view ("Neredeyim"). Closing it leaves Accepted. Deletes itself when
// closed. GUI thread only.

#include <QDialog>

namespace vl::client {

class TaraclarFrm : public QDialog {
    Q_OBJECT

public:
    explicit TaraclarFrm(QWidget* parent = nullptr);

    void reject() override;
};

} // namespace vl::client
