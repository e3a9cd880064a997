#pragma once

// One row of a LOGO insert, filled from its layout: the values a batch sets
// over the layout's defaults, rendered as one INSERT whose columns and
// values come from the same list. With LOGO GO 2 the row names LOGICALREF
// first with the key the batch worked out, and its list ends at the last
// column that installation has. Pure; not thread-safe while being filled.

#include "logo/LogoLayout.h"

#include <QHash>
#include <QString>
#include <QStringList>

namespace vl::server {

class LogoRow {
public:
    explicit LogoRow(const LogoLayout& layout);

    // value: an SQL expression made safe by the caller (LogoValues, script
    // variables, integers). Throws AdapterError for a column the layout lacks.
    LogoRow& set(const char* column, const QString& value);
    LogoRow& set(const char* column, qint64 value);
    // The creation stamp of a batch's row: made by user 1 at @KayitTarihi
    // (@Saat, @Dakika, @Saniye), never modified.
    LogoRow& creationStamp();
    // VATEXCEPTCODE and VATEXCEPTREASON: tobacco's exception 806 with
    // [GENEL] SIGARA, none otherwise.
    LogoRow& vatException(bool sigara);

    // The INSERT into table. key: empty, or the LOGICALREF value put first;
    // last: empty, or the column after which the list ends (AdapterError
    // when the layout lacks it).
    QStringList lines(const QString& table, const QString& key = {}, const QString& last = {}) const;

private:
    const LogoLayout& m_layout;
    QHash<QString, QString> m_values;
};

} // namespace vl::server
