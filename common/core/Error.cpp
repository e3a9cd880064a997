/*
 * Gives an exception's text, taking an Error's own QString before what().
 */
#include "core/Error.h"

namespace vl {

QString messageOf(const std::exception& e)
{
    if (const auto* error = dynamic_cast<const Error*>(&e))
        return error->message();
    return QString::fromUtf8(e.what());
}

} // namespace vl
