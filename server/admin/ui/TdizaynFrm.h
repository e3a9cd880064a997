#pragma once

// The print-layout editor of one document type: the type's items in a
// grid ("İşlem" as a drop-down of the type's codes, "Değer" the item
// text), every change stored at once, and "Kapat". Created by
// ShowPrintDesign, window-modal over its owner, deleted on close.

#include "admin/ui/AdminContext.h"

#include <QDialog>

#include <memory>

namespace vl::server {

class PrintLayoutLogic;

class TdizaynFrm : public QDialog {
    Q_OBJECT
public:
    TdizaynFrm(const AdminContext& context, qint32 dizaynType, QWidget* owner);
    ~TdizaynFrm() override;

private:
    std::unique_ptr<PrintLayoutLogic> m_logic;
};

// Opens the editor for the type over owner and returns it.
TdizaynFrm* ShowPrintDesign(const AdminContext& context, qint32 dizaynType, QWidget* owner);

} // namespace vl::server
