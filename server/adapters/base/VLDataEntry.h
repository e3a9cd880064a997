#pragma once

#include <QDateTime>
#include <QString>

namespace vl::server {

// One document as the duplicate log TBLVLONLINEDATA knows it.
struct VLDataEntry {
    qint32 modul = 0;    // module number of the document kind
    qint32 personel = 0; // salesperson key
    qint32 cari = 0;     // customer key (0 where the kind has none)
    QDateTime tarih;     // the document's time on the device
    double tutar = 0;    // the document's amount (stored with four decimals)
    // The device's own document number (BELGENO), empty where the kind has
    // none. A log row matches only with the same number, so two genuine
    // documents of one customer in one minute with one amount stay two.
    QString belgeNo;
};

// How checkVLDataExist compares the time of a log row.
enum class VLTimeMatch {
    SameMinute, // seconds and milliseconds ignored (documents)
    Exact,      // to the millisecond (visits, GPS points, log rows)
};

} // namespace vl::server
