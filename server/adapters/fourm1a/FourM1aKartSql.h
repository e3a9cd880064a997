#pragma once

// The statements with which cards made on a device enter 4M1A (a customer in
// FIRMALAR; a stock card in STOKLAR with its one unit in STOKBIRIMLERI) and a
// device's new sale prices of a unit. Keys are reserved by the caller from
// the tables' generators, so the device is answered the keys of exactly
// these rows. `now` is the server's moment the rows are stamped with.
// Device texts enter only quoted; pure and thread-safe; throws AdapterError
// for a value that cannot be written.

#include "records/RecordLayouts.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

namespace vl::server {

class FourM1aKartSql {
public:
    static QString firma(const records::TYeniCariRecord& cari, qint64 key, const QDateTime& now);
    static QString stok(const records::TYeniStokRecord& stok, qint64 key, const QDateTime& now);
    static QString birim(const records::TYeniStokRecord& stok, qint64 key, qint64 stokKey, const QDateTime& now);

    // The four sale prices of the stock card and of the unit, rounded to
    // four decimals by the database.
    static QStringList fiyatDegistir(qint32 stokId, qint32 birimId, const records::TStokFiyatRecord& fiyat);
};

} // namespace vl::server
