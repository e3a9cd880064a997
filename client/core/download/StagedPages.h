#pragma once

// The rows of a paged download step, gathered until its last page has come
// and then put in place of the table's rows in one transaction: no remote
// call runs while the database is locked, and a step that stops before
// replaceRows() leaves the table as it was. The pages wait in memory, packed
// (a page of 128 customers is some 100 KB), so nothing of a stopped
// download ever reaches the file and the rows are written once. The table's
// own indexes are dropped before the rows go in and made again from them
// afterwards, inside the same transaction: building an index from all rows
// at once costs less than keeping it up row by row.
//
//   StagedPages pages(dm, writer);
//   for (each page) pages.append(std::move(packedRowsOfThePage));
//   pages.replaceRows();
//
// Used by one thread; throws DbError. The writer must outlive the object.

#include "client/core/db/PackedRows.h"

#include <vector>

namespace vl::client {

class RowWriter;
class TvlDM;

class StagedPages {
public:
    StagedPages(TvlDM& dm, const RowWriter& writer);

    // One page of rows packed by the writer.
    void append(PackedRows rows);
    // DELETE of the table's rows and INSERT of the staged ones in their order.
    void replaceRows();

private:
    TvlDM& m_dm;
    const RowWriter& m_writer;
    std::vector<PackedRows> m_pages;
};

} // namespace vl::client
