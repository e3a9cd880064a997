#pragma once

// The names the activity-log lists of the SQL Server back offices give the
// MODUL numbers of TBLLOG ("SATIŞ" for 1 ... "GÜN KAPATMA KM" for 999,
// "BİLİNMİYOR" for any other). Pure and thread-safe.

#include <QString>

namespace vl::server {

// CASE over the MODUL column giving each module's name as an N'...' literal.
QString logIslemAdiCase(const QString& modulColumn);

} // namespace vl::server
