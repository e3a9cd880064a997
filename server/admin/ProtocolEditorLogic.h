#pragma once

// The protocol editor's logic over its own store connection (FProtokolDM):
// the protocols (protokolQ) and, for the selected one, its customer rules
// (prCariQ), stock rules (prStokQ) and campaigns (prKampanyaQ), every change
// written at once. New rules and campaigns belong to the selected protocol;
// a new protocol starts and ends today (the store's own default is the day
// its table was made). The campaigns' stock columns show the ERP's stock
// cards by name once setStockCards gives them; a key the ERP lacks shows
// an empty cell and stays as stored.
//
// The constructor opens the store and throws AdapterError when it cannot.
// GUI thread.

#include "admin/StoreTableModel.h"
#include "store/TsqliteDM.h"

namespace vl::server {

class ProtocolEditorLogic {
public:
    explicit ProtocolEditorLogic(const QString& exeDir);

    StoreTableModel& protokolQ() { return m_protokolQ; }
    StoreTableModel& prCariQ() { return m_prCariQ; }
    StoreTableModel& prStokQ() { return m_prStokQ; }
    StoreTableModel& prKampanyaQ() { return m_prKampanyaQ; }

    // The protocol the three lists follow; -1 for none.
    void selectProtocol(int row);
    int selectedProtocol() const { return m_protocol; }
    // Deletes the selected protocol with its rules and campaigns in one
    // transaction and selects the protocol now in its place; false when
    // there is none. Throws AdapterError.
    bool deleteSelectedProtocol();

    void setStockCards(std::shared_ptr<const ChoiceList> cards);

    // The rule tabs' attribute and operator drop-downs, in code order.
    void FillFieldAndOperandCodes();

private:
    TsqliteDM m_FProtokolDM;
    StoreTableModel m_protokolQ;
    StoreTableModel m_prCariQ;
    StoreTableModel m_prStokQ;
    StoreTableModel m_prKampanyaQ;
    int m_protocol = -1;
};

} // namespace vl::server
