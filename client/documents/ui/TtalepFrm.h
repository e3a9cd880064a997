#pragma once

// "Talep Formu", the stock request form: the count form with the
// salesperson's name (read-only, "Plasiyer") in place of the count's name,
// "Ekle" opening the basket lists, and "Satışlar" opening the sales
// proposal, whose chosen quantities join the request. Opened new, or with a
// stored request's ID to edit or view (StockFormRequest); closes with OK
// when it stored the request, cancel otherwise, and deletes itself. GUI
// thread only; reads vlDM().

#include "client/documents/ui/TsayimFrm.h"

namespace vl::client {

class TtalepFrm : public TsayimFrm {
    Q_OBJECT

public:
    TtalepFrm(const ScreenRegistry& registry, const StockFormRequest& opening, QWidget* parent = nullptr);

protected:
    void FormShow() override;

private:
    void OnSatislar();

    QToolButton* m_satislarBtn;
};

} // namespace vl::client
