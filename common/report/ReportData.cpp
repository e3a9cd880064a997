/*
 * Stores report data under upper-cased names, which is how lookups ignore case: each way in and
 * each lookup folds the name first. The hashes have no stable order, so two lists of keys record
 * the order of first registration for datasets() and functions().
 */
#include "report/ReportData.h"

namespace vl {

void ReportData::setValue(const QString& name, const QVariant& value)
{
    m_values.insert(name.toUpper(), value);
}

// Creates the dataset on first use, by a definition or by a row, and keeps the spelling of that
// first name for display.
ReportData::Dataset& ReportData::dataset(const QString& name)
{
    const QString key = name.toUpper();
    auto it = m_datasets.find(key);
    if (it == m_datasets.end()) {
        it = m_datasets.insert(key, Dataset{name, {}, {}});
        m_datasetOrder.append(key);
    }
    return *it;
}

// The field names are folded once here, so readers of a row must look up upper-case keys. Names
// that differ only in case fall together and one value is lost.
void ReportData::addRow(const QString& dataset, const Row& row)
{
    Row upper;
    for (auto it = row.cbegin(); it != row.cend(); ++it)
        upper.insert(it.key().toUpper(), it.value());
    this->dataset(dataset).rows.push_back(std::move(upper));
}

void ReportData::defineDataset(const QString& name, const QStringList& fields)
{
    // Replaces an earlier field list and leaves the rows alone.
    dataset(name).fields = fields;
}

void ReportData::clearRows(const QString& dataset)
{
    // Uses find instead of dataset(), so that clearing an unknown name does not create it.
    const auto it = m_datasets.find(dataset.toUpper());
    if (it != m_datasets.end())
        it->rows.clear();
}

std::optional<QVariant> ReportData::value(const QString& name) const
{
    const auto it = m_values.constFind(name.toUpper());
    if (it == m_values.cend())
        return std::nullopt;
    return *it;
}

// The reference points into the stored dataset, or to a shared empty list; do not hold it across
// changes to the data.
const std::vector<ReportData::Row>& ReportData::rows(const QString& dataset) const
{
    static const std::vector<Row> none;
    const auto it = m_datasets.constFind(dataset.toUpper());
    return it == m_datasets.cend() ? none : it->rows;
}

bool ReportData::hasDataset(const QString& dataset) const
{
    return m_datasets.contains(dataset.toUpper());
}

QStringList ReportData::datasets() const
{
    QStringList names;
    for (const QString& key : m_datasetOrder)
        names.append(m_datasets.value(key).name);
    return names;
}

QStringList ReportData::fields(const QString& dataset) const
{
    return m_datasets.value(dataset.toUpper()).fields;
}

bool ReportData::addFunction(const QString& name, const QString& category, Function function)
{
    const QString key = name.toUpper();
    if (m_functions.contains(key))
        return false;
    m_functions.insert(key, Registered{{name, category}, std::move(function)});
    m_functionOrder.append(key);
    return true;
}

// The pointer refers to the stored entry, so do not keep it across addFunction.
const ReportData::Function* ReportData::function(const QString& name) const
{
    const auto it = m_functions.constFind(name.toUpper());
    return it == m_functions.cend() ? nullptr : &it->function;
}

QList<ReportData::FunctionInfo> ReportData::functions() const
{
    QList<FunctionInfo> out;
    for (const QString& key : m_functionOrder)
        out.append(m_functions.value(key).info);
    return out;
}

} // namespace vl
