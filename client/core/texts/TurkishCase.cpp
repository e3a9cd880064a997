/*
 * Lower-cases UTF-16 text with ICU under the "tr" locale, writing straight into the result's
 * buffer and repeating the call when that buffer proves too short.
 */
#include "client/core/texts/TurkishCase.h"

#include <unicode/ustring.h>

namespace vl::client {

QString turkishLower(QStringView text)
{
    const auto* source = reinterpret_cast<const UChar*>(text.utf16());
    const auto length = int32_t(text.size());
    // Lower-casing rarely changes the length; the second pass is for the rare
    // letter that grows.
    QString lower(text.size(), Qt::Uninitialized);
    UErrorCode status = U_ZERO_ERROR;
    int32_t written =
        u_strToLower(reinterpret_cast<UChar*>(lower.data()), int32_t(lower.size()), source, length, "tr", &status);
    // After an overflow, written holds the full length needed, so one resize is enough. The status
    // must be cleared, because ICU functions do nothing when handed a failure.
    if (status == U_BUFFER_OVERFLOW_ERROR) {
        lower.resize(written);
        status = U_ZERO_ERROR;
        written =
            u_strToLower(reinterpret_cast<UChar*>(lower.data()), int32_t(lower.size()), source, length, "tr", &status);
    }
    // Qt's own lower-casing ignores the locale, so here "I" becomes "i" and not "ı".
    if (U_FAILURE(status))
        return text.toString().toLower();
    lower.resize(written);
    return lower;
}

} // namespace vl::client
