#pragma once

// Download records from query rows by the shared fillers (each field from
// the column of its name), for every adapter's downloads.

#include "adapters/base/ErpConnection.h"
#include "records/RecordFillers.h"
#include "records/RecordStream.h"
#include "records/WireError.h"
#include "store/AdapterError.h"

#include <QByteArray>
#include <QSqlRecord>

#include <functional>
#include <vector>

namespace vl::server {

// One record per row, each then given to `adjust` for what the adapter
// computes itself, in row order. A row that does not fit its record is the
// server's failure, not a malformed request: AdapterError, and no record at
// all, so a download never sends half a page.
template <class Rec>
std::vector<Rec> recordsOf(const QueryRows& rows, const std::function<void(const QSqlRecord&, Rec&)>& adjust = {})
{
    std::vector<Rec> out;
    out.reserve(rows.size());
    const auto& fields = records::RecordTraits<Rec>::fields;
    const std::string_view name = records::RecordTraits<Rec>::name;
    std::vector<int> columns;
    for (const QSqlRecord& row : rows) {
        Rec rec = records::zeroed<Rec>();
        try {
            // The rows of one result share their columns: looked up once.
            if (columns.empty())
                columns = records::fieldColumns(row, fields, name);
            records::fillFromColumns(row, &rec, fields, columns, name);
        } catch (const records::WireError& e) {
            throw AdapterError(e.message());
        }
        if (adjust)
            adjust(row, rec);
        out.push_back(rec);
    }
    return out;
}

// The same records as the bytes of a download.
template <class Rec>
QByteArray recordsFrom(const QueryRows& rows, const std::function<void(const QSqlRecord&, Rec&)>& adjust = {})
{
    QByteArray out;
    out.reserve(static_cast<qsizetype>(rows.size() * sizeof(Rec)));
    for (const Rec& rec : recordsOf<Rec>(rows, adjust))
        records::appendRecord(out, rec);
    return out;
}

// The answer of StartSend with the counts of the first row (columns CARI,
// STOK, PICTURE, BIRIM, PERSONEL, DEPO, KASA and BANKA), all 0 without a
// row; everything else 0 for the adapter to set.
records::TSendData sendCounts(const QueryRows& rows);

// The picture record of the first row (its id in idColumn, the image in
// RESIM), empty without a row. An id that does not read as a number is
// AdapterError: the device would file the picture under a wrong card.
QByteArray pictureFrom(const QueryRows& rows, const QString& idColumn);

} // namespace vl::server
