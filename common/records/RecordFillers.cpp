/*
 * Copies one query row into a record in two steps: fieldColumns finds the column index of each
 * field, then fillFromColumns converts the values and writes them. The split lets code with many
 * rows of one result look the names up once and reuse the indexes; fillFromSqlRecord does both for
 * a single row. The Fill functions at the end only choose a record type and go through fillRecord,
 * which clears the record first.
 */
#include "records/RecordFillers.h"

namespace vl::records {

std::vector<int> fieldColumns(const QSqlRecord& row, std::span<const FieldDesc> fields, std::string_view recordName)
{
    std::vector<int> columns;
    columns.reserve(fields.size());
    for (const FieldDesc& f : fields) {
        if (f.type == FieldType::Reserved) {
            // The placeholder keeps columns[i] in step with fields[i]; fillFromColumns skips it
            // because it is negative.
            columns.push_back(-1);
            continue;
        }
        const QString column = QString::fromLatin1(f.name.data(), f.name.size());
        const int index = row.indexOf(column);
        if (index < 0)
            throw WireError(QStringLiteral("%1: the query has no column %2")
                                .arg(QString::fromLatin1(recordName.data(), recordName.size()), column));
        columns.push_back(index);
    }
    return columns;
}

void fillFromColumns(const QSqlRecord& row, void* record, std::span<const FieldDesc> fields,
                     const std::vector<int>& columns, std::string_view recordName)
{
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (columns[i] < 0)
            continue;
        try {
            setFieldValue(record, fields[i], row.value(columns[i]));
        } catch (const WireError& e) {
            // Thrown again with the record's name in front, so that the message tells which kind
            // of record failed.
            throw WireError(QString::fromLatin1(recordName.data(), recordName.size()) + QStringLiteral(": ")
                            + e.message());
        }
    }
}

void fillFromSqlRecord(const QSqlRecord& row, void* record, std::span<const FieldDesc> fields,
                       std::string_view recordName)
{
    fillFromColumns(row, record, fields, fieldColumns(row, fields, recordName), recordName);
}

void FillCariRecord(const QSqlRecord& row, TCariRecord& rec)
{
    fillRecord(row, rec);
}
void FillStokRecord(const QSqlRecord& row, TStokRecord& rec)
{
    fillRecord(row, rec);
}
void FillStokBirimRecord(const QSqlRecord& row, TStokBirimRecord& rec)
{
    fillRecord(row, rec);
}
void FillDepoRecord(const QSqlRecord& row, TDepoRecord& rec)
{
    fillRecord(row, rec);
}
void FillPersonelRecord(const QSqlRecord& row, TPersonelRecord& rec)
{
    fillRecord(row, rec);
}
void FillBankaRecord(const QSqlRecord& row, TBankaRecord& rec)
{
    fillRecord(row, rec);
}
void FillKodAdRecord(const QSqlRecord& row, TKodAdRecord& rec)
{
    fillRecord(row, rec);
}
void FillCariSubeRecord(const QSqlRecord& row, TCariSubeRecord& rec)
{
    fillRecord(row, rec);
}

} // namespace vl::records
