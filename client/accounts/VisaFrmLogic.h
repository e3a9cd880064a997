#pragma once

// The lists of the card dialog: the banks of TBLBANKALAR and, for one bank,
// the card names of its agreements in TBLKARTANLASMA (the bank code bound,
// never written into the statement). QtCore only.
//
// Errors: DbError from the database (the data module has shown it).

#include <QStringList>

namespace vl::client {

class TvlDM;

class VisaFrmLogic {
public:
    // dm must outlive this.
    explicit VisaFrmLogic(TvlDM& dm);

    // Bank codes in order.
    QStringList banks() const;
    // KARTADI of the bank's agreements, in the order the table returns them.
    QStringList cards(const QString& bank) const;

private:
    TvlDM& m_dm;
};

} // namespace vl::client
