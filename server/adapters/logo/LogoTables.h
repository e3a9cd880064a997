#pragma once

// The names of LOGO's tables for one firm and period: firm tables
// LG_fff_NAME, period tables LG_fff_pp_NAME, and the totals that LOGO keeps
// as views LV_fff_pp_NAME unless the installation is LOGO GO 2 (then
// LG_fff_pp_NAME). Every name goes through sqlIdentifier.
//
// The firm number is exactly three digits and the period exactly two;
// anything else is refused, because a longer number cut short would name
// another firm's or period's tables. Pure and thread-safe; errors are
// AdapterError.

#include <QString>
#include <QVariant>

namespace vl::server {

class LogoTables {
public:
    // firma: "001"; donem: "01". Throws AdapterError when they are not
    // exactly three and two digits (the adapter has not connected).
    LogoTables(const QString& firma, const QString& donem, bool logoGO2);

    QString firm(const QString& name) const;
    QString period(const QString& name) const;
    QString totals(const QString& name) const;

    const QString& firma() const { return m_firma; }
    const QString& donem() const { return m_donem; }
    // The firm number as an integer literal (L_CAPIWHOUSE.FIRMNR and the like).
    QString firmNr() const;
    bool logoGO2() const { return m_logoGO2; }

    // The prefix of the server's extra tables: the firm number, "_" and the
    // period with addDonem, the whole as "LG_" + that + "_" with
    // addFirmaPrefix (LG_001_TBLVLONLINEDATA, LG_001_01_TBLPERSONELHELPER).
    QString prefix(bool addDonem, bool addFirmaPrefix) const;

    // A firm (period) number as LOGO or a caller gives it, as the text of
    // three (two) digits; NULL or an empty text is "000" ("00"). `source`
    // names where it came from in the error for a number that does not fit
    // or is no whole number.
    static QString firmaText(const QVariant& number, const QString& source);
    static QString donemText(const QVariant& number, const QString& source);

private:
    QString m_firma;
    QString m_donem;
    bool m_logoGO2;
};

} // namespace vl::server
