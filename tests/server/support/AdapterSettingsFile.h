#pragma once

// The settings file (VELMORA.DAT) of an adapter test's program folder.

#include <QMap>
#include <QString>

namespace vl::test {

// A value that keeps its key with an empty value.
inline const QString kEmptySetting = QStringLiteral("<empty>");

// Changes <folder>/VELMORA.DAT: "SECTION/KEY" -> value; an empty value
// removes the key. Throws what IniFile throws.
void changeSettings(const QString& folder, const QMap<QString, QString>& settings);

} // namespace vl::test
