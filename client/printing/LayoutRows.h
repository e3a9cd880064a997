#pragma once

// The rows of one print layout in the local table TBLPRINTER, in table
// order. Throws DbError.

#include <QList>
#include <QString>

namespace vl::client {

class TvlDM;

struct LayoutRow {
    int islem = 0;
    QString prnData;
};

QList<LayoutRow> readLayoutRows(TvlDM& dm, int prnType);

} // namespace vl::client
