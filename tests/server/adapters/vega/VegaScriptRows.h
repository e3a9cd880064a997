#pragma once

// Reads the VEGA batches back for the tests: the INSERTs in the script
// layout of SqlInsert::lines() (table, each column with its value) and the
// values the batch sets its variables to, in order.

#include <QMap>
#include <QString>
#include <QStringList>

#include <vector>

namespace vl::test {

struct ScriptInsert {
    QString table;
    QMap<QString, QString> values; // by column
};

std::vector<ScriptInsert> insertsOf(const QString& script);
// The inserts into one table, in order.
std::vector<ScriptInsert> insertsInto(const QString& script, const QString& table);
// Every value "Set @name = value" gives, in order.
QStringList setsOf(const QString& script, const QString& name);

} // namespace vl::test
