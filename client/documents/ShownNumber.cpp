/*
 * Keeps a number beside the two-decimal text made from it and compares texts on reading, so only
 * an edited field is parsed.
 */
#include "client/documents/ShownNumber.h"

#include "client/core/texts/NumberTexts.h"

namespace vl::client {

ShownNumber ShownNumber::of(double value)
{
    return {value, FormatFloatDot(QStringLiteral("0.00"), value)};
}

ShownNumber ShownNumber::blankIfZero(double value)
{
    return value == 0 ? ShownNumber{} : of(value);
}

double ShownNumber::read(const QString& current) const
{
    return current == text ? value : SafeStrToFloat(current);
}

} // namespace vl::client
