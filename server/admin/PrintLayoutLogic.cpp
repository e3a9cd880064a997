/*
 * Sets up the grid that edits one document type's print items. The constructor opens the store,
 * builds the grid on it, fills the ISLEM drop-down and then fixes PRNTYPE to the type. The
 * connection is declared before the grid, so it is constructed first and destroyed last.
 */
#include "admin/PrintLayoutLogic.h"

#include "admin/PrintLayoutCodes.h"

namespace vl::server {

namespace {

QVector<StoreColumn> layoutColumns()
{
    StoreColumn islem{QStringLiteral("ISLEM"), QStringLiteral("İşlem"), StoreColumnKind::Choice};
    // Without a code a device would read the item as code 0, the page's line count.
    islem.required = true;
    StoreColumn prnData{QStringLiteral("PRNDATA"), QStringLiteral("Değer")};
    prnData.maxLength = PrintLayoutLogic::kPrnDataLength;
    return {islem, prnData};
}

} // namespace

PrintLayoutLogic::PrintLayoutLogic(const QString& exeDir, qint32 dizaynType)
    : m_type(dizaynType)
    , m_FSetupDM(TsqliteDM::storeFile(exeDir))
    , m_dzQ(m_FSetupDM, QStringLiteral("TBLPRINTER"), layoutColumns())
{
    FillOperationCodes();
    m_dzQ.setFixedValues({{QStringLiteral("PRNTYPE"), m_type}});
}

QString PrintLayoutLogic::windowCaption() const
{
    const PrintDocumentType* type = PrintLayoutCodes::documentType(m_type);
    return type ? type->windowCaption : QString();
}

void PrintLayoutLogic::FillOperationCodes()
{
    // Emptied first so that a repeated call does not double the items. AddOperationItem only
    // collects into m_items; the grid gets the list through setChoices below.
    m_items.clear();
    for (const OperationCode& c : PrintLayoutCodes::codesForType(m_type))
        AddOperationItem(c.caption, c.code);
    m_codes = std::make_shared<const ChoiceList>(m_items);
    m_dzQ.setChoices(QStringLiteral("ISLEM"), m_codes);
}

void PrintLayoutLogic::AddOperationItem(const QString& caption, qint32 code)
{
    m_items.append({code, caption, {}});
}

} // namespace vl::server
