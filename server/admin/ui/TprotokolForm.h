#pragma once

// "Protokoller": the protocols on the left (appended in the list), and the
// selected protocol's customer rules, stock rules and campaigns in three
// tabs, every change stored at once; "Protokol Sil" deletes a protocol with
// all its rows. The campaigns' stock columns search the ERP's stock cards,
// read through the adapter thread when the window opens (the window says
// it is loading, or why the list is unavailable). Created by
// ShowProtocols, window-modal, deleted on close.

#include "admin/ui/AdminContext.h"

#include <QDialog>

#include <memory>

class QLabel;
class QTableView;
class QTabWidget;

namespace vl::server {

class ProtocolEditorLogic;
class StoreTableModel;

class TprotokolForm : public QDialog {
    Q_OBJECT
public:
    TprotokolForm(const AdminContext& context, QWidget* owner);
    ~TprotokolForm() override;

private:
    QWidget* gridPage(StoreTableModel& model, const char* name, bool canDelete, QTableView** view = nullptr);
    void deleteProtocol();
    void showSelection();
    int protocolListWidth() const;
    void report(const QString& message);

    AdminContext m_context;
    std::unique_ptr<ProtocolEditorLogic> m_logic;
    QTableView* m_protocols = nullptr;
    QTabWidget* m_tabs;
    QLabel* m_status;
};

// Opens the protocol editor over owner and returns it.
TprotokolForm* ShowProtocols(const AdminContext& context, QWidget* owner);

} // namespace vl::server
