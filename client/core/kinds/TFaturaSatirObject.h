#pragma once

// One line of a document in memory. Every amount starts at zero; the list
// that holds a line owns it.

#include <QString>

namespace vl::client {

struct TFaturaSatirObject {
    QString Cinsi;
    QString BirimAdi;
    QString StokKodu;
    // 0 normal line, 1 line added by a campaign.
    int Tip = 0;
    // For a campaign line, the stock key of the campaign that added it.
    int kampanyaStok = 0;
    int stokID = 0;
    int BirimID = 0;
    int SiraNo = 0;
    // Scans or entries merged into the line (1 for a new line, set by the form).
    int OkumaSayisi = 0;
    // Multiplier of the line's unit to the base unit.
    double Carpan = 0;
    // Line discount percentages, applied in cascade.
    double Isk1 = 0;
    double Isk2 = 0;
    double Isk3 = 0;
    double Isk4 = 0;
    // Total discount amount of the line.
    double IskT = 0;
    // VAT percent as read from the stock card, and in effect for the line.
    double OKDV = 0;
    double KDV = 0;
    double KDVT = 0;
    // Special consumption tax percent and amount.
    double OTV = 0;
    double OTVT = 0;
    // Unit price in the document's currency.
    double Fiyati = 0;
    // Quantity in the line's unit.
    double Miktari = 0;
    // Unit price under the price list of card collections.
    double KKFiyat = 0;
    // Unit price as first read, before changes.
    double OrgFiyat = 0;
};

} // namespace vl::client
