#pragma once

// The customers of a small device for the picker, list and visit tests, in
// a real client database. Salesperson 7 owns region 1; salesperson 8
// region 2. The clock stands on Monday 2024-06-03.
//
//   KARTNO  code  name            region/day/route  balance  risk   notes
//   1       C1    Ali Market      1 / Mon / 1       250      1000   one sales invoice (visited)
//   2       C2    Bora Gıda       1 / Mon / 2       -40      0
//   3       C3    Can'ın Yeri     1 / Mon / 3       0        0
//   4       C4    Ali Kapalı      1 / Mon / 4       0        0      blocked for sales
//   5       C5    Deniz Ltd       1 / Sun / 1       10       0
//   6       C6    Ela Ticaret     2 / Mon / 1       0        0

#include "client/core/ClientTestSupport.h"

#include <QDate>

#include <functional>
#include <memory>

namespace vl::test {

class CustomerWorld {
public:
    explicit CustomerWorld(const QDate& today = QDate(2024, 6, 3));

    ClientHome& home() { return m_home; }
    vl::client::TvlDM& dm() { return m_home.dm(); }
    void setUser(const std::function<void(vl::client::TActiveUser&)>& change);
    // A visit note for the customer (counts as a visit on the route).
    void addVisit(int cariID);
    // A stored document of the kind's header table for the customer.
    void addDocument(const QString& headerTable, int kartNo, int cariID, double tutari, const QString& tarih);

private:
    ClientHome m_home;
    std::unique_ptr<ClockAt> m_clock;
};

} // namespace vl::test
