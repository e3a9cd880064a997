/*
 * Keeps a fetched result in memory and converts its cells on demand. setResult stores names and
 * rows and puts the cursor on row 0; next moves it, and the typed reads all go through value,
 * which checks the column before the row. Reads by name resolve the index first, so an absent
 * column throws even when there are no rows.
 */
#include "client/core/db/Query.h"

#include "client/core/db/DbError.h"
#include "client/core/texts/NumberTexts.h"

#include <QLocale>

#include <charconv>
#include <cmath>

namespace vl::client {

void Query::close()
{
    m_names.clear();
    m_rows.clear();
    m_pos = 0;
    m_open = false;
    m_rowsAffected = 0;
}

void Query::clear()
{
    close();
    m_sql.clear();
}

void Query::next()
{
    // Stops at m_rows.size(), the eof position, so further calls leave the cursor where it is.
    if (m_pos < m_rows.size())
        ++m_pos;
}

void Query::setResult(QStringList names, QList<QVariantList> rows)
{
    m_names = std::move(names);
    m_rows = std::move(rows);
    m_pos = 0;
    m_open = true;
}

int Query::columnIndex(const QString& name) const
{
    for (qsizetype i = 0; i < m_names.size(); ++i) {
        // When two columns share a name, the leftmost one wins.
        if (m_names[i].compare(name, Qt::CaseInsensitive) == 0)
            return int(i);
    }
    return -1;
}

int Query::fieldIndex(const QString& name) const
{
    const int column = columnIndex(name);
    if (column < 0)
        throw DbError(QStringLiteral("Sorguda %1 sütunu yok").arg(name));
    return column;
}

QVariant Query::value(const QString& name) const
{
    return value(fieldIndex(name));
}

QVariant Query::value(int column) const
{
    if (column < 0 || column >= m_names.size())
        throw DbError(QStringLiteral("Sorguda %1 numaralı sütun yok").arg(column));
    if (eof())
        return {};
    return m_rows[m_pos][column];
}

double Query::toDouble(const QVariant& v)
{
    if (v.isNull())
        return 0;
    if (v.typeId() == QMetaType::QString) {
        bool ok = false;
        const double d = QLocale::c().toDouble(v.toString().trimmed(), &ok);
        // Text that is not a number reads as 0, like NULL: " 12.5 " gives 12.5, "abc" gives 0.
        return ok ? d : 0;
    }
    return v.toDouble();
}

QString Query::toText(const QVariant& v)
{
    if (v.isNull())
        return {};
    if (v.typeId() == QMetaType::Double) {
        char buf[64];
        // Without a precision, to_chars writes the shortest text that reads back as the same
        // double: 0.1 gives "0.1", 12.0 gives "12".
        const auto res = std::to_chars(buf, buf + sizeof buf, v.toDouble());
        return QString::fromLatin1(buf, res.ptr - buf);
    }
    if (v.typeId() == QMetaType::QByteArray)
        return QString::fromUtf8(v.toByteArray());
    return v.toString();
}

double Query::asDouble(const QString& name) const
{
    return asDouble(fieldIndex(name));
}

int Query::asInteger(const QString& name) const
{
    return asInteger(fieldIndex(name));
}

QString Query::asString(const QString& name) const
{
    return asString(fieldIndex(name));
}

double Query::asDouble(int column) const
{
    return toDouble(value(column));
}

int Query::asInteger(int column) const
{
    const QVariant v = value(column);
    if (v.typeId() == QMetaType::LongLong)
        return int(v.toLongLong());
    // Rounds halves away from zero: 2.5 gives 3, -2.5 gives -3, and the text "7.6" gives 8.
    return int(std::llround(toDouble(v)));
}

QString Query::asString(int column) const
{
    return toText(value(column));
}

QString Query::displayText(const QString& name) const
{
    const QVariant v = value(name);
    if (v.typeId() == QMetaType::Double)
        return formatPicture(QString::fromLatin1(kRealDisplayPicture), v.toDouble());
    return toText(v);
}

} // namespace vl::client
