#include "mikro/MikroKeys.h"

#include <array>
#include <utility>

namespace vl::server {

namespace {

// Mikro's VAT pointers and the rates they stand for.
constexpr std::array<std::pair<int, int>, 5> kVatRates{{{1, 0}, {2, 1}, {3, 8}, {4, 18}, {5, 26}}};

} // namespace

QString MikroKeys::unitKeySql(const QString& pluNoColumn, int slot)
{
    return QStringLiteral("((%1 - 1) * %2) + %3").arg(pluNoColumn).arg(kUnitSlots).arg(slot);
}

QString MikroKeys::vatRateSql(const QString& pointerColumn)
{
    QString sql = QStringLiteral("CASE ") + pointerColumn;
    for (const auto& [pointer, rate] : kVatRates)
        sql += QStringLiteral(" WHEN %1 THEN %2").arg(pointer).arg(rate);
    return sql + QStringLiteral(" ELSE 0 END");
}

int MikroKeys::vatPointer(int rate)
{
    // The documents write 0 % as pointer 0, not as Mikro's pointer 1.
    if (rate == 0)
        return 0;
    for (const auto& [pointer, r] : kVatRates)
        if (r == rate)
            return pointer;
    return 5;
}

} // namespace vl::server
