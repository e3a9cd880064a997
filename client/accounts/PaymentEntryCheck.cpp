/*
 * Checks typed payment fields and answers with a refusal text, where an empty string means
 * accepted; instalments() then converts what instalmentsRefusal() let through.
 */
#include "client/accounts/PaymentEntryCheck.h"

#include "client/core/texts/ConvertError.h"
#include "client/core/texts/NumberTexts.h"

namespace vl::client {

QString PaymentEntryCheck::amountRefusal(const QString& text)
{
    if (text.trimmed().isEmpty())
        return QString::fromUtf8(kEmptyAmount);
    // Text that is no number arrives as a ConvertError, whose message becomes the refusal.
    try {
        // A negative amount is refused as not above 0, not as no number.
        if (ReadTypedNumber(QString::fromUtf8(kAmountField), text, {.negative = true}) <= 0)
            return QString::fromUtf8(kEmptyAmount);
    } catch (const ConvertError& e) {
        return e.message();
    }
    return {};
}

QString PaymentEntryCheck::instalmentsRefusal(const QString& text)
{
    const QString trimmed = text.trimmed();
    // Catches whole numbers too large for int: 2147483648 reads as a whole number, but toInt()
    // fails and instalments() would return 0.
    bool fits = false;
    trimmed.toInt(&fits);
    if (trimmed.isEmpty() || (TypedNumber::read(trimmed, kInstalmentsKind) && fits))
        return {};
    return TypedNumber::refusal(QString::fromUtf8(kInstalmentsField), trimmed, kInstalmentsKind);
}

int PaymentEntryCheck::instalments(const QString& text, int fallback)
{
    const QString trimmed = text.trimmed();
    return trimmed.isEmpty() ? fallback : trimmed.toInt();
}

} // namespace vl::client
