#pragma once

// The rule of the list windows' searches: a search text of at least three
// characters, so that a slip never reads a whole table onto the panel; a
// shorter one is answered with a message that names the field typed in.

#include <QString>

namespace vl::client::SearchText {

inline constexpr int kMinLength = 3;
inline constexpr char kShortTitle[] = "Hata";

inline bool longEnough(const QString& text)
{
    return text.size() >= kMinLength;
}

// "<field>\rEn az 3 Karekter\rOlmalı".
inline QString shortMessage(const QString& field)
{
    return field + QStringLiteral("\rEn az 3 Karekter\rOlmalı");
}

} // namespace vl::client::SearchText
