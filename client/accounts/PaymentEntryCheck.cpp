#include "client/accounts/PaymentEntryCheck.h"

#include "client/core/ConvertError.h"
#include "client/core/NumberTexts.h"

namespace vl::client {

QString PaymentEntryCheck::amountRefusal(const QString& text)
{
    if (text.trimmed().isEmpty())
        return QString::fromUtf8(kEmptyAmount);
    try {
        if (StrToFloatDot(text.trimmed()) <= 0)
            return QString::fromUtf8(kEmptyAmount);
    } catch (const ConvertError& e) {
        return e.message();
    }
    return {};
}

QString PaymentEntryCheck::instalmentsRefusal(const QString& text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return {};
    bool ok = false;
    trimmed.toInt(&ok);
    return ok ? QString() : QStringLiteral("'%1' is not a valid integer value").arg(trimmed);
}

int PaymentEntryCheck::instalments(const QString& text, int fallback)
{
    const QString trimmed = text.trimmed();
    return trimmed.isEmpty() ? fallback : trimmed.toInt();
}

} // namespace vl::client
