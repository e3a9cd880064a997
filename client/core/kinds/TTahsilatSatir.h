#pragma once

// One line of a collection with its payment part. Normally one part is set;
// when several are (cash added to a line that held a cheque), the accessors
// take cash first, then cheque, note and card.

#include "client/core/kinds/TCekData.h"
#include "client/core/kinds/TNakitData.h"
#include "client/core/kinds/TSenetData.h"
#include "client/core/kinds/TVISAData.h"

#include <QDateTime>
#include <QString>

#include <optional>

namespace vl::client {

class TTahsilatSatir {
public:
    std::optional<TNakitData> Nakit;
    std::optional<TCekData> Cek;
    std::optional<TSenetData> Senet;
    std::optional<TVISAData> Visa;

    // Replaces the cash part with one of amount T; the other parts stay.
    void AddNakit(double T);

    // "NAKİT", "ÇEK", "SENET", "VISA", or "BİLİNMİYOR" when no part is set.
    QString DisplayText() const;
    // The amount of the first part set; 0 when none.
    double Tutari() const;
    // Today (midnight, from vl::Clock) for cash or no part; else the due date
    // of the cheque, then of the note; a card line also gives today.
    QDateTime Vade() const;
    // Empty for cash; cheque: bank "\" due date as dd.mm.yyyy; note: endorser
    // "\" due date; card: bank "\" instalments.
    QString Aciklama() const;
};

} // namespace vl::client
