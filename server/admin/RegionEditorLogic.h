#pragma once

// The region editor's logic over its own store connection (FBolgelerDM):
// the regions (bolgeQ, the description editable in place and saved at
// once), and the customers of the selected region on the selected weekday
// (cariQ, with an unstored tick ISSEL for the bulk commands). The weekday
// is offered only while there is a region, and goes back to Monday
// whenever a region is added or deleted. Every value reaches the store
// bound, never pasted into SQL text.
//
// The constructor opens the store; store errors are thrown as AdapterError
// by the commands and reported by the models' storeError. GUI thread.

#include "adapters/base/ErpConnection.h"
#include "admin/CustomerPickerLogic.h"
#include "admin/StoreTableModel.h"
#include "store/TsqliteDM.h"

#include <QList>
#include <QStringList>

namespace vl::server {

struct Weekday {
    qint32 gun;
    QString caption;
};

class RegionEditorLogic {
public:
    // In the drop-down's order: "Pazartesi" 1 ... "Cumartesi" 6, "Pazar" 0.
    static const QVector<Weekday>& weekdays();

    explicit RegionEditorLogic(const QString& exeDir);

    StoreTableModel& bolgeQ() { return m_bolgeQ; }
    StoreTableModel& cariQ() { return m_cariQ; }

    // The region the customer list follows; -1 for none.
    void selectRegion(int row);
    int selectedRegion() const { return m_region; }
    bool weekdayEnabled() const { return m_bolgeQ.rowCount() > 0; }
    qint32 weekday() const { return m_gun; }
    // Ignored while there is no region.
    void setWeekday(qint32 gun);

    // Adds a region and selects it; throws AdapterError.
    void addRegion(qint32 personel, const QString& personelAdi, const QString& aciklama);
    // Deletes the selected region with its customers on every weekday;
    // false when there is none. Throws AdapterError.
    bool deleteSelectedRegion();

    // The CARIID of the customers shown, in list order.
    QList<qint32> RegionCustomerIdList() const;
    // Puts the chosen customers, as ReadCariSQL read them back (rows), on
    // the selected region's weekday, each committed on its own; returns the
    // names of the chosen ones the read did not bring back, which are not
    // stored. Throws AdapterError, keeping those added before the error.
    QStringList addCustomers(const QList<SelectedCard>& chosen, const QueryRows& rows);
    // The Turkish message that names the customers addCustomers left out.
    static QString notStoredMessage(const QStringList& names);
    // Deletes the ticked customers; returns how many. Throws AdapterError.
    int deleteTickedCustomers();

private:
    // Enabled with Monday when there is a region; the customers follow.
    void setWeekdayState(int regionRow);
    void reloadCustomers();

    TsqliteDM m_FBolgelerDM;
    StoreTableModel m_bolgeQ;
    StoreTableModel m_cariQ;
    int m_region = -1;
    qint32 m_gun = 1;
};

} // namespace vl::server
