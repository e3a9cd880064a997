/*
 * Rounds the discount by formatting and parsing it back, then adds both figures as whole kuruş.
 */
#include "client/printing/DiscountShown.h"

#include "client/core/texts/NumberTexts.h"
#include "client/printing/Kurus.h"

namespace vl::client {

double plusDiscountShown(double figure, double iskonto)
{
    return amountOf(kurusOf(figure) + kurusOf(StrToFloatDot(FormatTwoDecimalsDot(iskonto))));
}

} // namespace vl::client
