#pragma once

// What the table check needs from a database: the names of its tables, the
// columns of one table, one-value questions and running one statement. One
// implementation per engine reads that engine's own catalogue.

#include <QString>
#include <QStringList>
#include <QVariant>

#include <vector>

namespace vl::server {

enum class DbColumnType { Integer, Text, Decimal, Float, DateTime, Blob, Other };

// A column as the database holds it.
struct DbColumn {
    QString name;
    DbColumnType type = DbColumnType::Other;
    int length = 0;    // characters of a text column; -1 for unlimited
    int precision = 0; // digits of a decimal column
    int scale = 0;     // decimals of a decimal column
    QString typeName;  // the engine's own spelling, for messages
};

class SchemaAccess {
public:
    virtual ~SchemaAccess() = default;
    // Tables, views and synonyms, as the database spells them.
    virtual QStringList tableNames() = 0;
    // Empty when the table has no columns the catalogue can list.
    virtual std::vector<DbColumn> columns(const QString& table) = 0;
    // The first column of the first row, invalid without a row. Throws AdapterError.
    virtual QVariant scalar(const QString& sql, const QVariantList& params = {}) = 0;
    // Runs one statement; throws AdapterError with the database's message.
    virtual void exec(const QString& sql) = 0;
};

} // namespace vl::server
