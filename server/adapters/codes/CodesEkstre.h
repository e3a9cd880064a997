#pragma once

// A customer's statement from Codes: its activities (TumFaaliyetler) named
// by their document type, and its bank transfers, merged by date. Pure and
// thread-safe.

#include "records/RecordLayouts.h"

#include <QSqlRecord>
#include <QString>

#include <utility>
#include <vector>

namespace vl::server {

class CodesEkstre {
public:
    // ISLEMTIPI and ISLEM of an activity's BelgeTipi (22 "ALIŞ FATURASI" ...
    // 104 "CARİ ÇIKIŞ İADE"; -1 "BİLİNMİYOR" for any other).
    static std::pair<qint32, QString> kind(qint32 belgeTipi);

    // Completes an activity filled from its row: ISLEMTIPI and ISLEM of the
    // row's BELGETIPI.
    static void nameActivity(const QSqlRecord& row, records::TEkstreRecord& rec);
    // Completes a bank transfer filled from its row: 111 (BELGETIPI) is an
    // incoming one ("GELEN HAVALE", 20, TUTAR on the credit side), 112 an
    // outgoing one ("GİDEN HAVALE", 21, on the debit side).
    static void nameTransfer(const QSqlRecord& row, records::TEkstreRecord& rec);

    // Both lists in date order; of one date, activities come first, then
    // transfers, each in their own order.
    static std::vector<records::TEkstreRecord> merged(std::vector<records::TEkstreRecord> activities,
                                                      const std::vector<records::TEkstreRecord>& transfers);
};

} // namespace vl::server
