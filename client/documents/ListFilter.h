#pragma once

// The filter box over a list: a row stays visible when one of its texts
// contains the typed text, without regard to case as Turkish reads it
// ("GIDA" finds "Gıda"); an empty filter shows every row. Pure logic.

#include <QString>
#include <QStringList>

namespace vl::client {

bool rowMatchesFilter(const QStringList& rowTexts, const QString& filter);

} // namespace vl::client
