#pragma once

// A grid of records fetched from the server, as texts ready to show:
// column titles, one row of cell texts per whole record, and the columns
// the form keeps hidden (they carry keys for its "Detay").

#include <QList>
#include <QStringList>

namespace vl::client {

struct ServerList {
    QStringList headers;
    QList<QStringList> rows;
    QList<int> hiddenColumns;
};

} // namespace vl::client
