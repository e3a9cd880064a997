#pragma once

// The rows a query reads from a test's client database, as one text to
// compare: each row its values joined by blanks, the rows joined by "; ".

#include "client/core/db/Query.h"
#include "client/core/db/TvlDM.h"

#include <QStringList>

#include <string>

namespace vl::test {

inline std::string rowsText(vl::client::TvlDM& dm, const QString& sql, const QVariantMap& params = {})
{
    vl::client::Query q;
    dm.openQ(sql, &q, params);
    QStringList rows;
    for (; !q.eof(); q.next()) {
        QStringList values;
        for (const QString& name : q.fieldNames())
            values.append(q.asString(name));
        rows.append(values.join(' '));
    }
    return rows.join(QStringLiteral("; ")).toStdString();
}

} // namespace vl::test
