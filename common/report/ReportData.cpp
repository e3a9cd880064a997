#include "report/ReportData.h"

namespace vl {

void ReportData::setValue(const QString& name, const QVariant& value)
{
    m_values.insert(name.toUpper(), value);
}

void ReportData::addRow(const QString& dataset, const Row& row)
{
    Row upper;
    for (auto it = row.cbegin(); it != row.cend(); ++it)
        upper.insert(it.key().toUpper(), it.value());
    m_datasets[dataset.toUpper()].push_back(std::move(upper));
}

std::optional<QVariant> ReportData::value(const QString& name) const
{
    const auto it = m_values.constFind(name.toUpper());
    if (it == m_values.cend())
        return std::nullopt;
    return *it;
}

const std::vector<ReportData::Row>& ReportData::rows(const QString& dataset) const
{
    static const std::vector<Row> none;
    const auto it = m_datasets.constFind(dataset.toUpper());
    return it == m_datasets.cend() ? none : *it;
}

} // namespace vl
