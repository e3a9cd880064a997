#pragma once

// The frame the cheque, note and card dialogs share: a header band, the
// fields in a touch scroll area, and "Kaydet" / "İptal" with the keyboard
// key. "Kaydet" closes with OK only when refusal() is empty, otherwise it
// shows the refusal in a "Hata" box and the dialog stays open. The dialog
// deletes itself when closed; the caller connects accepted() and reads the
// fields there. GUI thread only.

#include <QDate>
#include <QDialog>

class QDateEdit;
class QFormLayout;
class QLineEdit;

namespace vl::client {

class PaymentDialog : public QDialog {
    Q_OBJECT

public:
    PaymentDialog(const QString& caption, const QString& header, QWidget* parent);

protected:
    // Empty when the fields may be stored; by default the amount check.
    virtual QString refusal() const;

    QLineEdit* addText(const char* name, const QString& label, const QString& initial = {});
    // Shows today (vl::Clock).
    QDateEdit* addDate(const char* name, const QString& label);
    void addRow(const QString& label, QWidget* field);
    // The amount field "Tutarı", empty; added last by each dialog.
    QLineEdit* addAmount();
    QLineEdit* amount() const { return m_tutari; }

    static QDateTime dateTimeOf(const QDateEdit* edit);
    static void setDate(QDateEdit* edit, const QDateTime& value);

private:
    void kaydet();

    QFormLayout* m_fields;
    QLineEdit* m_tutari = nullptr;
};

} // namespace vl::client
