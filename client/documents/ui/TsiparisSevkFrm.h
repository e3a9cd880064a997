#pragma once

// "Sipariş Sevk", the order dispatch form: the count form with the order's
// number and customer (read-only, "Sipariş") in the name field and two tabs,
// "Sipariş" with the order's open lines (what each still expects) and "Sevk"
// with the count panel, where the goods handed over are scanned against the
// order. "Sakla" stores what was dispatched and closes with OK; the form
// deletes itself when closed. Always opened for a new dispatch of order
// siparisID. GUI thread only; reads vlDM().

#include "client/documents/ui/TsayimFrm.h"

class QListWidget;
class QTabWidget;

namespace vl::client {

class SiparisSevkLogic;

class TsiparisSevkFrm : public TsayimFrm {
    Q_OBJECT

public:
    TsiparisSevkFrm(const ScreenRegistry& registry, int siparisID, QWidget* parent = nullptr);

protected:
    void FormShow() override;
    void showState() override;

private:
    SiparisSevkLogic& sevkLogic();

    QTabWidget* m_tabs;
    QListWidget* m_siparisLB;
};

} // namespace vl::client
