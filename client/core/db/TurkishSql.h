#pragma once

// The SQL terms with which the device orders and searches names as Turkish
// text: "Çay" between "C" and "D", "İnci" after "Işık", and a search for
// "GIDA" that finds "Gıda". The functions they name are registered on every
// connection the data module opens (TurkishSqlite.h).

#include <QString>

namespace vl::client::TurkishSql {

inline constexpr char kSortKey[] = "TURKISH_KEY";
inline constexpr char kLower[] = "TURKISH_LOWER";

// An ORDER BY term: "TURKISH_KEY(<column>)", the column's texts in Turkish
// order; numbers in the column still order as numbers, before the texts.
QString orderBy(const QString& column);

// A search condition: column matches the LIKE pattern bound to :param
// without regard to case as Turkish reads it (i/İ, ı/I; ş/Ş and the others).
QString like(const QString& column, const QString& param);

// The search condition of the column a salesperson's typed search looks in:
// a barcode (B.BARKOD) matches as typed, a name or code as Turkish text.
QString searchLike(const QString& column, const QString& param);

} // namespace vl::client::TurkishSql
