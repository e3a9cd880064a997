#pragma once

// The settings window "Ayarlar": the server's port and the ERP connection
// (seven keys of VELMORA.DAT) and the print-layout editor of each document
// type. "Kaydet" writes the keys and closes, or, when the next start would
// refuse a value, says why and stays open without writing; "İptal" closes
// without writing. Created by ShowSettingsDialog, window-modal, deleted on close.

#include "admin/SettingsLogic.h"
#include "admin/ui/AdminContext.h"

#include <QDialog>

class QLineEdit;
class QTabWidget;

namespace vl::server {

class TayarlarFrm : public QDialog {
    Q_OBJECT
public:
    TayarlarFrm(const AdminContext& context, QWidget* owner);

private:
    void load();
    void save();
    QLineEdit* field(const QString& name);

    AdminContext m_context;
    SettingsLogic m_logic;
    QTabWidget* m_tabs;
};

// Opens the settings window over owner and returns it.
TayarlarFrm* ShowSettingsDialog(const AdminContext& context, QWidget* owner);

} // namespace vl::server
