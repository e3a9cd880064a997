/*
 * Accepts or refuses a name by its length and its characters, and turns a refusal into an
 * AdapterError that carries the caller's label for the name.
 */
#include "store/SqlIdentifier.h"

#include "store/AdapterError.h"

namespace vl::server {

bool isSqlIdentifier(const QString& name, int maxLength)
{
    if (name.isEmpty() || name.size() > maxLength)
        return false;
    for (qsizetype i = 0; i < name.size(); ++i) {
        const char16_t c = name.at(i).unicode();
        // Explicit ASCII ranges are used because QChar::isLetter() would also accept letters such
        // as 'ş'.
        const bool letter = (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || c == u'_';
        const bool digit = c >= u'0' && c <= u'9';
        // A digit passes only after the first position: "A1" is accepted, "1A" is refused.
        if (!letter && !(digit && i > 0))
            return false;
    }
    return true;
}

void requireSqlIdentifier(const QString& name, int maxLength, const QString& what)
{
    if (!isSqlIdentifier(name, maxLength))
        throw AdapterError(QStringLiteral("%1 \"%2\" is not a valid SQL identifier: use letters, digits and '_', "
                                          "not starting with a digit, at most %3 characters")
                               .arg(what, name)
                               .arg(maxLength));
}

} // namespace vl::server
