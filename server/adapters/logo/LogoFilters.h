#pragma once

// The download filters of the settings ([CARIFILTRE], [STOKFILTRE],
// [BANKAFILTRE]) in LOGO's columns: each section's condition (OP and VALUE,
// the value an N'...' literal) behind the column its FIELD picks, customer
// 0-13 (CLCARD), stock 0-8 (ITEMS), bank 0-6. A filter whose FIELD lies
// outside its map is refused when the adapter connects, so a filter is
// never silently dropped. Pure and thread-safe.

#include <QString>

namespace vl {
class IniFile;
}

namespace vl::server {

class LogoFilters {
public:
    LogoFilters() = default;

    // The three sections of the settings. Throws AdapterError naming the
    // section for a set filter whose FIELD is outside its map.
    static LogoFilters fromSettings(const vl::IniFile& ini, int cariField, int stokField, int bankaField);

    // The column a FIELD selects; empty outside the map.
    static QString cariColumn(int field);
    static QString stokColumn(int field);
    static QString bankaColumn(int field);

    // "<alias>.<column> <condition>" (no alias: the bare column), or empty
    // without a filter. The alias keeps the column apart from the same name
    // in a joined table.
    QString cari(const QString& alias) const;
    QString stok(const QString& alias) const;
    QString banka(const QString& alias) const;

private:
    static QString qualified(const QString& filter, const QString& alias);

    QString m_cari;
    QString m_stok;
    QString m_banka;
};

} // namespace vl::server
