#pragma once

// The stock request form without its widgets: the goods a van salesperson
// asks the warehouse for, as count lines; FToplam, the request with the
// positive stock balances of the salesperson's warehouse, checked against
// the vehicle's capacity (a warning while entering when the request alone
// exceeds it, a refusal at save when FToplam does, unless the salesperson
// may request more); stored as a header in TBLTALEPBASLIK and lines in
// TBLTALEPDETAY (an edited request under a new ID), in one transaction with
// the removal of the edited version. Threads and errors as SayimLogic.

#include "client/documents/SayimLogic.h"

namespace vl::client {

class TalepLogic : public SayimLogic {
public:
    using SayimLogic::SayimLogic;

    // The stored request to load (edit and view).
    int KartNo = 0;

    QString caption() const override;
    // The count's set-up, the salesperson's name in the name field, then
    // the stored request in edit and view mode.
    void FormShow() override;
    void TotalChanged(double Total) override;
    // Refuses above capacity, else stores and closes.
    void OnSave() override;
    StokListOptions listOptions() const override;

    // The proposal's chosen quantities: every entry with a unit is added.
    void AddProposal(const QList<TSiparisObject>& chosen);

    double FToplam() const { return m_toplam; }

private:
    void TalepOku();
    // The warehouse's stock: the sum of its stocks' positive balances.
    double depotStock();

    double m_toplam = 0;
};

} // namespace vl::client
