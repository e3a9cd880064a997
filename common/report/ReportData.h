#pragma once

// What a report is filled with: named values, and named datasets of rows
// for the detail bands. Names are matched without regard to case.

#include <QHash>
#include <QString>
#include <QVariant>

#include <optional>
#include <vector>

namespace vl {

class ReportData {
public:
    using Row = QHash<QString, QVariant>;

    void setValue(const QString& name, const QVariant& value);
    // Appends a row to a dataset; the row's names are matched without case.
    void addRow(const QString& dataset, const Row& row);

    std::optional<QVariant> value(const QString& name) const;
    // The rows of a dataset; none for an unknown one.
    const std::vector<Row>& rows(const QString& dataset) const;

private:
    QHash<QString, QVariant> m_values;
    QHash<QString, std::vector<Row>> m_datasets;
};

} // namespace vl
