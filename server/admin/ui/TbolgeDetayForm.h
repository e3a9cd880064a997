#pragma once

// "Bölge Detayları": a new region's description and salesperson. The
// salespeople are read from the ERP when the dialog is made; until they
// arrive the drop-down says it is loading, and without them the dialog
// says why. "Tamam" without a salesperson adds nothing and says so.

#include "admin/ui/AdminContext.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;

namespace vl::server {

class TbolgeDetayForm : public QDialog {
    Q_OBJECT
public:
    TbolgeDetayForm(const AdminContext& context, QWidget* owner);

signals:
    // On "Tamam": the description, the salesperson's name as shown and key.
    void regionDetail(const QString& aciklama, const QString& personelAdi, qint32 personel);

private:
    void confirm();

    AdminContext m_context;
    QLineEdit* m_aciklama;
    QComboBox* m_plasiyer;
    QLabel* m_status;
};

// Opens the dialog over owner and returns it.
TbolgeDetayForm* AskRegionDetail(const AdminContext& context, QWidget* owner);

} // namespace vl::server
