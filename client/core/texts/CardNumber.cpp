/*
 * Reduces a card number to its digits and stars, then covers the middle by position.
 */
#include "client/core/texts/CardNumber.h"

namespace vl::client {

QString MaskCardNumber(const QString& number)
{
    QString digits;
    for (QChar c : number) {
        // Stars are kept so that a masked number retains its length and positions.
        if (c.isDigit() || c == QLatin1Char('*'))
            digits.append(c);
    }
    const qsizetype n = digits.size();
    const qsizetype head = n > 10 ? 6 : 0;
    const qsizetype tail = n > 4 ? 4 : 0;
    QString masked = digits;
    // Of 16 digits, indexes 6 to 11 are covered; of 8, indexes 0 to 3.
    for (qsizetype i = head; i < n - tail; ++i)
        masked[i] = QLatin1Char('*');
    return masked;
}

} // namespace vl::client
