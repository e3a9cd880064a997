#pragma once

// "Depo Hareket", the warehouse transfer form: the count form with the exit
// and entry warehouses (cikisDepo, girisDepo) in place of the name, without
// the stock picker, and with "Yazdır", which stores the transfer, prints it
// through the print dialog and then closes. Opened new, or with a stored
// transfer's key to edit or view (StockFormRequest); closes with OK when it
// stored the transfer, cancel otherwise, and deletes itself. GUI thread
// only; reads vlDM().

#include "client/documents/ui/TsayimFrm.h"

class QComboBox;

namespace vl::client {

class DepoHareketLogic;

class TdepoHareketFrm : public TsayimFrm {
    Q_OBJECT

public:
    TdepoHareketFrm(const ScreenRegistry& registry, const StockFormRequest& opening, QWidget* parent = nullptr);

protected:
    void FormShow() override;
    void readFields() override;

private:
    DepoHareketLogic& depoLogic();
    void SpeedButton4Click();

    QComboBox* m_cikisDepo;
    QComboBox* m_girisDepo;
    QToolButton* m_yazdirBtn;
};

} // namespace vl::client
