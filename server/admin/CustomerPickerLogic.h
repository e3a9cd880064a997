#pragma once

// The customer picker's logic: the ERP's customers less those already on
// the region's weekday (FExtID), ticked by the administrator; the keys of
// the ticked rows in list order (FSel) are what the picker gives back.
// GUI thread.

#include "admin/ErpRowsModel.h"

#include <QList>
#include <QString>

namespace vl::server {

// A ticked customer, with the code and name the picker showed, so one that
// cannot be stored is named as the administrator saw it.
struct SelectedCard {
    qint32 KARTNO = 0;
    QString name;
};

class CustomerPickerLogic {
public:
    explicit CustomerPickerLogic(QList<qint32> FExtID);

    const QList<qint32>& FExtID() const { return m_FExtID; }
    ErpRowsModel& model() { return m_model; }
    // The customers of SelectCariSQL; any of FExtID among them is left out
    // here too, whatever the adapter's text did with the list.
    void setCustomers(QueryRows rows);
    // Fills FSel with the KARTNO of the ticked rows in list order and returns
    // those rows.
    QList<SelectedCard> CollectSelectedCards();
    const QList<qint32>& FSel() const { return m_FSel; }

private:
    QList<qint32> m_FExtID;
    QList<qint32> m_FSel;
    ErpRowsModel m_model;
};

} // namespace vl::server
