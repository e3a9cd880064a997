#pragma once

// Reading the throttled log lines of refusals: each tells how many
// refusals it reports ("… — 1 refused since the last report", "… — the
// last of N refused since the last report").

#include <QStringList>

namespace vl::test {

// The refusals reported by the throttled lines among lines that contain text.
qint64 refusalsReported(const QStringList& lines, const QString& text);

} // namespace vl::test
