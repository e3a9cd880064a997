#pragma once

// What the steps of filling a demo back office share: the connection, the
// sizes, the day the data is dated from, and what earlier steps made.

#include "demoerp/DemoErpOptions.h"
#include "demoerp/DemoErpSummary.h"
#include "demoerp/DemoRandom.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QSqlDatabase>
#include <QStringList>
#include <QVariant>

#include <algorithm>
#include <vector>

namespace vl::tools {

struct DemoContext {
    QSqlDatabase& db;
    const DemoErpOptions& options;
    QDate today;
    DemoErpSummary& summary;
    // Warehouses: the main one first, then returns, then one per salesperson.
    QList<qint32> depotIds;
    QStringList bankNames;
};

// Money is counted in kuruş and quantities in ten-thousandths (the scale of
// NUMERIC(18, 4)) while generating, so sums stay exact; bound as doubles,
// which hold these values exactly enough for the driver to round back.
constexpr qint64 kQuantityScale = 10000;

inline QVariant demoMoney(qint64 cents)
{
    return double(cents) / 100.0;
}

inline QVariant demoQuantity(qint64 scaled)
{
    return double(scaled) / double(kQuantityScale);
}

// Which cards of a kind are passive, spread at random among the active ones:
// one for every fifty, at least one when there are any; empty for none.
inline std::vector<bool> demoPassiveCards(DemoRandom& rnd, int active)
{
    const int passive = active > 0 ? std::max(1, active / 50) : 0;
    const int total = active + passive;
    return total > 0 ? rnd.choose(total, passive) : std::vector<bool>();
}

// A moment of a day, minutes after midnight: the ERP's naive wall clock.
// Qt::UTC keeps it as given (no time-zone look-up for every row).
inline QDateTime demoMoment(const QDate& day, int minuteOfDay)
{
    return QDateTime(day, QTime(minuteOfDay / 60, minuteOfDay % 60), Qt::UTC);
}

} // namespace vl::tools
