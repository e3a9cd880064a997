/*
 * Supplies the defaults for a connection without keyed statements or cursors of its own: the keys
 * are written into the statement's text, which then runs through query, and no cursor is opened.
 */
#include "adapters/base/ErpConnection.h"

#include "adapters/base/ErpCursor.h"

#include "store/AdapterError.h"

namespace vl::server {

QueryRows ErpConnection::queryWithKeys(const QString& sql, const QList<qint64>& keys)
{
    return query(withKeys(sql, keys));
}

std::unique_ptr<ErpCursor> ErpConnection::openCursor(const QString&, const QList<qint64>&)
{
    return nullptr;
}

QString ErpConnection::withKeys(const QString& sql, const QList<qint64>& keys)
{
    QString out;
    out.reserve(sql.size() + keys.size() * 10);
    qsizetype next = 0;
    bool paired = true;
    QChar quote;
    for (const QChar c : sql) {
        // Inside quotes only the same quote character ends the text, so "A = ? AND B = '?'" with
        // key 7 becomes "A = 7 AND B = '?'".
        if (!quote.isNull()) {
            // A doubled quote closes and reopens: the text goes on.
            if (c == quote)
                quote = QChar();
        } else if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            quote = c;
        } else if (c == QLatin1Char('?')) {
            // Once a marker finds no key, paired stays false and the list is not read again; the
            // check after the loop covers both too few and too many keys.
            paired = paired && next < keys.size();
            if (paired)
                out += QString::number(keys[next++]);
            continue;
        }
        out += c;
    }
    if (!paired || next != keys.size())
        throw AdapterError(QStringLiteral("a statement has other markers than the %1 keys given").arg(keys.size()));
    return out;
}

} // namespace vl::server
