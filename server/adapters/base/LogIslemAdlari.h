#pragma once

// The names the activity-log lists give the MODUL numbers of TBLLOG
// ("SATIŞ" for 1 ... "GÜN KAPATMA KM" for 999, "BİLİNMİYOR" for any
// other). One table for every back office; 4M1A's list calls a visit
// "ZİYARET" where the others say "MÜŞTERİ ZİYARETİ". Pure and thread-safe.

#include <QString>

namespace vl::server {

// How a back office's SQL writes a text constant.
using LogIslemAdiText = QString (*)(const QString& text);

// CASE over the MODUL column giving each module's name through sqlText,
// a visit (14) named ziyaretAdi.
QString logIslemAdiCase(const QString& modulColumn, LogIslemAdiText sqlText, const QString& ziyaretAdi);

// The SQL Server back offices' form: N'...' literals, a visit "MÜŞTERİ ZİYARETİ".
QString logIslemAdiCase(const QString& modulColumn);

} // namespace vl::server
