#pragma once

#include <QString>

namespace vl::client {

// A card number as it may be stored or sent: the digits with everything but
// the first 6 and the last 4 replaced by '*' (12 to 19 digits in practice).
// Blanks and dashes are dropped; a number of 10 digits or fewer keeps only its
// last 4 (none when 4 or fewer). A masked number comes back unchanged.
QString MaskCardNumber(const QString& number);

} // namespace vl::client
