/*
 * Parses a table's space-separated column list and gives each column the SQL text it defaults to.
 */
#include "logo/LogoLayout.h"

#include "store/AdapterError.h"

namespace vl::server {

namespace {

QStringList names(const char* list)
{
    return QString::fromLatin1(list).split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

} // namespace

LogoLayout::LogoLayout(const char* columns, const char* texts, const char* nulls, const char* zero)
    : m_columns(names(columns))
{
    // Every column gets the zero default first, because mark accepts only names already in the
    // map.
    for (const QString& c : m_columns)
        m_defaults.insert(c, QLatin1String(zero));
    const auto mark = [this](const char* list, const QString& value) {
        for (const QString& c : names(list)) {
            if (!m_defaults.contains(c))
                throw AdapterError(QStringLiteral("the LOGO row layout lists %1, which is none of its columns").arg(c));
            m_defaults.insert(c, value);
        }
    };
    mark(texts, QStringLiteral("''"));
    // Nulls are marked last, so a column in both lists ends up NULL.
    mark(nulls, QStringLiteral("NULL"));
}

} // namespace vl::server
