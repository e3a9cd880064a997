#pragma once

// What the campaign picker (TkampanyaSecForm) shows: the campaigns of the
// customer's protocol that the document's quantity of a stock has reached,
// one row each with its texts.

#include "client/core/kinds/TFaturaSatirObject.h"

#include <QList>
#include <QString>

namespace vl::client {

struct KampanyaSecim {
    struct Row {
        // The campaign's ID (the list item's Tag).
        int id = 0;
        // The given stock's name: the item text.
        QString cinsi;
        // Its price, "#,#0.#0" and " TL".
        QString fiat;
        // The quantity given, "#,#0.#0", a blank and the unit's name.
        QString miktar;
        QString stokKodu;
        // "İskonto: " and the four discounts joined by '+'.
        QString iskonto;
        // "Opsiyon: " and the option days.
        QString opsiyon;
    };

    int ProtokolID = 0;
    // The document's quantity of the bought stock.
    double Miktar = 0;
    // The line that reached the threshold.
    TFaturaSatirObject Stok;
    QList<Row> rows;
};

} // namespace vl::client
