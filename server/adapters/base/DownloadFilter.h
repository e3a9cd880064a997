#pragma once

// The download filters of the settings ([CARIFILTRE], [STOKFILTRE],
// [BANKAFILTRE]): OP and VALUE give a condition, FIELD the column of the
// ERP's table it applies to. The SQL Server adapters build the condition
// with the dialect's text literal and put it behind the column their own
// table of FIELD names. Pure and thread-safe.

#include "adapters/base/AdapterKinds.h"

#include <QString>

#include <span>

namespace vl {
class IniFile;
}

namespace vl::server {

// The operator and value of a filter section, without a column (" LIKE
// N'A%'" trimmed to "LIKE N'A%'"); empty when the section sets no filter
// (no OP, or no VALUE).
QString filterCondition(const vl::IniFile& ini, const QString& section, ErpDialect dialect);

// The condition behind the column FIELD selects: the column, a blank and the
// condition; empty for an empty condition. Throws AdapterError naming the
// section, the field and the table when FIELD names no column.
QString filterOnColumn(const QString& condition, qint32 field, std::span<const char* const> columns,
                       const QString& section, const QString& table);

} // namespace vl::server
