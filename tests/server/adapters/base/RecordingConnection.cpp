/*
 * Logs every statement before looking at it, so refused ones are logged too, then checks the
 * refusals and after them the answers; the first matching part wins and an unmatched statement
 * returns no rows.
 */
#include "RecordingConnection.h"

#include "adapters/base/DatabaseError.h"

#include <QSqlField>
#include <QSqlRecord>

namespace vl::test {

vl::server::QueryRows RecordingConnection::query(const QString& sql)
{
    m_log->push_back(sql);
    for (const auto& [part, message] : m_refusals)
        if (sql.contains(part))
            throw vl::server::DatabaseError(message);
    for (const auto& [part, value] : m_answers)
        if (sql.contains(part)) {
            QSqlRecord row;
            QSqlField field(QStringLiteral("VALUE"), value.metaType());
            field.setValue(value);
            row.append(field);
            return {row};
        }
    return {};
}

} // namespace vl::test
