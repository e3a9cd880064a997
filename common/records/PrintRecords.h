/*
 * Fixes where each field of a print record sits, so that records can travel as raw bytes. Each
 * list gives a field's type, name and offset, and the VL_RECORD line after it gives the total
 * size. Gaps that alignment leaves between fields are spelled out as Reserved fields, so a list
 * covers its record from the first byte to the last. PrintBlocks joins these records into jobs,
 * and its fixed size of 3008 rests on the sizes here: 2228 + 720 + 5 x 12. forEachPrintRecordKind
 * then names the kinds for code that treats them alike.
 */
#pragma once

// The records of a print job, one layout for Velmora (which writes them) and
// vlPrint (which reads them): a price label, a warehouse movement line, and
// the four parts of a document block (customer, header, VAT bases, lines).
// Amounts are 32-bit Singles here, as the print format has always carried
// them. Fill a record from zeroed<Rec>() so its free bytes stay zero.

#include "records/RecordTypes.h"

namespace vl::records {

// One price label.
#define VL_FIELDS_TFiyatGor(X, R)                                                                                      \
    X(R, S255, StokKodu, 0)                                                                                            \
    X(R, S255, Cinsi, 512)                                                                                             \
    X(R, S255, Barkod, 1024)                                                                                           \
    X(R, S255, BirimAdi, 1536)                                                                                         \
    X(R, F32, KDV, 2048)                                                                                               \
    X(R, F32, Fiyati, 2052)                                                                                            \
    X(R, F32, Fiyati1, 2056)                                                                                           \
    X(R, F32, Fiyati2, 2060)                                                                                           \
    X(R, F32, Fiyati3, 2064)                                                                                           \
    X(R, F32, Fiyati4, 2068)                                                                                           \
    X(R, F32, AlisF, 2072)                                                                                             \
    X(R, F32, Carpan, 2076)                                                                                            \
    X(R, I32, kopyaSayisi, 2080)

// The size must be where the last field ends: four strings of 512 bytes take 2048, eight Singles
// take 32 more, and kopyaSayisi at 2080 ends at 2084. Nothing here needs more than 4-byte
// alignment, so no filler follows. Label blocks hold these records back to back with no count, so
// three labels take 6252 bytes, and a wrong size would shift each label after the first.
VL_RECORD(TFiyatGor, 2084)

// One line of a warehouse movement.
#define VL_FIELDS_TSDepoHareketDetay(X, R)                                                                             \
    X(R, S64, BIRIMADI, 0)                                                                                             \
    X(R, S64, CINSI, 130)                                                                                              \
    X(R, S64, STOKKODU, 260)                                                                                           \
    X(R, Reserved2, RESERVED390, 390)                                                                                  \
    X(R, F32, CARPAN, 392)                                                                                             \
    X(R, F32, ISKONTO1, 396)                                                                                           \
    X(R, F32, ISKONTO2, 400)                                                                                           \
    X(R, F32, ISKONTO3, 404)                                                                                           \
    X(R, F32, ISKONTO4, 408)                                                                                           \
    X(R, F32, MIKTARI, 412)                                                                                            \
    X(R, F32, FIYATI, 416)

VL_RECORD(TSDepoHareketDetay, 420)

// The customer of a printed document.
#define VL_FIELDS_TSCariKart(X, R)                                                                                     \
    X(R, S64, FirmaKodu, 0)                                                                                            \
    X(R, S64, FirmaAdi, 130)                                                                                           \
    X(R, S64, FirmaUnvani, 260)                                                                                        \
    X(R, S64, VergiDairesi, 390)                                                                                       \
    X(R, S64, VergiNosu, 520)                                                                                          \
    X(R, S64, WEB, 650)                                                                                                \
    X(R, S64, EMail, 780)                                                                                              \
    X(R, S64, TCKimlikNo, 910)                                                                                         \
    X(R, S64, OK1, 1040)                                                                                               \
    X(R, S64, OK2, 1170)                                                                                               \
    X(R, S64, OK3, 1300)                                                                                               \
    X(R, S64, OK4, 1430)                                                                                               \
    X(R, S64, OK5, 1560)                                                                                               \
    X(R, S255, Adres, 1690)                                                                                            \
    X(R, Reserved2, RESERVED2202, 2202)                                                                                \
    X(R, F32, Bakiye, 2204)                                                                                            \
    X(R, F32, sonTahsilat, 2208)                                                                                       \
    X(R, F32, NakitTahsilat, 2212)                                                                                     \
    X(R, F32, CekTahsilat, 2216)                                                                                       \
    X(R, F32, SenetTahsilat, 2220)                                                                                     \
    X(R, F32, VISATahsilat, 2224)

VL_RECORD(TSCariKart, 2228)

// The header of a printed document. Tip is 0 for orders, 1 for every kind
// already in the customer's balance; Tutari is the net total.
#define VL_FIELDS_TSFatura(X, R)                                                                                       \
    X(R, I32, Tip, 0)                                                                                                  \
    X(R, I32, KalemSayisi, 4)                                                                                          \
    X(R, I32, OkumaSayisi, 8)                                                                                          \
    X(R, S64, Kod1, 12)                                                                                                \
    X(R, S64, Kod2, 142)                                                                                               \
    X(R, S64, Depo, 272)                                                                                               \
    X(R, S64, BelgeNo, 402)                                                                                            \
    X(R, S64, Plasiyer, 532)                                                                                           \
    X(R, Reserved2, RESERVED662, 662)                                                                                  \
    X(R, DT, Tarih, 664)                                                                                               \
    X(R, DT, Saat, 672)                                                                                                \
    X(R, F32, Isk1Y, 680)                                                                                              \
    X(R, F32, Isk2Y, 684)                                                                                              \
    X(R, F32, Isk1T, 688)                                                                                              \
    X(R, F32, Isk2T, 692)                                                                                              \
    X(R, F32, KDVT, 696)                                                                                               \
    X(R, F32, OTVT, 700)                                                                                               \
    X(R, F32, Tutari, 704)                                                                                             \
    X(R, F32, MiktarToplami, 708)                                                                                      \
    X(R, F32, SatirIskontosu, 712)                                                                                     \
    X(R, Reserved4, RESERVED716, 716)

VL_RECORD(TSFatura, 720)

// One VAT base of a printed document; a document carries five, the rates
// that have a base first and all-zero entries after them.
#define VL_FIELDS_TSKDVMatrahlari(X, R)                                                                                \
    X(R, F32, Matrah, 0)                                                                                               \
    X(R, F32, KDV, 4)                                                                                                  \
    X(R, F32, KDVTutari, 8)

VL_RECORD(TSKDVMatrahlari, 12)

// One line of a printed document.
#define VL_FIELDS_TSFaturaDetay(X, R)                                                                                  \
    X(R, S64, Cinsi, 0)                                                                                                \
    X(R, S64, BirimAdi, 130)                                                                                           \
    X(R, S64, StokKodu, 260)                                                                                           \
    X(R, S64, Barkod, 390)                                                                                             \
    X(R, F32, ISKONTO1, 520)                                                                                           \
    X(R, F32, ISKONTO2, 524)                                                                                           \
    X(R, F32, ISKONTO3, 528)                                                                                           \
    X(R, F32, ISKONTO4, 532)                                                                                           \
    X(R, F32, ISKONTOTOPLAMI, 536)                                                                                     \
    X(R, F32, KDV, 540)                                                                                                \
    X(R, F32, KDVTUTARI, 544)                                                                                          \
    X(R, F32, OTVYUZDE, 548)                                                                                           \
    X(R, F32, OTVTUTARI, 552)                                                                                          \
    X(R, F32, FIYATI, 556)                                                                                             \
    X(R, F32, MIKTARI, 560)                                                                                            \
    X(R, I32, OKUMASAYISI, 564)

VL_RECORD(TSFaturaDetay, 568)

// The header of a printed collection receipt (the device's own layouts
// only; it never travels to the print server).
#define VL_FIELDS_TSTahsilat(X, R)                                                                                     \
    X(R, S64, Kod1, 0)                                                                                                 \
    X(R, S64, Kod2, 130)                                                                                               \
    X(R, S64, Plasiyer, 260)                                                                                           \
    X(R, Reserved2, RESERVED390, 390)                                                                                  \
    X(R, DT, Tarih, 392)                                                                                               \
    X(R, DT, Saat, 400)                                                                                                \
    X(R, F32, Tutari, 408)                                                                                             \
    X(R, F32, Nakit, 412)                                                                                              \
    X(R, F32, Cek, 416)                                                                                                \
    X(R, F32, Senet, 420)                                                                                              \
    X(R, F32, VISA, 424)                                                                                               \
    X(R, Reserved4, RESERVED428, 428)

VL_RECORD(TSTahsilat, 432)

// One payment line of a printed collection receipt.
#define VL_FIELDS_TSTahsilatDetay(X, R)                                                                                \
    X(R, S64, ISLEM, 0)                                                                                                \
    X(R, Reserved2, RESERVED130, 130)                                                                                  \
    X(R, Reserved4, RESERVED132, 132)                                                                                  \
    X(R, DT, VADE, 136)                                                                                                \
    X(R, F32, TUTAR, 144)                                                                                              \
    X(R, Reserved4, RESERVED148, 148)

VL_RECORD(TSTahsilatDetay, 152)

// Every print record kind, for code that must visit all of them (tests).
template <class Visitor>
void forEachPrintRecordKind(Visitor&& v)
{
    // The list is kept by hand: a record declared above but not named here still compiles and is
    // simply skipped by the visitor, so add a line with each new VL_RECORD. The template keyword
    // is needed because the type of v depends on a template parameter; without it the compiler
    // would take the < for a comparison. A visitor is an object whose call operator is a template
    // without arguments, such as a C++20 lambda.
    v.template operator()<TFiyatGor>();
    // Three strings of 130 bytes end at 390, which is no multiple of 4, so RESERVED390 fills two
    // bytes and CARPAN starts at 392. Seven Singles follow, 392 + 7 x 4 = 420, which is the whole
    // size. A movement block has no header, so line n starts at 420 x n: the third line, n = 2, is
    // at 840.
    v.template operator()<TSDepoHareketDetay>();
    // Thirteen strings of 130 bytes end at 1690, where the longer Adres begins; it ends at 2202,
    // and two reserved bytes bring Bakiye to 2204. Six Singles then end at 2228. That size is a
    // multiple of 4 but not of 8, which matters in a document block: the header after it starts at
    // 2228, so its dates are not on multiples of 8 there and must be copied out, not read through
    // a cast pointer.
    v.template operator()<TSCariKart>();
    // Three integers and five strings end at 12 + 5 x 130 = 662, so two reserved bytes put Tarih
    // on 664, a multiple of 8. The nine Singles from Isk1Y end at 716, and RESERVED716 rounds the
    // record up to 720 for the sake of its two dates. Tutari is a Single: above 131,072
    // neighbouring Singles are 1/64 apart, so 150000.01 is held as 150000.015625.
    v.template operator()<TSFatura>();
    // Three Singles make 12 bytes with no filler. FaturaPrintStream::read takes up to five of
    // these before it looks for lines, and it goes by the bytes left, not by their content. The
    // five entries therefore hold 60 bytes of each written block, from 2948 to 3007, and the first
    // line starts at 3008. Growing this record would move the lines and change kFixedBytes.
    v.template operator()<TSKDVMatrahlari>();
    // Four strings end at 520, already a multiple of 4, so the eleven Singles follow at once and
    // end at 564, where OKUMASAYISI closes the record at 568. In a written document block line n
    // starts at 3008 + 568 x n, so the second line is at 3576. Their number is not stored with
    // them: read finds it by taking whole lines until fewer than 568 bytes are left.
    v.template operator()<TSFaturaDetay>();
    // Three strings end at 390 and two reserved bytes bring Tarih to 392, a multiple of 8. Tarih
    // and Saat are two separate 8-byte fields, then five Singles run from 408 to 428. The last
    // four bytes are reserved so that the size, 432, is again a multiple of 8 and the dates of the
    // next record in an array stay aligned. Those four bytes are the place a further Single could
    // take without moving anything.
    v.template operator()<TSTahsilat>();
    // ISLEM ends at 130 while VADE needs a multiple of 8, so six bytes are filled by two reserved
    // fields, 2 at 130 and 4 at 132, and VADE starts at 136. TUTAR ends at 148, and four more
    // reserved bytes make 152, or 19 x 8. Field names are upper case here and mixed case in the
    // header record, where the amount is Tutari; code that finds fields by name must use each
    // record's own spelling.
    v.template operator()<TSTahsilatDetay>();
}

} // namespace vl::records
