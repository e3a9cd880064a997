#pragma once

// "Cari Seç": finds a customer by part of the name (at least 3 characters),
// or lists all of them, within the salesperson's region and route when the
// settings say so ("Tüm Liste" drops the route), each with its balance and
// the count of its documents on the device. "Seç" (or a double tap) takes
// the selected customer, emits OnOkClick (also with no customer selected,
// when the key stays as it was) and closes with Accepted; "İptal"
// and Escape (with no on-screen keyboard up) close with Rejected. "Ekle"
// (where new customers are allowed) stores a new customer through
// TyeniCariForm. Errors are shown in messages. Deletes itself when closed.
// GUI thread only; reads vlDM().

#include <QDialog>

#include <memory>

class QCheckBox;
class QPushButton;

namespace vl::client {

class CariSecLogic;
class SearchList;
struct TCariKart;

class TCariSecFrm : public QDialog {
    Q_OBJECT

public:
    explicit TCariSecFrm(QWidget* parent = nullptr);
    ~TCariSecFrm() override;

    // The chosen customer's key; -1 until a pick.
    int CariKartNo() const;
    // A customer was chosen (a new customer's key may be -1 as well).
    bool picked() const;

signals:
    void OnOkClick(int cariKartNo);

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void fill(const QString& text);
    void choose();
    void ekle();
    void InsertNewCustomer(const TCariKart& card);

    std::unique_ptr<CariSecLogic> m_logic;
    SearchList* m_search;
    QCheckBox* m_tumListeCB;
    QPushButton* m_sec;
    QPushButton* m_iptal;
    QPushButton* m_ekle;
};

} // namespace vl::client
