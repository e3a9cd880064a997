/*
 * Adds the amounts as whole kuruş, so no fractional error builds up.
 */
#include "client/printing/TahsilatAmounts.h"

#include "client/printing/Kurus.h"

namespace vl::client {

double TahsilatAmounts::eskiBakiye() const
{
    return amountOf(kurusOf(bakiye) + kurusOf(tutari));
}

} // namespace vl::client
