#pragma once

// The order dispatch form without its widgets: the open lines of one order
// (view BEKLEYENSIPARIS, what each still expects: MIKTAR - SEVK) beside the
// scanned count lines, and the dispatched quantities stored in
// TBLSIPARISSEVK, from which the sender uploads the delivery. The count lines
// themselves are not stored.
//
// A stock's scanned quantity (all its scanned lines, each converted through
// its unit's CARPAN) is spread over that stock's order lines in list order,
// each taking up to what it still expects in its own unit; a scan beyond the
// sum of what they expect, or of a stock the order lacks, is refused with a
// message; removing a scanned line spreads the rest again. So each piece
// handed over is stored once. Threads and errors as SayimLogic.

#include "client/core/kinds/TSevkData.h"
#include "client/documents/SayimLogic.h"

namespace vl::client {

class SiparisSevkLogic : public SayimLogic {
public:
    // One open order line as the "Sipariş" tab lists it.
    struct OrderLine {
        TSevkData data;
        QString cinsi;
        // The order line's unit multiplier (1 when unknown).
        double carpan = 1;
    };

    using SayimLogic::SayimLogic;

    QString caption() const override;
    // The count's set-up, the order's name ("BELGENO - FIRMAADI") in the
    // name field, then the order's open lines.
    void FormShow() override;
    void LineRemoved(const TFaturaSatirObject& Line) override;
    bool CanSetQuantity(const TFaturaSatirObject& Line, double Quantity) override;
    // Stores every order line's dispatched quantity and closes.
    void OnSave() override;

    const QList<OrderLine>& orderLines() const { return m_order; }
    // "Sipariş: <ordered>, Sevk: <dispatched with this one>".
    QString orderBottomText(int index) const;
    // What the order line still expects after this dispatch.
    QString orderRightText(int index) const;

private:
    void LoadOrderLines();
    // Spreads the stock's scanned quantity, with Line at Quantity (or
    // without it when removed), over the order lines; false, changing
    // nothing, when the order cannot take it.
    bool allocate(const TFaturaSatirObject& Line, double Quantity, bool removed);

    QList<OrderLine> m_order;
};

} // namespace vl::client
