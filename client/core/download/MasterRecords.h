#pragma once

// The rows the master-data download writes into the local database: one
// writer per downloaded record kind, with the local table's columns in their
// fixed order. The nine kinds written field by field have the named writers
// (InsertCariRecord ...), each giving the INSERT of one record with its
// values bound; the download itself binds whole pages to one prepared
// statement through the writers below.
//
// Where the local column has another name than the record's field, the
// column takes that field: TBLPERSONEL.ARACKAPASITE <- KAPASITE and
// TAHSILATNO <- THSILATNO, TBLDOVIZLER.EXTERNALID <- ID, ALISKUR <- ALISKURU
// and SATISKUR <- SATISKURU, TBLCARISUBELER.EXTERNALID <- ID,
// TBLKARTANLASMA.ANLASMAADI <- ANLASMANO, TBLBEKLEYENSIPARIS.CARIID <-
// MUSTERIID. Salespeople's PASSWORD arrives as the server's login hash and
// is stored as it came; the login verifies against it.

#include "client/core/download/RowWriter.h"

#include "records/RecordLayouts.h"

namespace vl::client {

struct RowInsert {
    QString sql; // with '?' placeholders
    QVariantList values;
};

RowInsert InsertBankaRecord(const QString& Table, const records::TBankaRecord& Rec);
RowInsert InsertKodAdRecord(const QString& Table, const records::TKodAdRecord& Rec);
RowInsert InsertStokBirimRecord(const QString& Table, const records::TStokBirimRecord& Rec);
RowInsert InsertCariRecord(const QString& Table, const records::TCariRecord& Rec);
RowInsert InsertDepoRecord(const QString& Table, const records::TDepoRecord& Rec);
RowInsert InsertDovizRecord(const QString& Table, const records::TDovizRecord& Rec);
RowInsert InsertKasaRecord(const QString& Table, const records::TKasaRecord& Rec);
RowInsert InsertPersonelRecord(const QString& Table, const records::TPersonelRecord& Rec);
RowInsert InsertStokRecord(const QString& Table, const records::TStokRecord& Rec);

// The writer of each kind, on its local table.
class MasterRecords {
public:
    static const RowWriter& banka();           // TBLBANKALAR
    static const RowWriter& kodAd();           // TBLBAYRAKKODLARI
    static const RowWriter& stokBirim();       // TBLBIRIMLEREX
    static const RowWriter& cari();            // TBLCARI
    static const RowWriter& depo();            // TBLDEPOLAR
    static const RowWriter& doviz();           // TBLDOVIZLER
    static const RowWriter& kasa();            // TBLKASALAR
    static const RowWriter& personel();        // TBLPERSONEL
    static const RowWriter& stok();            // TBLSTOKLAR
    static const RowWriter& muadilKod();       // TBLBIRIMMUADILKOD
    static const RowWriter& cariSube();        // TBLCARISUBELER
    static const RowWriter& dizayn();          // TBLPRINTER
    static const RowWriter& kartAnlasma();     // TBLKARTANLASMA
    static const RowWriter& urunKisitlama();   // TBLURUNKISITLAMA
    static const RowWriter& bekleyenSiparis(); // TBLBEKLEYENSIPARIS, prices and quantities to 2 decimals
    static const RowWriter& envanter();        // TBLDEPOENVANTER, quantities to 3 decimals
    static const RowWriter& borcVadesi();      // TBLBORCVADESI, VADE a date, BORC to 2 decimals
    static const RowWriter& bolge();           // TBLBOLGELER (PERSONEL)
    static const RowWriter& bolgeCari();       // TBLBOLGELERDETAY; BOLGEID is bound before its values
    static const RowWriter& protokolBaslik();  // TBLPROTOKOLBASLIK (BASLAMA, BITIS, KDVDAHIL)
    // The rules and campaigns of a protocol; PROTOKOLID is bound before their values.
    static const RowWriter& protokolCari();     // TBLPROTOKOLCARI
    static const RowWriter& protokolStok();     // TBLPROTOKOLSTOK, price and discounts to 2 decimals
    static const RowWriter& protokolKampanya(); // TBLPROTOKOLKAMPANYA
};

} // namespace vl::client
