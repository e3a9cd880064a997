#pragma once

// The customer list "Müşteri Listesi" without its widgets: the customers
// not blocked for sales (of the salesperson's region and today's route day
// when the settings say so) whose name contains a text, or all of them, by
// name, with their balances; and the two texts of a customer's account
// movements ("Hesap Hareketleri"): the sums per kind and the rows. QtCore
// only; GUI thread. Database errors throw DbError (the data module has
// shown them).

#include "client/accounts/CariSecLogic.h"
#include "client/core/settings/TActiveUser.h"

#include <QList>
#include <QString>

#include <optional>

namespace vl::client {

class TvlDM;

class MusteriListLogic {
public:
    // The field a short search text is told by (SearchText).
    static constexpr char kSearchField[] = "Firma Adı";

    // dm must outlive this.
    explicit MusteriListLogic(TvlDM& dm);

    // Replaces the rows (their islemSayisi stays 0).
    const QList<CariSecRow>& ListCustomers(const std::optional<QString>& filter);
    const QList<CariSecRow>& rows() const { return m_rows; }

private:
    TvlDM& m_dm;
    TActiveUser m_user;
    QList<CariSecRow> m_rows;
};

} // namespace vl::client
