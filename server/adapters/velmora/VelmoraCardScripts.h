#pragma once

// The T-SQL of the cards devices and other callers create in the Velmora
// back office (customers, stock cards with their main unit) and of a unit's
// price change. Every text is an N'...' literal; every new key is taken
// inside the batch that inserts the row and handed back by that batch
// itself (OUTPUT of the insert, or the batch's own variables), never looked
// up again afterwards. Pure and thread-safe.

#include "adapters/base/TCariKart.h"
#include "adapters/base/TStokKart.h"
#include "records/RecordLayouts.h"

#include <QString>

namespace vl::server {

class VelmoraCardScripts {
public:
    // The fields of a new customer, as a device or a caller gives them.
    struct Cari {
        QString firmaKodu, firmaAdi, firmaUnvani, vergiDairesi, vergiNo, sehir, ilce, telefon, adres, kod1, kod2;
    };
    static Cari cariOf(const records::TYeniCariRecord& r);
    static Cari cariOf(const TCariKart& c);

    enum class CariKey {
        Next,          // one above the largest key, 1 for the first
        BelowNegative, // one below the smallest negative key, -1 for the first
    };
    // One TBLCARI row; the batch answers the new KARTNO as its result.
    static QString cariInsert(const Cari& c, CariKey key);

    // The fields of a new stock card and its main unit.
    struct Stok {
        QString stokKodu, cinsi, birimAdi, barkod, grup, altGrup;
        QString kod[5];
        double satisFiyati = 0;
        double alisFiyati = 0;
        qint32 kdv = 0;
        bool kdvDahil = false;
    };
    static Stok stokOf(const records::TYeniStokRecord& r);
    static Stok stokOf(const TStokKart& c);

    enum class StokForm {
        Device, // a device's new card (and addNewStok): three sale prices, no purchase price
        Local,  // the local card of ReadYeniStokLocal: four sale prices, a purchase price, the VAT group
    };
    // The TBLSTOKLAR row and its TBLBIRIMLEREX main unit; withKeys ends the
    // batch with the select of STOKNO and BIRIMNO.
    static QString stokInsert(const Stok& s, StokForm form, bool withKeys);

    // The four sale prices of a unit, rounded to four decimals, in the
    // local currency.
    static QString fiyatUpdate(qint32 birimId, const records::TStokFiyatRecord& prices);
};

} // namespace vl::server
