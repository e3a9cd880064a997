#pragma once

// A database that exists only as a catalogue, for the SQL Server form of the
// table check (no SQL Server can run here). It records every statement, and
// fails those containing a marked text as the engine would.

#include "store/AdapterError.h"
#include "store/SchemaAccess.h"

#include <map>

namespace vl::test {

class FakeSchemaAccess : public vl::server::SchemaAccess {
public:
    std::map<QString, std::vector<vl::server::DbColumn>> tables;
    QStringList executed;
    QStringList failOn; // a statement containing one of these texts fails

    QStringList tableNames() override
    {
        QStringList names;
        for (const auto& [name, columns] : tables)
            names << name;
        return names;
    }
    std::vector<vl::server::DbColumn> columns(const QString& table) override
    {
        const auto it = tables.find(table);
        return it == tables.end() ? std::vector<vl::server::DbColumn>{} : it->second;
    }
    QVariant scalar(const QString&, const QVariantList& = {}) override { return {}; }
    void exec(const QString& sql) override
    {
        for (const auto& bad : failOn)
            if (sql.contains(bad))
                throw vl::server::AdapterError(QStringLiteral("rejected: ") + bad);
        executed << sql;
    }
};

} // namespace vl::test
