#pragma once

// The download filters of the settings ([CARIFILTRE], [STOKFILTRE]) in the
// columns of the 4M1A tables. The base turns each section's OP and VALUE
// into a condition text with the value quoted (FilterOpToSql); the section's
// FIELD picks the column by the attribute numbers the settings window and
// the protocol rules share (customer 0-13, stock 0-8). An attribute that
// 4M1A does not keep has no column and is refused, so a filter is never
// silently dropped. Pure and thread-safe.

#include <QString>

namespace vl::server {

class FourM1aFilters {
public:
    FourM1aFilters() = default;

    // cariCondition / stokCondition: the base's condition texts, empty when
    // the section sets no filter. Throws AdapterError when a filter is set
    // and its FIELD names no column of FIRMALAR (STOKLAR).
    static FourM1aFilters fromSettings(int cariField, const QString& cariCondition, int stokField,
                                       const QString& stokCondition);

    // " AND <alias>.<column><condition>", or empty without a filter; alias
    // is the one the query gives FIRMALAR (STOKLAR).
    QString cari(const QString& alias) const;
    QString stok(const QString& alias) const;

private:
    QString m_cariColumn;
    QString m_cariCondition;
    QString m_stokColumn;
    QString m_stokCondition;
};

} // namespace vl::server
