#pragma once

// What a report is filled with: named values, named datasets of rows for
// the detail bands (a dataset may be defined with its fields before it has
// rows), and the functions a text may call as [Name(argument)]. Names of
// values, datasets, fields and functions are matched without regard to case.
// Not thread-safe: one user at a time.

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <optional>
#include <vector>

namespace vl {

class ReportData {
public:
    using Row = QHash<QString, QVariant>;
    using Function = std::function<QString(const QVariant& argument)>;

    struct FunctionInfo {
        QString name;
        QString category;
    };

    void setValue(const QString& name, const QVariant& value);
    // Appends a row to a dataset; the row's names are matched without case.
    void addRow(const QString& dataset, const Row& row);
    // Names a dataset and its fields, so that a template may name them while
    // the dataset has no rows and a designer can list them.
    void defineDataset(const QString& name, const QStringList& fields);
    // Empties a dataset; its definition stays.
    void clearRows(const QString& dataset);

    std::optional<QVariant> value(const QString& name) const;
    // The rows of a dataset; none for an unknown one.
    const std::vector<Row>& rows(const QString& dataset) const;
    bool hasDataset(const QString& dataset) const;
    // The datasets, in the order they were first defined or filled.
    QStringList datasets() const;
    // The defined fields of a dataset, in order.
    QStringList fields(const QString& dataset) const;

    // Registers a function; returns false, changing nothing, when one of
    // that name is registered already.
    bool addFunction(const QString& name, const QString& category, Function function);
    // nullptr for an unknown function.
    const Function* function(const QString& name) const;
    QList<FunctionInfo> functions() const;

private:
    struct Dataset {
        QString name;
        QStringList fields;
        std::vector<Row> rows;
    };
    struct Registered {
        FunctionInfo info;
        Function function;
    };

    Dataset& dataset(const QString& name);

    QHash<QString, QVariant> m_values;
    QHash<QString, Dataset> m_datasets;
    QStringList m_datasetOrder; // upper-case keys
    QHash<QString, Registered> m_functions;
    QStringList m_functionOrder;
};

} // namespace vl
