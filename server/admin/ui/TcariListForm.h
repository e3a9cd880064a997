#pragma once

// "Cari Kartlar Listesi": the ERP's customers less those already on the
// region's weekday, to tick. The list is read when the dialog opens; the
// dialog says it is loading meanwhile and stays usable. A search field
// filters the rows as it is typed (Enter there does nothing); "Hepsini Seç"
// / "Hepsini Kaldır" act on the rows the filter shows. "Tamam" hands the
// ticked customers on in list order. No button is pressed by Enter.

#include "admin/CustomerPickerLogic.h"
#include "admin/ui/AdminContext.h"

#include <QDialog>

class QLabel;
class QSortFilterProxyModel;

namespace vl::server {

class TcariListForm : public QDialog {
    Q_OBJECT
public:
    TcariListForm(const AdminContext& context, QList<qint32> FExtID, QWidget* owner);

    CustomerPickerLogic& logic() { return m_logic; }

signals:
    // The ticked customers in list order (their keys are FSel).
    void cardsSelected(const QList<vl::server::SelectedCard>& cards);

private:
    void tickShown(bool ticked);

    CustomerPickerLogic m_logic;
    QSortFilterProxyModel* m_filter;
    QLabel* m_status;
};

// Opens the picker over owner and returns it.
TcariListForm* SelectCustomerCards(const AdminContext& context, const QList<qint32>& FExtID, QWidget* owner);

} // namespace vl::server
