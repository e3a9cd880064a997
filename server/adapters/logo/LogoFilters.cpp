/*
 * Builds the customer, stock and bank filters once from the settings and hands them out as SQL
 * conditions. A field number indexes a fixed column table; fromSettings joins that column to the
 * section's condition and stores the text, and the accessors only put a table alias in front of
 * it.
 */
#include "logo/LogoFilters.h"

#include "adapters/base/DownloadFilter.h"

#include <array>

namespace vl::server {

namespace {

// By attribute number: code, name, title, group, special codes 1-5, e-mail,
// web address, district, city, country. LOGO keeps name and title in
// DEFINITION_ and has no columns of its own for the others but the city.
constexpr std::array<const char*, 14> kCariColumns{"CODE",     "DEFINITION_", "DEFINITION_", "SPECODE",  "SPECODE",
                                                   "SPECODE2", "SPECODE3",    "SPECODE4",    "SPECODE5", "SPECODE",
                                                   "SPECODE2", "SPECODE",     "CITY",        "SPECODE"};
// Code, name, active ingredient, group, special codes 1-5.
constexpr std::array<const char*, 9> kStokColumns{"CODE",     "NAME",     "SPECODE",  "SPECODE", "SPECODE",
                                                  "SPECODE2", "SPECODE3", "SPECODE4", "SPECODE5"};
// The position is the field number, so the order must not change. Fields 2 to 6 all fall back to
// SPECODE.
constexpr std::array<const char*, 7> kBankaColumns{"CODE",    "DEFINITION_", "SPECODE", "SPECODE",
                                                   "SPECODE", "SPECODE",     "SPECODE"};

// The array's length is the upper bound, so a longer table widens the accepted range by itself.
template <std::size_t N>
QString columnOf(const std::array<const char*, N>& columns, int field)
{
    // The sign is tested before the cast, since a negative number would turn into a huge unsigned
    // one.
    if (field < 0 || std::size_t(field) >= N)
        return {};
    return QLatin1String(columns[std::size_t(field)]);
}

} // namespace

LogoFilters LogoFilters::fromSettings(const vl::IniFile& ini, int cariField, int stokField, int bankaField)
{
    // The columns parameter is generic because the three arrays differ in length and thus in type.
    const auto filter = [&ini](const char* section, int field, const auto& columns, const char* table) {
        return filterOnColumn(filterCondition(ini, QLatin1String(section), ErpDialect::SqlServer), field, columns,
                              QLatin1String(section), QLatin1String(table));
    };
    LogoFilters f;
    f.m_cari = filter("CARIFILTRE", cariField, kCariColumns, "CLCARD");
    f.m_stok = filter("STOKFILTRE", stokField, kStokColumns, "ITEMS");
    f.m_banka = filter("BANKAFILTRE", bankaField, kBankaColumns, "BANKACC");
    return f;
}

// Field 12 gives CITY, and 14 gives an empty string.
QString LogoFilters::cariColumn(int field)
{
    return columnOf(kCariColumns, field);
}

QString LogoFilters::stokColumn(int field)
{
    return columnOf(kStokColumns, field);
}

QString LogoFilters::bankaColumn(int field)
{
    return columnOf(kBankaColumns, field);
}

QString LogoFilters::cari(const QString& alias) const
{
    return qualified(m_cari, alias);
}

QString LogoFilters::stok(const QString& alias) const
{
    return qualified(m_stok, alias);
}

QString LogoFilters::banka(const QString& alias) const
{
    return qualified(m_banka, alias);
}

// The stored filter begins with its bare column, so a prefix is enough: alias C turns CODE = N'A'
// into C.CODE = N'A'. An empty filter stays empty and does not become a lone "C.".
QString LogoFilters::qualified(const QString& filter, const QString& alias)
{
    if (filter.isEmpty() || alias.isEmpty())
        return filter;
    return alias + QLatin1Char('.') + filter;
}

} // namespace vl::server
