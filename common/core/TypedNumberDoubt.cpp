/*
 * Remembers the field's last accepted text and compares refused edits with it, so taken() must be
 * told of each accepted text.
 */
#include "core/TypedNumberDoubt.h"

#include <QRegularExpression>

namespace vl {

namespace {

qsizetype separatorsIn(const QString& text)
{
    return text.count(u',') + text.count(u'.');
}

} // namespace

void TypedNumberDoubt::refused(const QString& edited)
{
    static const QRegularExpression digitsAndSeparators(QStringLiteral("^-?[0-9.,]*$"));
    // With "1.234" in the field, "1.234,5" starts the doubt; "1.234a" does not.
    if (separatorsIn(m_text) == 1 && separatorsIn(edited) > 1 && digitsAndSeparators.match(edited).hasMatch())
        m_active = true;
}

bool TypedNumberDoubt::doubts(const QString& text) const
{
    return m_active && separatorsIn(text) > 0;
}

void TypedNumberDoubt::taken(const QString& text)
{
    m_text = text;
    // Shortening "1.234" to "1.2" keeps the doubt; "1234" ends it.
    if (separatorsIn(text) == 0)
        m_active = false;
}

} // namespace vl
