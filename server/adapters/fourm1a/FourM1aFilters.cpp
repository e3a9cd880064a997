#include "FourM1aFilters.h"

#include "store/AdapterError.h"

#include <array>

namespace vl::server {

namespace {

// By attribute number: customer code, name, title, group, special codes 1-5,
// e-mail, web address, district, city, country. 4M1A keeps the title in
// FIRMAADI and has no group, fifth special code or country.
constexpr std::array<const char*, 14> kCariColumns{"CARIKODU", "FIRMAADI", "FIRMAADI", nullptr, "OZELKOD1",
                                                   "OZELKOD2", "OZELKOD3", "OZELKOD4", nullptr, "EMAIL",
                                                   "WEB",      "ILCE",     "IL",       nullptr};

// Stock code, name, active ingredient, group, special codes 1-5; 4M1A has no
// active ingredient or group.
constexpr std::array<const char*, 9> kStokColumns{"URUNKODU",  "URUNADI",   nullptr,     nullptr,    "OZELKODU1",
                                                  "OZELKODU2", "OZELKODU3", "OZELKODU4", "OZELKODU5"};

template <std::size_t N>
QString columnFor(const std::array<const char*, N>& columns, int field, const char* section, const char* what)
{
    if (field >= 0 && std::size_t(field) < N && columns[std::size_t(field)])
        return QLatin1String(columns[std::size_t(field)]);
    throw AdapterError(QStringLiteral("[%1] FIELD=%2 names no %3 column of the 4M1A database; the filter cannot "
                                      "be applied")
                           .arg(QLatin1String(section))
                           .arg(field)
                           .arg(QLatin1String(what)));
}

} // namespace

FourM1aFilters FourM1aFilters::fromSettings(int cariField, const QString& cariCondition, int stokField,
                                            const QString& stokCondition)
{
    FourM1aFilters f;
    if (!cariCondition.isEmpty()) {
        f.m_cariColumn = columnFor(kCariColumns, cariField, "CARIFILTRE", "customer");
        f.m_cariCondition = cariCondition;
    }
    if (!stokCondition.isEmpty()) {
        f.m_stokColumn = columnFor(kStokColumns, stokField, "STOKFILTRE", "stock");
        f.m_stokCondition = stokCondition;
    }
    return f;
}

QString FourM1aFilters::cari(const QString& alias) const
{
    if (m_cariCondition.isEmpty())
        return {};
    return QStringLiteral(" AND ") + alias + QLatin1Char('.') + m_cariColumn + m_cariCondition;
}

QString FourM1aFilters::stok(const QString& alias) const
{
    if (m_stokCondition.isEmpty())
        return {};
    return QStringLiteral(" AND ") + alias + QLatin1Char('.') + m_stokColumn + m_stokCondition;
}

} // namespace vl::server
