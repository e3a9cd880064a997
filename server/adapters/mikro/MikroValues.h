#pragma once

// The constant values the Mikro import rows write in most columns.

#include <QString>

namespace vl::server::mikrovalues {

inline const QString kZero = QStringLiteral("0");
inline const QString kOne = QStringLiteral("1");
inline const QString kEmpty = QStringLiteral("''");
// The empty GUID as the movement tables take it, in braces.
inline const QString kNoGuid = QStringLiteral("'{00000000-0000-0000-0000-000000000000}'");

} // namespace vl::server::mikrovalues
