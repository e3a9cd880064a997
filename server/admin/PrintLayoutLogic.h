#pragma once

// The print-layout editor's logic: the TBLPRINTER rows of one document type
// (FDizaynType) over its own store connection (FSetupDM), as a grid model
// (dzQ) whose ISLEM column offers the type's operation codes. New rows get
// the type, and every write sets it again; rows of other types are never
// shown or touched. PRNDATA keeps at most 128 characters. A code outside the
// type's list shows as the bare number and stays as stored.
//
// The constructor opens the store and throws AdapterError when it cannot.
// GUI thread.

#include "admin/ChoiceList.h"
#include "admin/StoreTableModel.h"
#include "store/TsqliteDM.h"

#include <memory>

namespace vl::server {

class PrintLayoutLogic {
public:
    static constexpr int kPrnDataLength = 128;

    PrintLayoutLogic(const QString& exeDir, qint32 dizaynType);

    qint32 FDizaynType() const { return m_type; }
    // The editor's caption for the type; empty for a type outside the table.
    QString windowCaption() const;
    StoreTableModel& dzQ() { return m_dzQ; }
    const std::shared_ptr<const ChoiceList>& operationCodes() const { return m_codes; }

    // Empties the drop-down's list and adds the type's codes in drop-down order.
    void FillOperationCodes();
    void AddOperationItem(const QString& caption, qint32 code);

private:
    qint32 m_type;
    TsqliteDM m_FSetupDM;
    StoreTableModel m_dzQ;
    QVector<Choice> m_items;
    std::shared_ptr<const ChoiceList> m_codes;
};

} // namespace vl::server
