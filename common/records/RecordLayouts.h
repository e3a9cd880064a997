/*
 * Lays out each stream record as a macro list of type, name and offset, closed by a VL_RECORD line
 * with the total size. Generic code such as fillRecord walks the field table of a record through
 * RecordTraits, so one entry decides both the bytes and the column looked up. Offsets are worked
 * out by hand: a new field starts where the one before it ends, rounded up to its own alignment,
 * and later offsets and the size must follow. forEachRecordKind at the end names the kinds for
 * code that handles them alike.
 */
#pragma once

// Every stream record exchanged between vlServer and Velmora, one field list
// per kind with the byte offset each field has on the wire. Names are the
// query columns the server's fillers read and the columns of the client's
// local tables.
//
// Two layouts chosen on purpose:
// - TEkstreRecord carries BORC and ALACAK as Doubles (544 bytes): 32-bit
//   floats give wrong cents on balances above about 100,000.
// - TMendilSiparisRecord holds the salesperson's name at 1048 (PLASIYERADI),
//   as the client fills it; the server uses it as the order's sub-folder.

#include "records/RecordTypes.h"

namespace vl::records {

// ---- master data ----

#define VL_FIELDS_TCariRecord(X, R)                                                                                    \
    X(R, S64, FIRMAKODU, 0)                                                                                            \
    X(R, S255, FIRMAADI, 130)                                                                                          \
    X(R, S255, FIRMAUNVANI, 642)                                                                                       \
    X(R, S64, YETKILI, 1154)                                                                                           \
    X(R, I32, FIRMATIPI, 1284)                                                                                         \
    X(R, DT, KAYITTARIHI, 1288)                                                                                        \
    X(R, I32, DELETED, 1296)                                                                                           \
    X(R, F64, BAKIYE, 1304)                                                                                            \
    X(R, S64, VERGIDAIRESI, 1312)                                                                                      \
    X(R, S64, VERGINO, 1442)                                                                                           \
    X(R, S64, KOD1, 1572)                                                                                              \
    X(R, S64, KOD2, 1702)                                                                                              \
    X(R, S64, KOD3, 1832)                                                                                              \
    X(R, S64, KOD4, 1962)                                                                                              \
    X(R, S64, KOD5, 2092)                                                                                              \
    X(R, S64, EMAIL, 2222)                                                                                             \
    X(R, S64, URL, 2352)                                                                                               \
    X(R, S64, TELEFON1, 2482)                                                                                          \
    X(R, S64, TELEFON2, 2612)                                                                                          \
    X(R, S64, TELEFON3, 2742)                                                                                          \
    X(R, S64, FAKS, 2872)                                                                                              \
    X(R, F64, RISKLIMITI, 3008)                                                                                        \
    X(R, I32, DOVIZID, 3016)                                                                                           \
    X(R, S64, SATISISKONTO, 3020)                                                                                      \
    X(R, F64, TLBAKIYE, 3152)                                                                                          \
    X(R, F64, VADEFARKI, 3160)                                                                                         \
    X(R, I32, SATISYAPILMASIN, 3168)                                                                                   \
    X(R, I32, KARTNO, 3172)                                                                                            \
    X(R, I32, OPSIYONGUN, 3176)                                                                                        \
    X(R, S64, SEHIR, 3180)                                                                                             \
    X(R, S64, GRUPADI, 3310)                                                                                           \
    X(R, S64, ILCE, 3440)                                                                                              \
    X(R, I32, ANAHESAP, 3572)                                                                                          \
    X(R, S64, BARKOD, 3576)                                                                                            \
    X(R, I32, FIYATGRUBU, 3708)                                                                                        \
    X(R, S64, ALISISKONTO, 3712)                                                                                       \
    X(R, S64, ULKE, 3842)                                                                                              \
    X(R, S64, POSTAKODU, 3972)                                                                                         \
    X(R, S64, ADRES, 4102)                                                                                             \
    X(R, I32, EFATURACARI, 4232)

// The size is where the last field ends, rounded up to the strictest alignment in the record.
// EFATURACARI starts at 4232 and ends at 4236, and the Doubles need multiples of 8, so the size is
// 4240 with four free bytes at the end. The widths can be read off the lists: S64 takes 130 bytes,
// S255 512, I32 4, F64 and DT 8. Strings may start on any even offset, an I32 on a multiple of 4,
// an F64 or DT on a multiple of 8. Both programs must take up a changed layout together.
VL_RECORD(TCariRecord, 4240)

#define VL_FIELDS_TStokRecord(X, R)                                                                                    \
    X(R, S255, CINSI, 0)                                                                                               \
    X(R, S64, STOKKODU, 512)                                                                                           \
    X(R, F64, GIREN, 648)                                                                                              \
    X(R, F64, CIKAN, 656)                                                                                              \
    X(R, DT, KAYITTARIHI, 664)                                                                                         \
    X(R, I32, DELETED, 672)                                                                                            \
    X(R, S64, KOD1, 676)                                                                                               \
    X(R, S64, KOD2, 806)                                                                                               \
    X(R, S64, KOD3, 936)                                                                                               \
    X(R, S64, KOD4, 1066)                                                                                              \
    X(R, S64, KOD5, 1196)                                                                                              \
    X(R, I32, ANABIRIM, 1328)                                                                                          \
    X(R, I32, KDV, 1332)                                                                                               \
    X(R, I32, KDVDAHIL, 1336)                                                                                          \
    X(R, I32, STOKTIPI, 1340)                                                                                          \
    X(R, I32, KARTNO, 1344)                                                                                            \
    X(R, DT, SATF1DTARIH, 1352)                                                                                        \
    X(R, DT, SATF2DTARIH, 1360)                                                                                        \
    X(R, DT, SATF3DTARIH, 1368)                                                                                        \
    X(R, DT, SATF4DTARIH, 1376)                                                                                        \
    X(R, S64, ETKENMADDE, 1384)                                                                                        \
    X(R, S64, GRUPADI, 1514)                                                                                           \
    X(R, I32, IKRAM, 1644)                                                                                             \
    X(R, F64, OTVYUZDE, 1648)                                                                                          \
    X(R, F64, MALIYET, 1656)

VL_RECORD(TStokRecord, 1664)

#define VL_FIELDS_TStokBirimRecord(X, R)                                                                               \
    X(R, I32, STOKID, 0)                                                                                               \
    X(R, DT, KAYITTARIHI, 8)                                                                                           \
    X(R, S64, BARKOD, 16)                                                                                              \
    X(R, S64, BIRIMADI, 146)                                                                                           \
    X(R, F64, SATISFIYATI1, 280)                                                                                       \
    X(R, F64, SATISFIYATI2, 288)                                                                                       \
    X(R, F64, SATISFIYATI3, 296)                                                                                       \
    X(R, F64, SATISFIYATI4, 304)                                                                                       \
    X(R, I32, SATISFIYATIPB1, 312)                                                                                     \
    X(R, I32, SATISFIYATIPB2, 316)                                                                                     \
    X(R, I32, SATISFIYATIPB3, 320)                                                                                     \
    X(R, I32, SATISFIYATIPB4, 324)                                                                                     \
    X(R, F64, ALISFIYATI1, 328)                                                                                        \
    X(R, F64, ALISFIYATI2, 336)                                                                                        \
    X(R, F64, ALISFIYATI3, 344)                                                                                        \
    X(R, F64, ALISFIYATI4, 352)                                                                                        \
    X(R, I32, ALISFIYATIPB1, 360)                                                                                      \
    X(R, I32, ALISFIYATIPB2, 364)                                                                                      \
    X(R, I32, ALISFIYATIPB3, 368)                                                                                      \
    X(R, I32, ALISFIYATIPB4, 372)                                                                                      \
    X(R, F64, CARPAN, 376)                                                                                             \
    X(R, I32, KARTNO, 384)                                                                                             \
    X(R, F64, EN, 392)                                                                                                 \
    X(R, F64, BOY, 400)                                                                                                \
    X(R, F64, YUKSEKLIK, 408)                                                                                          \
    X(R, I32, PLUNO, 416)                                                                                              \
    X(R, F64, MINUMUMFIYAT, 424)                                                                                       \
    X(R, I32, MINUMUMFIYATPB, 432)                                                                                     \
    X(R, F64, MAXIMUMFIYAT, 440)                                                                                       \
    X(R, I32, MAXIMUMFIYATPB, 448)                                                                                     \
    X(R, I32, EXTERNALDBIND, 452)                                                                                      \
    X(R, F64, SATISINDIRIM, 456)

VL_RECORD(TStokBirimRecord, 464)

#define VL_FIELDS_TDepoRecord(X, R)                                                                                    \
    X(R, S255, KOD, 0)                                                                                                 \
    X(R, S255, ACIKLAMA, 512)                                                                                          \
    X(R, I32, DELETED, 1024)                                                                                           \
    X(R, DT, KAYITTARIHI, 1032)                                                                                        \
    X(R, I32, KARTNO, 1040)

VL_RECORD(TDepoRecord, 1048)

#define VL_FIELDS_TPersonelRecord(X, R)                                                                                \
    X(R, S255, AD, 0)                                                                                                  \
    X(R, S255, SOYAD, 512)                                                                                             \
    X(R, S255, ADRES, 1024)                                                                                            \
    X(R, S255, TELEFON1, 1536)                                                                                         \
    X(R, S255, TELEFON2, 2048)                                                                                         \
    X(R, S255, SICILNO, 2560)                                                                                          \
    X(R, S255, KIMLIKNO, 3072)                                                                                         \
    X(R, S255, UYRUGU, 3584)                                                                                           \
    X(R, S255, KANGRUBU, 4096)                                                                                         \
    X(R, S255, MESLEGI, 4608)                                                                                          \
    X(R, S255, TAHSILI, 5120)                                                                                          \
    X(R, S255, EHLIYETSINIFI, 5632)                                                                                    \
    X(R, S255, EHLIYETNO, 6144)                                                                                        \
    X(R, S255, BANKA, 6656)                                                                                            \
    X(R, S255, BANKASUBE, 7168)                                                                                        \
    X(R, S255, BANKAHESAPNO, 7680)                                                                                     \
    X(R, DT, ISEGIRISTARIHI, 8192)                                                                                     \
    X(R, S255, GOREVI, 8200)                                                                                           \
    X(R, S255, SSKSICILNO, 8712)                                                                                       \
    X(R, S255, CINSIYET, 9224)                                                                                         \
    X(R, S255, MEDENIHAL, 9736)                                                                                        \
    X(R, I32, COCUKSAYISI, 10248)                                                                                      \
    X(R, DT, ISTENCIKISTARIHI, 10256)                                                                                  \
    X(R, S255, CIKISNEDENI, 10264)                                                                                     \
    X(R, S255, BABAADI, 10776)                                                                                         \
    X(R, S255, ANAADI, 11288)                                                                                          \
    X(R, DT, DOGUMTARIHI, 11800)                                                                                       \
    X(R, S255, DOGUMYERI, 11808)                                                                                       \
    X(R, S255, NUFUSSERINO, 12320)                                                                                     \
    X(R, S255, NUFUSIL, 12832)                                                                                         \
    X(R, S255, NUFUSILCE, 13344)                                                                                       \
    X(R, S255, NUFUSMAHKOY, 13856)                                                                                     \
    X(R, S255, NUFUSCILTNO, 14368)                                                                                     \
    X(R, S255, NUFUSAILESIRANO, 14880)                                                                                 \
    X(R, S255, NUFUSSIRANO, 15392)                                                                                     \
    X(R, S255, DINI, 15904)                                                                                            \
    X(R, S255, VERYER, 16416)                                                                                          \
    X(R, DT, VERTARIH, 16928)                                                                                          \
    X(R, S255, EMAIL, 16936)                                                                                           \
    X(R, S255, WEB, 17448)                                                                                             \
    X(R, I32, ASKERLIKYAPTI, 17960)                                                                                    \
    X(R, S255, ILKSOYADI, 17964)                                                                                       \
    X(R, S255, ONISUNVANI, 18476)                                                                                      \
    X(R, S255, ONISADRESI, 18988)                                                                                      \
    X(R, S255, ONISTEL, 19500)                                                                                         \
    X(R, I32, BOY, 20012)                                                                                              \
    X(R, I32, KILO, 20016)                                                                                             \
    X(R, DT, KAYITTARIHI, 20024)                                                                                       \
    X(R, I32, DELETED, 20032)                                                                                          \
    X(R, I32, AKTIF, 20036)                                                                                            \
    X(R, S255, KOD1, 20040)                                                                                            \
    X(R, S255, KOD2, 20552)                                                                                            \
    X(R, S255, KOD3, 21064)                                                                                            \
    X(R, S255, KOD4, 21576)                                                                                            \
    X(R, S255, KOD5, 22088)                                                                                            \
    X(R, S255, DEPARTMAN, 22600)                                                                                       \
    X(R, I32, KARTNO, 23112)                                                                                           \
    X(R, I32, PERSONELTIP, 23116)                                                                                      \
    X(R, I32, DEPOKARTNO, 23120)                                                                                       \
    X(R, I32, FIATGRUBU, 23124)                                                                                        \
    X(R, I32, SILME, 23128)                                                                                            \
    X(R, I32, PRINTER, 23132)                                                                                          \
    X(R, I32, TURKCEPRINTER, 23136)                                                                                    \
    X(R, I32, BAUDRATE, 23140)                                                                                         \
    X(R, S255, TERMINALDIZINI, 23144)                                                                                  \
    X(R, I32, ISKONTOYAPAR, 23656)                                                                                     \
    X(R, I32, FIATDEGISTIRIR, 23660)                                                                                   \
    X(R, I32, EKSISATISYAPAR, 23664)                                                                                   \
    X(R, I32, OPSIYONDEGISTIRIR, 23668)                                                                                \
    X(R, I32, ROOTAUY, 23672)                                                                                          \
    X(R, I32, ROOTDISITAHSILAT, 23676)                                                                                 \
    X(R, I32, ROOTDISISIPARIS, 23680)                                                                                  \
    X(R, I32, RAFKONTROL, 23684)                                                                                       \
    X(R, S255, COMPORT, 23688)                                                                                         \
    X(R, S255, MUSTERISIRALAMA, 24200)                                                                                 \
    X(R, I32, MUSTERIDOLDUR, 24712)                                                                                    \
    X(R, I32, STOKDOLDUR, 24716)                                                                                       \
    X(R, I32, ILKFATURANO, 24720)                                                                                      \
    X(R, I32, ILKIRSALIYENO, 24724)                                                                                    \
    X(R, S255, UYARIACIKLAMA, 24728)                                                                                   \
    X(R, S255, ISLEMUYARISI, 25240)                                                                                    \
    X(R, F64, MAAS, 25752)                                                                                             \
    X(R, I32, MAASTIPI, 25760)                                                                                         \
    X(R, S255, KULLANICIADI, 25764)                                                                                    \
    X(R, S255, PASSWORD, 26276)                                                                                        \
    X(R, I32, PRIMORANI, 26788)                                                                                        \
    X(R, I32, KASAKARTNO, 26792)                                                                                       \
    X(R, I32, IADEDEPOKARTNO, 26796)                                                                                   \
    X(R, I32, DEPO, 26800)                                                                                             \
    X(R, I32, ENTEGRE, 26804)                                                                                          \
    X(R, F64, AILEGECIMINDIRIMI, 26808)                                                                                \
    X(R, F64, MAXISKONTO, 26816)                                                                                       \
    X(R, F64, KAPASITE, 26824)                                                                                         \
    X(R, S64, BELGEBASLIK, 26832)                                                                                      \
    X(R, I32, FATURANO, 26964)                                                                                         \
    X(R, I32, THSILATNO, 26968)                                                                                        \
    X(R, F64, SATISLIMITI, 26976)

VL_RECORD(TPersonelRecord, 26984)

// ---- reference downloads ----

#define VL_FIELDS_TBankaRecord(X, R)                                                                                   \
    X(R, S255, BANKAKODU, 0)                                                                                           \
    X(R, S255, BANKAADI, 512)                                                                                          \
    X(R, S255, MUDUR, 1024)                                                                                            \
    X(R, S255, MUDURCEPTEL, 1536)                                                                                      \
    X(R, S255, YETKILI, 2048)                                                                                          \
    X(R, S255, TELEFON, 2560)                                                                                          \
    X(R, S255, FAX, 3072)                                                                                              \
    X(R, S255, HESAPNO, 3584)                                                                                          \
    X(R, I32, DOVIZID, 4096)                                                                                           \
    X(R, S255, KOD1, 4100)                                                                                             \
    X(R, S255, KOD2, 4612)                                                                                             \
    X(R, S255, KOD3, 5124)                                                                                             \
    X(R, S255, KOD4, 5636)                                                                                             \
    X(R, S255, KOD5, 6148)                                                                                             \
    X(R, I32, KOMISYON, 6660)                                                                                          \
    X(R, S255, ADRES, 6664)                                                                                            \
    X(R, S255, SUBE, 7176)                                                                                             \
    X(R, I32, DELETED, 7688)                                                                                           \
    X(R, DT, KAYITTARIHI, 7696)                                                                                        \
    X(R, I32, KARTNO, 7704)                                                                                            \
    X(R, S255, ISLEMUYARISI, 7708)                                                                                     \
    X(R, S255, UYARIACIKLAMA, 8220)                                                                                    \
    X(R, S255, IBANNO, 8732)

VL_RECORD(TBankaRecord, 9248)

#define VL_FIELDS_TKasaRecord(X, R)                                                                                    \
    X(R, I32, KARTNO, 0)                                                                                               \
    X(R, S255, KASAADI, 4)                                                                                             \
    X(R, S255, ACIKLAMA, 516)                                                                                          \
    X(R, I32, DELETED, 1028)                                                                                           \
    X(R, DT, KAYITTARIHI, 1032)

VL_RECORD(TKasaRecord, 1040)

#define VL_FIELDS_TDovizRecord(X, R)                                                                                   \
    X(R, I32, ID, 0)                                                                                                   \
    X(R, S64, SEMBOL, 4)                                                                                               \
    X(R, S64, ACIKLAMA, 134)                                                                                           \
    X(R, F64, ALISKURU, 264)                                                                                           \
    X(R, F64, SATISKURU, 272)

VL_RECORD(TDovizRecord, 280)

#define VL_FIELDS_TKodAdRecord(X, R)                                                                                   \
    X(R, I32, KOD, 0)                                                                                                  \
    X(R, S255, BIRIMADI, 4)

VL_RECORD(TKodAdRecord, 516)

#define VL_FIELDS_TMuadilKodRecord(X, R)                                                                               \
    X(R, I32, RENK, 0)                                                                                                 \
    X(R, I32, DESEN, 4)                                                                                                \
    X(R, I32, BEDEN, 8)                                                                                                \
    X(R, I32, BIRIMKARTNO, 12)                                                                                         \
    X(R, S64, BARKOD, 16)

VL_RECORD(TMuadilKodRecord, 148)

#define VL_FIELDS_TCariSubeRecord(X, R)                                                                                \
    X(R, I32, CARIID, 0)                                                                                               \
    X(R, I32, ID, 4)                                                                                                   \
    X(R, S64, SUBEADI, 8)                                                                                              \
    X(R, S255, ADRESI, 138)

VL_RECORD(TCariSubeRecord, 652)

#define VL_FIELDS_TKartAnlasmaRecord(X, R)                                                                             \
    X(R, I32, BASLIKID, 0)                                                                                             \
    X(R, I32, KARTNO, 4)                                                                                               \
    X(R, S255, BANKA, 8)                                                                                               \
    X(R, S255, ANLASMANO, 520)                                                                                         \
    X(R, S255, KARTADI, 1032)                                                                                          \
    X(R, I32, DELETED, 1544)                                                                                           \
    X(R, DT, KAYITTARIHI, 1552)

VL_RECORD(TKartAnlasmaRecord, 1560)

#define VL_FIELDS_TEnvanterRecord(X, R)                                                                                \
    X(R, I32, DEPOID, 0)                                                                                               \
    X(R, I32, STOKID, 4)                                                                                               \
    X(R, F64, ENVANTER, 8)

VL_RECORD(TEnvanterRecord, 16)

#define VL_FIELDS_TUrunKisitlamaRecord(X, R)                                                                           \
    X(R, I32, FILTREALANI, 0)                                                                                          \
    X(R, S64, FILTREDEGERI, 4)                                                                                         \
    X(R, F64, MAXIMUMMIKTAR, 136)

VL_RECORD(TUrunKisitlamaRecord, 144)

// ---- store-served ----

#define VL_FIELDS_TDizaynRecord(X, R)                                                                                  \
    X(R, I32, PRNTYPE, 0)                                                                                              \
    X(R, I32, ISLEM, 4)                                                                                                \
    X(R, S255, PRNDATA, 8)

VL_RECORD(TDizaynRecord, 520)

#define VL_FIELDS_TBolgeRecord(X, R)                                                                                   \
    X(R, I32, ID, 0)                                                                                                   \
    X(R, I32, PERSONEL, 4)

VL_RECORD(TBolgeRecord, 8)

#define VL_FIELDS_TBolgeCariRecord(X, R)                                                                               \
    X(R, I32, CARIID, 0)                                                                                               \
    X(R, I32, GUN, 4)                                                                                                  \
    X(R, F64, SIRANO, 8)

VL_RECORD(TBolgeCariRecord, 16)

#define VL_FIELDS_TProtokolRecord(X, R)                                                                                \
    X(R, I32, ID, 0)                                                                                                   \
    X(R, DT, BASLAMA, 8)                                                                                               \
    X(R, DT, BITIS, 16)                                                                                                \
    X(R, I32, CARICOUNT, 24)                                                                                           \
    X(R, I32, STOKCOUNT, 28)                                                                                           \
    X(R, I32, KAMPANYACOUNT, 32)                                                                                       \
    X(R, I32, KDVDAHIL, 36)

VL_RECORD(TProtokolRecord, 40)

#define VL_FIELDS_TProtokolCariRecord(X, R)                                                                            \
    X(R, I32, OPERAND, 0)                                                                                              \
    X(R, I32, FIELDNAME, 4)                                                                                            \
    X(R, S255, FLDVALUE, 8)

VL_RECORD(TProtokolCariRecord, 520)

#define VL_FIELDS_TProtokolStokRecord(X, R)                                                                            \
    X(R, I32, OPERAND, 0)                                                                                              \
    X(R, I32, FIELDNAME, 4)                                                                                            \
    X(R, I32, FIYATTIP, 8)                                                                                             \
    X(R, S255, FLDVALUE, 12)                                                                                           \
    X(R, F64, FIYAT, 528)                                                                                              \
    X(R, F64, ISKONTO1, 536)                                                                                           \
    X(R, F64, ISKONTO2, 544)                                                                                           \
    X(R, F64, ISKONTO3, 552)                                                                                           \
    X(R, F64, ISKONTO4, 560)

VL_RECORD(TProtokolStokRecord, 568)

#define VL_FIELDS_TProtokolKampanyaRecord(X, R)                                                                        \
    X(R, I32, STOKID, 0)                                                                                               \
    X(R, F64, MIKTAR, 8)                                                                                               \
    X(R, I32, FIATTIP, 16)                                                                                             \
    X(R, F64, FIAT, 24)                                                                                                \
    X(R, F64, ISKONTO1, 32)                                                                                            \
    X(R, F64, ISKONTO2, 40)                                                                                            \
    X(R, F64, ISKONTO3, 48)                                                                                            \
    X(R, F64, ISKONTO4, 56)                                                                                            \
    X(R, I32, OPSIYONGUN, 64)                                                                                          \
    X(R, I32, FIELDNAME, 68)                                                                                           \
    X(R, I32, HEDEFSTOK, 72)                                                                                           \
    X(R, F64, HEDEFMIKTAR, 80)

VL_RECORD(TProtokolKampanyaRecord, 88)

// ---- documents ----

#define VL_FIELDS_TFaturaBaslikRecord(X, R)                                                                            \
    X(R, I32, CARIID, 0)                                                                                               \
    X(R, F64, TUTARI, 8)                                                                                               \
    X(R, S255, BELGENO, 16)                                                                                            \
    X(R, S255, ACIKLAMA, 528)                                                                                          \
    X(R, DT, TARIH, 1040)                                                                                              \
    X(R, I32, ISKONTOTIP, 1048)                                                                                        \
    X(R, F64, ALTISKONTO1Y, 1056)                                                                                      \
    X(R, F64, ALTISKONTO2Y, 1064)                                                                                      \
    X(R, F64, ALTISKONTO1, 1072)                                                                                       \
    X(R, F64, ALTISKONTO2, 1080)                                                                                       \
    X(R, F64, SATIRISKONTOSU, 1088)                                                                                    \
    X(R, S255, OZELKOD1, 1096)                                                                                         \
    X(R, S255, OZELKOD2, 1608)                                                                                         \
    X(R, S255, OZELKOD3, 2120)                                                                                         \
    X(R, S255, OZELKOD4, 2632)                                                                                         \
    X(R, S255, OZELKOD5, 3144)                                                                                         \
    X(R, I32, DOVIZID, 3656)                                                                                           \
    X(R, F64, KUR, 3664)                                                                                               \
    X(R, I32, DEPOID, 3672)                                                                                            \
    X(R, I32, PERSONELID, 3676)                                                                                        \
    X(R, F64, CARIDOVIZTUTARI, 3680)                                                                                   \
    X(R, F64, KDV, 3688)                                                                                               \
    X(R, I32, AY, 3696)                                                                                                \
    X(R, I32, YIL, 3700)                                                                                               \
    X(R, I32, DELETED, 3704)                                                                                           \
    X(R, DT, KAYITTARIHI, 3712)                                                                                        \
    X(R, I32, KARTNO, 3720)                                                                                            \
    X(R, DT, VADE, 3728)                                                                                               \
    X(R, I32, RECETE, 3736)                                                                                            \
    X(R, I32, SENDSERVER, 3740)                                                                                        \
    X(R, I32, ENTEGRE, 3744)                                                                                           \
    X(R, F64, MASRAF, 3752)                                                                                            \
    X(R, S255, NOTLAR, 3760)                                                                                           \
    X(R, F64, OTVTUTARI, 4272)                                                                                         \
    X(R, I32, SUBEID, 4280)                                                                                            \
    X(R, I32, ISTIYOR, 4284)                                                                                           \
    X(R, Reserved512, RESERVED4288, 4288)                                                                              \
    X(R, I32, SIPARISID, 4800)                                                                                         \
    X(R, S255, KAMPANYA, 4804)

VL_RECORD(TFaturaBaslikRecord, 5320)

#define VL_FIELDS_TFaturaSatirRecord(X, R)                                                                             \
    X(R, I32, FATURAID, 0)                                                                                             \
    X(R, I32, STOKID, 4)                                                                                               \
    X(R, I32, BIRIMID, 8)                                                                                              \
    X(R, F64, MIKTARI, 16)                                                                                             \
    X(R, I32, KDV, 24)                                                                                                 \
    X(R, F64, KDVTUTARI, 32)                                                                                           \
    X(R, F64, ISKONTO1, 40)                                                                                            \
    X(R, F64, ISKONTO2, 48)                                                                                            \
    X(R, F64, ISKONTO3, 56)                                                                                            \
    X(R, F64, ISKONTO4, 64)                                                                                            \
    X(R, F64, FIYATI, 72)                                                                                              \
    X(R, I32, DOVIZID, 80)                                                                                             \
    X(R, F64, KUR, 88)                                                                                                 \
    X(R, F64, ISKONTOTOPLAMI, 96)                                                                                      \
    X(R, I32, SIRANO, 104)                                                                                             \
    X(R, S255, SERINO, 108)                                                                                            \
    X(R, S255, KOD1, 620)                                                                                              \
    X(R, S255, KOD2, 1132)                                                                                             \
    X(R, S255, KOD3, 1644)                                                                                             \
    X(R, S255, KOD4, 2156)                                                                                             \
    X(R, S255, KOD5, 2668)                                                                                             \
    X(R, I32, DEPOID, 3180)                                                                                            \
    X(R, I32, PERSONEL, 3184)                                                                                          \
    X(R, S255, ACIKLAMA, 3188)                                                                                         \
    X(R, S64, BIRIMADI, 3700)                                                                                          \
    X(R, I32, RENKID, 3832)                                                                                            \
    X(R, I32, DESENID, 3836)                                                                                           \
    X(R, I32, BEDENID, 3840)                                                                                           \
    X(R, F64, OTVYUZDE, 3848)                                                                                          \
    X(R, F64, OTVTUTARI, 3856)                                                                                         \
    X(R, I32, VARYANTID, 3864)                                                                                         \
    X(R, I32, SATIRID, 3868)

VL_RECORD(TFaturaSatirRecord, 3872)

#define VL_FIELDS_TDepoHareketBaslikRecord(X, R)                                                                       \
    X(R, I32, CARIID, 0)                                                                                               \
    X(R, F64, TUTARI, 8)                                                                                               \
    X(R, S255, BELGENO, 16)                                                                                            \
    X(R, S255, ACIKLAMA, 528)                                                                                          \
    X(R, DT, TARIH, 1040)                                                                                              \
    X(R, I32, ISKONTOTIP, 1048)                                                                                        \
    X(R, F64, ALTISKONTO1Y, 1056)                                                                                      \
    X(R, F64, ALTISKONTO2Y, 1064)                                                                                      \
    X(R, F64, ALTISKONTO1, 1072)                                                                                       \
    X(R, F64, ALTISKONTO2, 1080)                                                                                       \
    X(R, F64, SATIRISKONTOSU, 1088)                                                                                    \
    X(R, S255, OZELKOD1, 1096)                                                                                         \
    X(R, S255, OZELKOD2, 1608)                                                                                         \
    X(R, S255, OZELKOD3, 2120)                                                                                         \
    X(R, S255, OZELKOD4, 2632)                                                                                         \
    X(R, S255, OZELKOD5, 3144)                                                                                         \
    X(R, I32, DOVIZID, 3656)                                                                                           \
    X(R, F64, KUR, 3664)                                                                                               \
    X(R, I32, DEPOID, 3672)                                                                                            \
    X(R, I32, GIRDEPOID, 3676)                                                                                         \
    X(R, I32, PERSONELID, 3680)                                                                                        \
    X(R, F64, CARIDOVIZTUTARI, 3688)                                                                                   \
    X(R, F64, KDV, 3696)                                                                                               \
    X(R, I32, AY, 3704)                                                                                                \
    X(R, I32, YIL, 3708)                                                                                               \
    X(R, I32, DELETED, 3712)                                                                                           \
    X(R, DT, KAYITTARIHI, 3720)                                                                                        \
    X(R, I32, KARTNO, 3728)                                                                                            \
    X(R, DT, VADE, 3736)                                                                                               \
    X(R, F64, MASRAF, 3744)                                                                                            \
    X(R, I32, KAPANDI, 3752)                                                                                           \
    X(R, I32, ENTEGRE, 3756)                                                                                           \
    X(R, S255, NOTLAR, 3760)

VL_RECORD(TDepoHareketBaslikRecord, 4272)

#define VL_FIELDS_TDepoHareketSatirRecord(X, R)                                                                        \
    X(R, I32, FATURAID, 0)                                                                                             \
    X(R, I32, STOKID, 4)                                                                                               \
    X(R, I32, BIRIMID, 8)                                                                                              \
    X(R, F64, MIKTARI, 16)                                                                                             \
    X(R, I32, KDV, 24)                                                                                                 \
    X(R, F64, KDVTUTARI, 32)                                                                                           \
    X(R, F64, ISKONTO1, 40)                                                                                            \
    X(R, F64, ISKONTO2, 48)                                                                                            \
    X(R, F64, ISKONTO3, 56)                                                                                            \
    X(R, F64, ISKONTO4, 64)                                                                                            \
    X(R, F64, FIYATI, 72)                                                                                              \
    X(R, I32, DOVIZID, 80)                                                                                             \
    X(R, F64, KUR, 88)                                                                                                 \
    X(R, F64, ISKONTOTOPLAMI, 96)                                                                                      \
    X(R, I32, SIRANO, 104)                                                                                             \
    X(R, S255, SERINO, 108)                                                                                            \
    X(R, F64, TESLIMALINAN, 624)                                                                                       \
    X(R, S255, KOD1, 632)                                                                                              \
    X(R, S255, KOD2, 1144)                                                                                             \
    X(R, S255, KOD3, 1656)                                                                                             \
    X(R, S255, KOD4, 2168)                                                                                             \
    X(R, S255, KOD5, 2680)                                                                                             \
    X(R, I32, DEPOID, 3192)                                                                                            \
    X(R, I32, PERSONEL, 3196)                                                                                          \
    X(R, S255, ACIKLAMA, 3200)                                                                                         \
    X(R, S64, BIRIMADI, 3712)                                                                                          \
    X(R, I32, RENKID, 3844)                                                                                            \
    X(R, I32, DESENID, 3848)                                                                                           \
    X(R, I32, BEDENID, 3852)

VL_RECORD(TDepoHareketSatirRecord, 3856)

// ---- collections ----

#define VL_FIELDS_TCariGirisRecord(X, R)                                                                               \
    X(R, I32, HAREKETSAYISI, 0)                                                                                        \
    X(R, S255, ACIKLAMA, 4)                                                                                            \
    X(R, S255, BELGENO, 516)                                                                                           \
    X(R, DT, TARIH, 1032)                                                                                              \
    X(R, I32, CARIID, 1040)                                                                                            \
    X(R, I32, PERSONELID, 1044)                                                                                        \
    X(R, I32, DOVIZID, 1048)                                                                                           \
    X(R, F64, KUR, 1056)                                                                                               \
    X(R, F64, TUTARI, 1064)                                                                                            \
    X(R, F64, CARIDOVIZTUTARI, 1072)                                                                                   \
    X(R, S255, OZELKOD1, 1080)                                                                                         \
    X(R, S255, OZELKOD2, 1592)                                                                                         \
    X(R, S255, OZELKOD3, 2104)                                                                                         \
    X(R, S255, OZELKOD4, 2616)                                                                                         \
    X(R, S255, OZELKOD5, 3128)                                                                                         \
    X(R, DT, KAYITTARIHI, 3640)                                                                                        \
    X(R, I32, DELETED, 3648)                                                                                           \
    X(R, I32, YIL, 3652)                                                                                               \
    X(R, I32, AY, 3656)                                                                                                \
    X(R, I32, KARTNO, 3660)                                                                                            \
    X(R, I32, KASA, 3664)                                                                                              \
    X(R, S255, NOTLAR, 3668)

VL_RECORD(TCariGirisRecord, 4184)

#define VL_FIELDS_TCariGirisSatirRecord(X, R)                                                                          \
    X(R, I32, BASLIKID, 0)                                                                                             \
    X(R, S255, PORTFOYNO, 4)                                                                                           \
    X(R, S255, ACIKLAMA, 516)                                                                                          \
    X(R, DT, VADE, 1032)                                                                                               \
    X(R, F64, TUTAR, 1040)                                                                                             \
    X(R, I32, DOVIZID, 1048)                                                                                           \
    X(R, F64, KUR, 1056)                                                                                               \
    X(R, I32, SIRANO, 1064)                                                                                            \
    X(R, I32, STATUS, 1068)                                                                                            \
    X(R, I32, ISLEM, 1072)

VL_RECORD(TCariGirisSatirRecord, 1080)

#define VL_FIELDS_TCekGirisRecord(X, R)                                                                                \
    X(R, I32, BASLIKID, 0)                                                                                             \
    X(R, S255, BANKA, 4)                                                                                               \
    X(R, S255, SUBE, 516)                                                                                              \
    X(R, S255, HESAPNO, 1028)                                                                                          \
    X(R, S255, BELGENO, 1540)                                                                                          \
    X(R, S255, PORTFOYNO, 2052)                                                                                        \
    X(R, S255, KESIDEYERI, 2564)                                                                                       \
    X(R, S255, KESIDEEDEN, 3076)                                                                                       \
    X(R, F64, TUTARI, 3592)                                                                                            \
    X(R, DT, VADE, 3600)                                                                                               \
    X(R, DT, KESIDETARIHI, 3608)                                                                                       \
    X(R, F64, KUR, 3616)                                                                                               \
    X(R, I32, DOVIZID, 3624)                                                                                           \
    X(R, I32, STATUS, 3628)                                                                                            \
    X(R, DT, KAYITTARIHI, 3632)                                                                                        \
    X(R, I32, SIRANO, 3640)                                                                                            \
    X(R, F64, ODENEN, 3648)                                                                                            \
    X(R, I32, BANKAID, 3656)                                                                                           \
    X(R, S255, CIROEDEN, 3660)

VL_RECORD(TCekGirisRecord, 4176)

#define VL_FIELDS_TSenetGirisRecord(X, R)                                                                              \
    X(R, I32, BASLIKID, 0)                                                                                             \
    X(R, S255, KESIDEYERI, 4)                                                                                          \
    X(R, S255, KESIDEEDEN, 516)                                                                                        \
    X(R, DT, KESIDETARIHI, 1032)                                                                                       \
    X(R, S255, SEHIR, 1040)                                                                                            \
    X(R, S255, VERGIDAIRESI, 1552)                                                                                     \
    X(R, S255, VERGINOSU, 2064)                                                                                        \
    X(R, S255, BELGENO, 2576)                                                                                          \
    X(R, S255, PORTFOYNO, 3088)                                                                                        \
    X(R, S255, ADRES1, 3600)                                                                                           \
    X(R, S255, ADRES2, 4112)                                                                                           \
    X(R, F64, TUTARI, 4624)                                                                                            \
    X(R, DT, VADE, 4632)                                                                                               \
    X(R, F64, KUR, 4640)                                                                                               \
    X(R, I32, DOVIZID, 4648)                                                                                           \
    X(R, I32, STATUS, 4652)                                                                                            \
    X(R, DT, KAYITTARIHI, 4656)                                                                                        \
    X(R, I32, SIRANO, 4664)                                                                                            \
    X(R, F64, ODENEN, 4672)                                                                                            \
    X(R, S255, TCKIMLIKNO, 4680)                                                                                       \
    X(R, S255, CIROEDEN, 5192)

VL_RECORD(TSenetGirisRecord, 5704)

#define VL_FIELDS_TVisaGirisRecord(X, R)                                                                               \
    X(R, I32, BASLIKID, 0)                                                                                             \
    X(R, S255, PORTFOYNO, 4)                                                                                           \
    X(R, I32, BANKAID, 516)                                                                                            \
    X(R, S255, BANKA, 520)                                                                                             \
    X(R, S255, KARTADI, 1032)                                                                                          \
    X(R, S255, KARTNOSU, 1544)                                                                                         \
    X(R, S255, BELGENO, 2056)                                                                                          \
    X(R, S255, ONAYKODU, 2568)                                                                                         \
    X(R, DT, SONKULLANMATARIHI, 3080)                                                                                  \
    X(R, DT, ISLEMTARIHI, 3088)                                                                                        \
    X(R, F64, TUTARI, 3096)                                                                                            \
    X(R, I32, TAKSITSAYISI, 3104)                                                                                      \
    X(R, I32, STATUS, 3108)                                                                                            \
    X(R, DT, KAYITTARIHI, 3112)                                                                                        \
    X(R, I32, SIRANO, 3120)

VL_RECORD(TVisaGirisRecord, 3128)

// ---- other uploads ----

#define VL_FIELDS_TSayimRecord(X, R)                                                                                   \
    X(R, I32, STOKID, 0)                                                                                               \
    X(R, I32, BIRIMID, 4)                                                                                              \
    X(R, S255, BARKOD, 8)                                                                                              \
    X(R, F64, MIKTAR, 520)

VL_RECORD(TSayimRecord, 528)

#define VL_FIELDS_TTalepBaslikRecord(X, R)                                                                             \
    X(R, DT, TARIH, 0)                                                                                                 \
    X(R, I32, PLASIYER, 8)

VL_RECORD(TTalepBaslikRecord, 16)

#define VL_FIELDS_TZiyaretRecord(X, R)                                                                                 \
    X(R, I32, PLASIYER, 0)                                                                                             \
    X(R, I32, CARIID, 4)                                                                                               \
    X(R, DT, TARIH, 8)                                                                                                 \
    X(R, S255, ACIKLAMA, 16)

VL_RECORD(TZiyaretRecord, 528)

#define VL_FIELDS_TGPSDataRecord(X, R)                                                                                 \
    X(R, DT, TARIH, 0)                                                                                                 \
    X(R, I32, PLASIYER, 8)                                                                                             \
    X(R, I32, CARIID, 12)                                                                                              \
    X(R, F64, LONGITUDE, 16)                                                                                           \
    X(R, F64, LATITUDE, 24)                                                                                            \
    X(R, S255, ADRES, 32)

VL_RECORD(TGPSDataRecord, 544)

#define VL_FIELDS_TLogRecord(X, R)                                                                                     \
    X(R, DT, TARIH, 0)                                                                                                 \
    X(R, I32, ISLEM, 8)                                                                                                \
    X(R, I32, MODUL, 12)                                                                                               \
    X(R, I32, PLASIYER, 16)                                                                                            \
    X(R, I32, CARIID, 20)                                                                                              \
    X(R, F64, ISLEMTUTARI, 24)                                                                                         \
    X(R, F64, LONGITUDE, 32)                                                                                           \
    X(R, F64, LATITUDE, 40)                                                                                            \
    X(R, F64, TOPLAMMIKTAR, 48)

VL_RECORD(TLogRecord, 56)

#define VL_FIELDS_TYeniCariRecord(X, R)                                                                                \
    X(R, S64, FIRMAKODU, 0)                                                                                            \
    X(R, S64, FIRMAADI, 130)                                                                                           \
    X(R, S64, FIRMAUNVANI, 260)                                                                                        \
    X(R, S64, VERGIDAIRESI, 390)                                                                                       \
    X(R, S64, VERGINO, 520)                                                                                            \
    X(R, S64, SEHIR, 650)                                                                                              \
    X(R, S64, ILCE, 780)                                                                                               \
    X(R, S64, TELEFON1, 910)                                                                                           \
    X(R, S64, ADRES, 1040)                                                                                             \
    X(R, S64, KOD1, 1170)                                                                                              \
    X(R, S64, KOD2, 1300)                                                                                              \
    X(R, S64, KOD3, 1430)                                                                                              \
    X(R, S64, KOD4, 1560)                                                                                              \
    X(R, S64, KOD5, 1690)

VL_RECORD(TYeniCariRecord, 1820)

#define VL_FIELDS_TYeniStokRecord(X, R)                                                                                \
    X(R, S64, STOKKODU, 0)                                                                                             \
    X(R, S64, CINSI, 130)                                                                                              \
    X(R, S64, BIRIMADI, 260)                                                                                           \
    X(R, S64, BARKOD, 390)                                                                                             \
    X(R, S64, GRUPADI, 520)                                                                                            \
    X(R, S64, ALTGRUPADI, 650)                                                                                         \
    X(R, S64, KOD1, 780)                                                                                               \
    X(R, S64, KOD2, 910)                                                                                               \
    X(R, S64, KOD3, 1040)                                                                                              \
    X(R, S64, KOD4, 1170)                                                                                              \
    X(R, S64, KOD5, 1300)                                                                                              \
    X(R, F64, SATISFIYATI1, 1432)                                                                                      \
    X(R, I32, KDV, 1440)                                                                                               \
    X(R, U8, KDVDAHIL, 1444)

VL_RECORD(TYeniStokRecord, 1448)

#define VL_FIELDS_TStokFiyatRecord(X, R)                                                                               \
    X(R, F64, SATISFIYATI1, 0)                                                                                         \
    X(R, F64, SATISFIYATI2, 8)                                                                                         \
    X(R, F64, SATISFIYATI3, 16)                                                                                        \
    X(R, F64, SATISFIYATI4, 24)                                                                                        \
    X(R, Reserved32, RESERVED32, 32)

VL_RECORD(TStokFiyatRecord, 64)

#define VL_FIELDS_TMendilSiparisRecord(X, R)                                                                           \
    X(R, I32, ID, 0)                                                                                                   \
    X(R, DT, TARIH, 8)                                                                                                 \
    X(R, S255, ISINADI, 16)                                                                                            \
    X(R, DT, BASKITARIHI, 528)                                                                                         \
    X(R, S255, FIRMAADI, 536)                                                                                          \
    X(R, S255, PLASIYERADI, 1048)                                                                                      \
    X(R, S255, TELEFON, 1560)                                                                                          \
    X(R, S255, GSM, 2072)                                                                                              \
    X(R, S255, GORUSULENKISI, 2584)                                                                                    \
    X(R, S255, SEVKADRESI, 3096)                                                                                       \
    X(R, S255, ODEME, 3608)                                                                                            \
    X(R, F64, HIJYENIKMENDIL, 4120)                                                                                    \
    X(R, F64, HIJYENIKMENDILFIYAT, 4128)                                                                               \
    X(R, F64, BEYAZSEKER, 4136)                                                                                        \
    X(R, F64, BEYAZSEKERFIYAT, 4144)                                                                                   \
    X(R, F64, ESMERSEKER, 4152)                                                                                        \
    X(R, F64, ESMERSEKERFIYAT, 4160)                                                                                   \
    X(R, F64, TATLANDIRICI, 4168)                                                                                      \
    X(R, F64, TATLANDIRICIFIYAT, 4176)                                                                                 \
    X(R, F64, TUZ, 4184)                                                                                               \
    X(R, F64, TUZFIYAT, 4192)                                                                                          \
    X(R, F64, KARABIBER, 4200)                                                                                         \
    X(R, F64, KARABIBERFIYAT, 4208)                                                                                    \
    X(R, F64, KURDAN, 4216)                                                                                            \
    X(R, F64, KURDANFIYAT, 4224)                                                                                       \
    X(R, F64, SET1, 4232)                                                                                              \
    X(R, F64, SET1FIYAT, 4240)                                                                                         \
    X(R, F64, SET2, 4248)                                                                                              \
    X(R, F64, SET2FIYAT, 4256)                                                                                         \
    X(R, F64, KIBRIT, 4264)                                                                                            \
    X(R, F64, KIBRITFIYAT, 4272)                                                                                       \
    X(R, F64, BALONCUBUK, 4280)                                                                                        \
    X(R, F64, BALONCUBUKFIYAT, 4288)                                                                                   \
    X(R, F64, KASIKKILIFI, 4296)                                                                                       \
    X(R, F64, KASIKKILIFIFIYAT, 4304)                                                                                  \
    X(R, F64, AMBALAJKAGIDI, 4312)                                                                                     \
    X(R, F64, AMBALAJKAGIDIFIYAT, 4320)                                                                                \
    X(R, F64, KORUKLUTORBA, 4328)                                                                                      \
    X(R, F64, KORUKLUTORBAFIYAT, 4336)                                                                                 \
    X(R, F64, NAYLONTORBA, 4344)                                                                                       \
    X(R, F64, NAYLONTORBAFIYAT, 4352)                                                                                  \
    X(R, F64, AMERIKANSERVIS, 4360)                                                                                    \
    X(R, F64, AMERIKANSERVISFIYAT, 4368)                                                                               \
    X(R, F64, MAGNET, 4376)                                                                                            \
    X(R, F64, MAGNETFIYAT, 4384)                                                                                       \
    X(R, F64, OTOKOKUSU, 4392)                                                                                         \
    X(R, F64, OTOKOKUSUFIYAT, 4400)                                                                                    \
    X(R, F64, KLISE, 4408)                                                                                             \
    X(R, F64, KLISEFIYAT, 4416)                                                                                        \
    X(R, I32, BASKI6X8, 4424)                                                                                          \
    X(R, I32, BASKI6X10, 4428)                                                                                         \
    X(R, I32, BASKI6X12, 4432)                                                                                         \
    X(R, I32, BASKI5X10, 4436)                                                                                         \
    X(R, I32, BASKI5X12, 4440)                                                                                         \
    X(R, I32, BASKI65X10, 4444)                                                                                        \
    X(R, I32, BASKI65X12, 4448)                                                                                        \
    X(R, I32, BASKIXX14, 4452)                                                                                         \
    X(R, S255, BASKIXX14VALUE, 4456)                                                                                   \
    X(R, I32, DISMENDILKUSE, 4968)                                                                                     \
    X(R, I32, DISMENDILKRAFT, 4972)                                                                                    \
    X(R, I32, DISMENDILALUMINYUM, 4976)                                                                                \
    X(R, I32, DISMENDILLUXTRIPLEX, 4980)                                                                               \
    X(R, I32, DISMENDIL, 4984)                                                                                         \
    X(R, S255, DISMENDILKAGIT, 4988)                                                                                   \
    X(R, I32, STICKSEKER35, 5500)                                                                                      \
    X(R, I32, STICKSEKER30BEYAZ, 5504)                                                                                 \
    X(R, I32, STICKSEKER30ESMER, 5508)                                                                                 \
    X(R, I32, STICKTATLANDIRICI, 5512)                                                                                 \
    X(R, I32, POSETSEKER, 5516)                                                                                        \
    X(R, S255, POSETSEKERXX, 5520)                                                                                     \
    X(R, I32, KARABIBER0X5, 6032)                                                                                      \
    X(R, I32, TUZ1X5, 6036)                                                                                            \
    X(R, I32, TOZDOLUMKUSE, 6040)                                                                                      \
    X(R, S255, TOZDOLUMKUSEXX, 6044)                                                                                   \
    X(R, I32, TOZDOLUMKRAFT, 6556)                                                                                     \
    X(R, S255, TOZDOLUMKRAFTXX, 6560)                                                                                  \
    X(R, I32, CATAL, 7072)                                                                                             \
    X(R, I32, BICAK, 7076)                                                                                             \
    X(R, I32, CATALLUX, 7080)                                                                                          \
    X(R, I32, BICAKLUX, 7084)                                                                                          \
    X(R, I32, PECETE, 7088)                                                                                            \
    X(R, I32, TUZDIGER, 7092)                                                                                          \
    X(R, I32, KURDANDIGER, 7096)                                                                                       \
    X(R, I32, OPP, 7100)                                                                                               \
    X(R, I32, MENDIL, 7104)                                                                                            \
    X(R, I32, KBIBER, 7108)                                                                                            \
    X(R, I32, KASIKB, 7112)                                                                                            \
    X(R, I32, KASIKK, 7116)                                                                                            \
    X(R, I32, KASIKLUX, 7120)                                                                                          \
    X(R, I32, YUZ1, 7124)                                                                                              \
    X(R, S255, YUZ1DEGER, 7128)                                                                                        \
    X(R, S255, YUZ1RENK, 7640)                                                                                         \
    X(R, I32, YUZ2, 8152)                                                                                              \
    X(R, S255, YUZ2DEGER, 8156)                                                                                        \
    X(R, S255, YUZ2RENK, 8668)                                                                                         \
    X(R, I32, YUZ1RENK2, 9180)                                                                                         \
    X(R, I32, YUZ2RENK2, 9184)                                                                                         \
    X(R, I32, LAK, 9188)                                                                                               \
    X(R, I32, ZEMINSIZ, 9192)                                                                                          \
    X(R, I32, YARIZEMIN, 9196)                                                                                         \
    X(R, I32, FULLZEMIN, 9200)                                                                                         \
    X(R, I32, TELA, 9204)                                                                                              \
    X(R, I32, HAVLU, 9208)                                                                                             \
    X(R, S255, HAVLUXX, 9212)                                                                                          \
    X(R, I32, KOLONYA, 9724)                                                                                           \
    X(R, I32, PARFUM, 9728)                                                                                            \
    X(R, S255, PARFUMXX, 9732)                                                                                         \
    X(R, I32, SENDSERVER, 10244)

VL_RECORD(TMendilSiparisRecord, 10248)

// ---- account, report, control ----

#define VL_FIELDS_TEkstreRecord(X, R)                                                                                  \
    X(R, DT, TARIH, 0)                                                                                                 \
    X(R, I32, ISLEMTIPI, 8)                                                                                            \
    X(R, I32, KARTNO, 12)                                                                                              \
    X(R, F64, BORC, 16)                                                                                                \
    X(R, F64, ALACAK, 24)                                                                                              \
    X(R, S255, ISLEM, 32)

VL_RECORD(TEkstreRecord, 544)

#define VL_FIELDS_TDetayEkstreRecord(X, R)                                                                             \
    X(R, DT, TARIH, 0)                                                                                                 \
    X(R, S64, ISLEMADI, 8)                                                                                             \
    X(R, S64, HAREKETADI, 138)                                                                                         \
    X(R, S64, BELGENO, 268)                                                                                            \
    X(R, S64, BIRIMADI, 398)                                                                                           \
    X(R, S255, MALINCINSI, 528)                                                                                        \
    X(R, S255, STOKKODU, 1040)                                                                                         \
    X(R, F64, ALACAK, 1552)                                                                                            \
    X(R, F64, BORC, 1560)                                                                                              \
    X(R, F64, MIKTAR, 1568)                                                                                            \
    X(R, F64, BIRIMFIYATI, 1576)

VL_RECORD(TDetayEkstreRecord, 1584)

#define VL_FIELDS_TFaturaDetayRecord(X, R)                                                                             \
    X(R, Reserved512, RESERVED0, 0)                                                                                    \
    X(R, S255, STOKKODU, 512)                                                                                          \
    X(R, S255, CINSI, 1024)                                                                                            \
    X(R, S64, BIRIMADI, 1536)                                                                                          \
    X(R, F64, ISKONTO1, 1672)                                                                                          \
    X(R, F64, ISKONTO2, 1680)                                                                                          \
    X(R, F64, ISKONTO3, 1688)                                                                                          \
    X(R, F64, ISKONTO4, 1696)                                                                                          \
    X(R, F64, FIYATI, 1704)                                                                                            \
    X(R, F64, TUTARI, 1712)                                                                                            \
    X(R, F64, MIKTARI, 1720)

VL_RECORD(TFaturaDetayRecord, 1728)

#define VL_FIELDS_TVadesiGecenFaturaRecord(X, R)                                                                       \
    X(R, S64, BELGENO, 0)                                                                                              \
    X(R, S64, ACIKLAMA, 130)                                                                                           \
    X(R, I32, KARTNO, 260)                                                                                             \
    X(R, I32, GUN, 264)                                                                                                \
    X(R, F64, TUTARI, 272)                                                                                             \
    X(R, F64, ODENEN, 280)                                                                                             \
    X(R, F64, KALAN, 288)                                                                                              \
    X(R, DT, TARIH, 296)                                                                                               \
    X(R, DT, VADE, 304)

VL_RECORD(TVadesiGecenFaturaRecord, 312)

#define VL_FIELDS_TStokSatisFiyatRecord(X, R)                                                                          \
    X(R, DT, TARIH, 0)                                                                                                 \
    X(R, S64, BELGENO, 8)                                                                                              \
    X(R, F64, MIKTARI, 144)                                                                                            \
    X(R, F64, FIYATI, 152)

VL_RECORD(TStokSatisFiyatRecord, 160)

#define VL_FIELDS_TBekleyenSiparisRecord(X, R)                                                                         \
    X(R, I32, SIPARISID, 0)                                                                                            \
    X(R, I32, MUSTERIID, 4)                                                                                            \
    X(R, I32, SATIRID, 8)                                                                                              \
    X(R, I32, STOKID, 12)                                                                                              \
    X(R, I32, BIRIMID, 16)                                                                                             \
    X(R, I32, KDV, 20)                                                                                                 \
    X(R, DT, TARIH, 24)                                                                                                \
    X(R, S64, BELGENO, 32)                                                                                             \
    X(R, F64, FIYAT, 168)                                                                                              \
    X(R, F64, MIKTAR, 176)

VL_RECORD(TBekleyenSiparisRecord, 184)

#define VL_FIELDS_TBorcVadesiRecord(X, R)                                                                              \
    X(R, I32, CARIID, 0)                                                                                               \
    X(R, DT, VADE, 8)                                                                                                  \
    X(R, F64, BORC, 16)

VL_RECORD(TBorcVadesiRecord, 24)

#define VL_FIELDS_TTalepSatirRecord(X, R)                                                                              \
    X(R, I32, STOKID, 0)                                                                                               \
    X(R, I32, BIRIMID, 4)                                                                                              \
    X(R, F64, MIKTAR, 8)

VL_RECORD(TTalepSatirRecord, 16)

#define VL_FIELDS_TSendData(X, R)                                                                                      \
    X(R, I32, FCari, 0)                                                                                                \
    X(R, I32, FStok, 4)                                                                                                \
    X(R, I32, FPicture, 8)                                                                                             \
    X(R, I32, FBirim, 12)                                                                                              \
    X(R, I32, FPersonel, 16)                                                                                           \
    X(R, I32, FDepo, 20)                                                                                               \
    X(R, I32, FBayrak, 24)                                                                                             \
    X(R, I32, FKasa, 28)                                                                                               \
    X(R, I32, FDizayn, 32)                                                                                             \
    X(R, I32, FBanka, 36)                                                                                              \
    X(R, I32, FKartAnlasma, 40)                                                                                        \
    X(R, I32, FYeniKayit, 44)                                                                                          \
    X(R, I32, FKrediKartTahsilatFiyatDegistir, 48)                                                                     \
    X(R, I32, FKrediKartTahsilatFiyatGrubu, 52)                                                                        \
    X(R, I32, FGPSDogrulama, 56)                                                                                       \
    X(R, I32, FBorcVadesi, 60)                                                                                         \
    X(R, I32, FIstenenVadeGunu, 64)                                                                                    \
    X(R, F64, FKredKartKomisyonu, 72)

VL_RECORD(TSendData, 80)

#define VL_FIELDS_TGunSonuRecord(X, R)                                                                                 \
    X(R, I32, TIP, 0)                                                                                                  \
    X(R, I32, CARIID, 4)                                                                                               \
    X(R, I32, KARTNO, 8)                                                                                               \
    X(R, F64, TUTARI, 16)                                                                                              \
    X(R, DT, KAYITTARIHI, 24)

VL_RECORD(TGunSonuRecord, 32)

// ---- cash desk and vehicle loading (no device sends or reads these) ----

// A cash-desk expense, as ReadKasaIslem takes it.
#define VL_FIELDS_TKasaIslemRecord(X, R)                                                                               \
    X(R, DT, TARIH, 0)                                                                                                 \
    X(R, I32, KASA, 8)                                                                                                 \
    X(R, I32, ISLEM, 12)                                                                                               \
    X(R, I32, PARABIRIMI, 16)                                                                                          \
    X(R, S64, ACIKLAMA, 20)                                                                                            \
    X(R, F64, TUTAR, 152)

VL_RECORD(TKasaIslemRecord, 160)

// The invoice a vehicle is loaded for: its key and its customer's name.
#define VL_FIELDS_TAracYuklemeBaslikRecord(X, R)                                                                       \
    X(R, I32, BASLIKID, 0)                                                                                             \
    X(R, S255, FIRMAADI, 4)

VL_RECORD(TAracYuklemeBaslikRecord, 516)

// One invoice line still to be loaded, with the quantity left.
#define VL_FIELDS_TAracYuklemeSatirRecord(X, R)                                                                        \
    X(R, I32, DETAYID, 0)                                                                                              \
    X(R, S255, STOKKODU, 4)                                                                                            \
    X(R, S255, CINSI, 516)                                                                                             \
    X(R, S64, BARKOD, 1028)                                                                                            \
    X(R, S64, BIRIMADI, 1158)                                                                                          \
    X(R, F64, MIKTAR, 1288)

VL_RECORD(TAracYuklemeSatirRecord, 1296)

// Every record kind, for code that must visit all of them (tests, tools).
template <class Visitor>
void forEachRecordKind(Visitor&& v)
{
    // The template keyword is needed because the type of v is dependent; without it the < would be
    // read as a comparison. A visitor is an object whose call operator is a template without
    // arguments, for example a C++20 lambda. In TCariRecord the thirteen strings from VERGIDAIRESI
    // to FAKS run without a break, 1312 + 13 x 130 = 3002, and the Double RISKLIMITI has to wait
    // for 3008. Smaller gaps lie at 1300, 3150, 3570 and 3706, each before a field of stricter
    // alignment than the bytes in front of it allow.
    v.template operator()<TCariRecord>();
    // v is called by name and never forwarded, so the same object receives each call and may add
    // up results from one kind to the next. In TStokRecord STOKKODU ends at 642 and GIREN, a
    // Double, starts at 648, leaving six bytes that belong to no field. KOD5 ends at 1326, two
    // bytes short of ANABIRIM, and KARTNO ends at 1348, four short of the first of the four dates.
    // MALIYET ends exactly at 1664, so nothing is added at the end. KDV is a whole number here,
    // while OTVYUZDE is a Double.
    v.template operator()<TStokRecord>();
    // Prices and their PB fields are kept in separate runs, not in pairs: sale price n is at 280 +
    // 8 x (n - 1) and its PB field at 312 + 4 x (n - 1), so SATISFIYATI3 is at 296 and
    // SATISFIYATIPB3 at 320. The purchase prices repeat the pattern from 328 and 360. A fifth
    // price would therefore move both later runs. MINUMUMFIYAT is spelled so in the wire name too,
    // and fieldColumns looks for a column of exactly that name, so a query must rename its column
    // to match it.
    v.template operator()<TStokBirimRecord>();
    // KOD and ACIKLAMA are both long strings and fill the first 1024 bytes. DELETED ends at 1028,
    // so four bytes stay free before the date at 1032, and KARTNO ends at 1044, which is rounded
    // up to 1048 for the date's sake. Putting KARTNO directly after DELETED would have closed both
    // gaps and made the record 1040 bytes, but the order of the fields is part of the wire format,
    // and a shorter layout would be read wrongly by a program that still expects this one.
    v.template operator()<TDepoRecord>();
    // By far the largest record here, 26984 bytes, so a thousand of them take about 27 MB: build
    // them one at a time where many are needed. The first sixteen fields are long strings, 16 x
    // 512 = 8192, where ISEGIRISTARIHI starts. Free bytes lie at 10252, 20020, 26962 and 26972.
    // Look-alike names are separate fields: DEPOKARTNO at 23120 and DEPO at 26800, KARTNO at 23112
    // and KASAKARTNO at 26792. THSILATNO is the spelling a query has to use for the field at
    // 26968.
    v.template operator()<TPersonelRecord>();
    // Eight long strings take 4096 bytes, then DOVIZID takes four, so the five KOD strings start
    // at 4100; a string only needs an even offset and no gap appears. KOMISYON is a 32-bit
    // integer, so the layout has no room for a fraction. ISLEMUYARISI comes before UYARIACIKLAMA
    // here, while TPersonelRecord has them the other way round, so a block of fields cannot be
    // copied from one record to the other. IBANNO ends at 9244 and the size is rounded up to 9248
    // because of KAYITTARIHI.
    v.template operator()<TBankaRecord>();
    // This record has no free bytes: KARTNO takes four, two long strings bring the offset to 1028,
    // DELETED brings it to 1032, and the date, which needs a multiple of 8, fits there exactly and
    // ends at 1040. The integer in front and the one after the strings make up the eight bytes
    // together, so removing either would open a gap before the date. It has nearly the fields of
    // TDepoRecord, but there KARTNO comes last and the size is 1048, so the two cannot stand in
    // for each other.
    v.template operator()<TKasaRecord>();
    // ID and two strings of 130 bytes end at 4 + 260 = 264, a multiple of 8 as it happens, so both
    // rates follow without a gap and the record ends at 280. The four bytes of ID are what makes
    // this work: without them the strings would end at 260 and four bytes would be lost. ACIKLAMA
    // is the short string type here and the long one in TDepoRecord and TKasaRecord, so the same
    // text may fit one record and not the other.
    v.template operator()<TDovizRecord>();
    // The fields are one integer and one long string, 4 + 512 = 516. Nothing needs an 8-byte
    // boundary, so the size stays a multiple of 4, and records laid end to end start at 0, 516,
    // 1032 and so on. TAracYuklemeBaslikRecord has the same shape and size, so a length that
    // divides by 516 does not tell which of the two a block holds. The text field is called
    // BIRIMADI, and FillKodAdRecord finds its column by that name, so a query for another kind of
    // list has to rename its column to it.
    v.template operator()<TKodAdRecord>();
    // Four integers fill the first 16 bytes and BARKOD runs from 16 to 146. The size is rounded up
    // to 148 because the integers need a multiple of 4, leaving two bytes at the end that no field
    // covers. In an array the second record's RENK is then at 148; with a size of 146 it would
    // fall on an offset an integer may not have. Code that fills the fields one by one leaves
    // those two bytes as they were, so start from zeroed<TMuadilKodRecord>() to have them zero.
    v.template operator()<TMuadilKodRecord>();
    // CARIID and ID come first, then a short and a long string: SUBEADI ends at 138, an even
    // offset, so ADRESI can start right there. It ends at 650 and the size is rounded to 652 for
    // the integers. The address field is called ADRESI, where TCariRecord and TBankaRecord say
    // ADRES. FillCariSubeRecord looks for the column by the name in the list, so a query that
    // returns ADRES fails with a WireError naming ADRESI rather than leaving the address empty.
    v.template operator()<TCariSubeRecord>();
    // Two integers take eight bytes and three long strings follow, 8 + 3 x 512 = 1544. DELETED
    // ends at 1548, so four bytes are free before KAYITTARIHI at 1552, which closes the record at
    // 1560. The gap is not listed as a field, unlike in the print records, where such bytes have a
    // Reserved entry. A check that adds up field widths must allow for this: the widths here come
    // to 1556, four less than the size.
    v.template operator()<TKartAnlasmaRecord>();
    // Two integers and a Double fill 16 bytes exactly, so the record has no free bytes, and any
    // block of these divides by 16: ten thousand rows take 160,000 bytes. TTalepSatirRecord has
    // the same three types at the same offsets, but its first integer is STOKID and here STOKID is
    // the second, at 4, after DEPOID. Reading one kind as the other would give no size error, only
    // a store number in place of an item, so the kind of a block has to be known from elsewhere.
    v.template operator()<TEnvanterRecord>();
    // FILTREALANI takes the first four bytes and FILTREDEGERI runs from 4 to 134. MAXIMUMMIKTAR is
    // a Double and must start on a multiple of 8, so it goes to 136 and two bytes stay free; the
    // record ends at 144, which is 18 x 8. The filter value is carried as text of the short string
    // type whatever FILTREALANI says, while TProtokolCariRecord and TProtokolStokRecord carry
    // their FLDVALUE as the long type. A value of full length there would not fit into the 130
    // bytes here.
    v.template operator()<TUrunKisitlamaRecord>();
    // Two integers fill the first eight bytes and PRNDATA takes the other 512, so the size is 520
    // with nothing free. One record has room for a single long string; longer printer data
    // therefore has to be spread over several records. Nothing in the layout numbers the pieces:
    // there are PRNTYPE and ISLEM, but no sequence field, so the order in which such records
    // arrive is all a reader has to go by. TProtokolCariRecord has the same three types at the
    // same offsets, and the same size.
    v.template operator()<TDizaynRecord>();
    // With two integers and nothing else this is the smallest record in the list, 8 bytes. It
    // needs only 4-byte alignment, so an array of them has no free bytes anywhere, and 500 of them
    // take 4000 bytes. The field that holds the person is called PERSONEL here and in
    // TFaturaSatirRecord, but PERSONELID in TFaturaBaslikRecord and TCariGirisRecord. Code that
    // looks a field up by name must use the spelling of the record at hand, since a name that is
    // not in the layout finds nothing.
    v.template operator()<TBolgeRecord>();
    // SIRANO is a Double here, at 8, while the document and payment lines carry a field of the
    // same name as a 32-bit integer. Code that copies the number between the kinds has to convert
    // it and cannot move its bytes. A Double can hold places between two whole numbers, such as
    // 2.5 between 2 and 3, which an integer field would not keep. CARIID and GUN fill the eight
    // bytes before it, so the record has no gap and its size is 16.
    v.template operator()<TBolgeCariRecord>();
    // ID takes four bytes, and the next four are free so that BASLAMA can start at 8. BITIS
    // follows at 16 and four integers run from 24 to 40, which is also the size, as it divides by
    // 8. CARICOUNT, STOKCOUNT and KAMPANYACOUNT stand next to each other at 24, 28 and 32, with
    // KDVDAHIL after them at 36. A new integer could go into the free bytes at 4 without moving a
    // field, yet a reader still on this layout would not see it.
    v.template operator()<TProtokolRecord>();
    // FIELDNAME is an integer in spite of its name, so the field to compare is given as a number
    // and not as text; OPERAND is a number as well. Only the value to compare with is a string,
    // FLDVALUE, from 8 to 520. A number or a date to be compared therefore has to be written as
    // text by one side and turned back by the other, and both must agree on its form. No gap
    // arises, since nothing in the record needs more than 4-byte alignment.
    v.template operator()<TProtokolCariRecord>();
    // This starts like TProtokolCariRecord, with OPERAND at 0 and FIELDNAME at 4, but FIYATTIP
    // comes in at 8 and pushes FLDVALUE to 12. Code written for one layout would read the other's
    // text from the wrong place by four bytes. FLDVALUE ends at 524, four bytes stay free, and
    // FIYAT starts at 528. Discount n is at 536 + 8 x (n - 1), so ISKONTO4 is at 560 and ends at
    // 568, the size. The price field is spelled FIYAT here and FIAT in TProtokolKampanyaRecord.
    v.template operator()<TProtokolStokRecord>();
    // Integers and Doubles alternate here, which costs three gaps of four bytes: at 4 after
    // STOKID, at 20 after FIATTIP and at 76 after HEDEFSTOK. The fields add up to 76 bytes and the
    // record takes 88. FIAT and FIATTIP are spelled without the Y that TProtokolStokRecord has in
    // FIYAT and FIYATTIP, so a lookup by name has to be written for each of the two. The quantity
    // and the target quantity are Doubles, MIKTAR at 8 and HEDEFMIKTAR at 80, so neither is
    // limited to whole numbers.
    v.template operator()<TProtokolKampanyaRecord>();
    // The Reserved512 at 4288 holds the space of one long string. fieldColumns marks it with -1
    // and fillFromColumns passes over it, so no column is needed for it, but the bytes have to
    // stay or SIPARISID would move from 4800. ALTISKONTO1Y and ALTISKONTO2Y come before
    // ALTISKONTO1 and ALTISKONTO2, so the two fields for discount 1 are at 1056 and 1072, not next
    // to each other. KAMPANYA ends at 5316 and the size is rounded up to 5320.
    v.template operator()<TFaturaBaslikRecord>();
    // DOVIZID and KUR stand in the line as well as in the header, so each line has room for a
    // currency and a rate of its own. KDV is an integer at 24 and KDVTUTARI a Double at 32, with
    // four free bytes between them. The five KOD strings start at 620, straight after SERINO,
    // since strings need only an even offset. BIRIMADI ends at 3830, two bytes short of RENKID,
    // and BEDENID ends at 3844, four short of OTVYUZDE. VARYANTID and SATIRID then end the record
    // on 3872 without a remainder.
    v.template operator()<TFaturaSatirRecord>();
    // Up to DEPOID at 3672 this agrees with TFaturaBaslikRecord field by field. Then GIRDEPOID
    // comes in at 3676, where the invoice header has PERSONELID, and the fields after it shift by
    // up to eight bytes: KDV is at 3696 here and at 3688 there. NOTLAR meets the other layout
    // again at 3760. Code that treats both headers alike may rely on shared offsets only as far as
    // DEPOID and should go by name after that. The record ends with NOTLAR, at 4272.
    v.template operator()<TDepoHareketBaslikRecord>();
    // The fields match TFaturaSatirRecord up to SERINO, which ends at 620. Then TESLIMALINAN, a
    // Double, needs a multiple of 8 and goes to 624, so KOD1 moves from 620 to 632, twelve bytes
    // on: eight for the new field and four for the gap. KOD2 to BEDENID are twelve bytes later for
    // the same reason, for instance DEPOID at 3192 against 3180. This layout ends with BEDENID, at
    // 3856, and has none of the OTV, VARYANTID and SATIRID fields that close the invoice line.
    v.template operator()<TDepoHareketSatirRecord>();
    // HAREKETSAYISI comes first, before the header's own data, so a reader can take the count from
    // offset 0. YIL is at 3652 and AY at 3656, the reverse of the invoice and movement headers,
    // which put AY first; since both are integers, a mix-up would give no conversion error.
    // BELGENO ends at 1028, leaving four bytes before TARIH, and another four are free at 1052
    // before KUR. NOTLAR ends at 4180 and the size is rounded up to 4184.
    v.template operator()<TCariGirisRecord>();
    // The amount is called TUTAR here, but TUTARI in the header record and in the cheque, note and
    // card records, so the name cannot be shared by code that fills them all. PORTFOYNO is in each
    // of those three records too, at 2052, 3088 and 4 in turn, and here at 4. ACIKLAMA ends at
    // 1028 and VADE starts at 1032; KUR at 1056 leaves four bytes free after DOVIZID. ISLEM ends
    // at 1076, which is rounded up to 1080, or 135 x 8.
    v.template operator()<TCariGirisSatirRecord>();
    // Seven long strings follow BASLIKID and end at 4 + 7 x 512 = 3588, so four bytes are free
    // before TUTARI at 3592. The two dates stand side by side, VADE at 3600 and KESIDETARIHI at
    // 3608; both have the same type, so swapping them would go unnoticed by any conversion. SIRANO
    // at 3640 leaves another four bytes free before ODENEN. CIROEDEN comes last, after BANKAID,
    // and ends at 4172, which is rounded up to 4176. BANKA holds the bank as text, BANKAID as a
    // number.
    v.template operator()<TCekGirisRecord>();
    // The fields are close to those of TCekGirisRecord but stand in another order, and few offsets
    // agree: KESIDEEDEN is at 516 here and at 3076 there, CIROEDEN at 5192 and 3660. KESIDETARIHI
    // comes early, at 1032, between the strings, and VADE is far behind it at 4632. The seven
    // strings from SEHIR end at 1040 + 7 x 512 = 4624, a multiple of 8, so TUTARI follows without
    // a gap. CIROEDEN ends exactly at 5704. The address has two fields of equal length, ADRES1 and
    // ADRES2.
    v.template operator()<TSenetGirisRecord>();
    // Unlike the cheque and note records this one has no DOVIZID and no KUR, so an amount in it
    // carries no currency with it. BANKAID at 516 sits between two strings; it fits because
    // PORTFOYNO ends on a multiple of 4. Its four bytes also bring the later strings to an end at
    // 3080, where the first of the two dates can start without a gap. KARTADI at 1032 and KARTNOSU
    // at 1544 are both text. SIRANO ends at 3124, and four free bytes make the size 3128.
    v.template operator()<TVisaGirisRecord>();
    // STOKID and BIRIMID fill eight bytes, BARKOD ends at 520, and MIKTAR ends the record at 528,
    // so no bytes are free. BARKOD is the long string type here, while TStokBirimRecord,
    // TMuadilKodRecord and TYeniStokRecord use the 130-byte type for a field of that name: a code
    // that fits there fits here, but the reverse does not hold. The record has no date and no
    // person in it, so a count line says nothing of when or by whom it was made.
    v.template operator()<TSayimRecord>();
    // TARIH takes eight bytes and PLASIYER four, so the fields end at 12; the size is rounded up
    // to 16 because of the date. Those last four bytes belong to no field. The header holds no
    // count of its lines and no key that would link them to it, and neither does
    // TTalepSatirRecord, which has just STOKID, BIRIMID and MIKTAR. Which lines belong to which
    // header must therefore follow from the way they are sent together.
    v.template operator()<TTalepBaslikRecord>();
    // PLASIYER and CARIID come first here and TARIH follows at 8; TGPSDataRecord and TLogRecord
    // begin with TARIH and put PLASIYER after it. ACIKLAMA runs from 16 to 528, which divides by
    // 8, so the record has no free bytes. TSayimRecord is 528 bytes long too, so the length of a
    // block cannot tell a visit from a count. There is one date field in the layout and no second
    // one for an end, so a visit is recorded as a single point in time.
    v.template operator()<TZiyaretRecord>();
    // LONGITUDE comes before LATITUDE, at 16 and 24, the reverse of the order in which coordinates
    // are usually spoken and written. Both are Doubles, so exchanging them would pass each
    // conversion and show only as a wrong place. The date and the two integers before them take
    // exactly 16 bytes, so no gap arises, and ADRES ends at 544. TEkstreRecord has the same size,
    // and its two Doubles and its long string also start at 16, 24 and 32, but with an entirely
    // different meaning.
    v.template operator()<TGPSDataRecord>();
    // A date, four integers and four Doubles make 8 + 16 + 32 = 56 bytes with nothing free. Four
    // integers are an even number, which keeps the Doubles on multiples of 8; one more integer
    // would cost eight bytes, four for itself and four to realign. LONGITUDE at 32 again comes
    // before LATITUDE at 40, as in TGPSDataRecord. The record has no text field, so what happened
    // has to be told by the numbers in ISLEM at 8 and MODUL at 12.
    v.template operator()<TLogRecord>();
    // All fourteen fields are strings of 130 bytes, so field n, counted from zero, starts at 130 x
    // n: KOD3 is the twelfth field, n = 11, and starts at 1430. The size is 14 x 130 = 1820, with
    // no rounding, as strings need only an even offset. FIRMAADI and FIRMAUNVANI are the short
    // type here and the long one in TCariRecord, so a name read from there may need to be cut
    // before it fits. New fields should be added at the end to keep the rule for the others.
    v.template operator()<TYeniCariRecord>();
    // The eleven strings end at 1430, and SATISFIYATI1 goes to 1432, the next multiple of 8.
    // KDVDAHIL is a single byte here at 1444, while TStokRecord has a field of that name as a
    // 32-bit integer at 1336, so the two need a conversion and not a copy of bytes. After it the
    // three bytes 1445 to 1447 are free, which brings the size to 1448, a multiple of 8. Code that
    // reads four bytes at 1444 would take those free bytes into the value.
    v.template operator()<TYeniStokRecord>();
    // The four prices take 32 bytes and as many again are reserved, so the size is 64. Price n is
    // at 8 x (n - 1), for instance SATISFIYATI4 at 24. The reserved half is listed as a field, so
    // the list covers the whole record, but fieldColumns gives it -1 and a query needs no column
    // for it. The record carries no item number and no unit, so it means something just to a
    // receiver that knows which item it asked about.
    v.template operator()<TStokFiyatRecord>();
    // From 4120 the products stand in pairs of Doubles, a quantity and its FIYAT field, nineteen
    // pairs of 16 bytes that end at 4424. Pair n, counted from zero, is at 4120 + 16 x n, so TUZ,
    // n = 4, is at 4184 and TUZFIYAT at 4192. After the pairs come integers with long strings
    // between them, and no gap arises, as 512 divides by 4. The one gap is at 4, before TARIH.
    // YUZ1RENK is a string at 7640, but YUZ1RENK2 is an integer at 9180.
    v.template operator()<TMendilSiparisRecord>();
    // BORC is at 16 and ALACAK at 24, while TDetayEkstreRecord has ALACAK before BORC. Both are
    // Doubles, so code that went by position would exchange debit and credit without any error; go
    // by name. The date and two integers take the first 16 bytes and ISLEM the last 512, so
    // nothing is free. A Double still keeps cents apart at amounts in the billions. There is no
    // field for a running balance: a reader that shows one has to add the rows up in order.
    v.template operator()<TEkstreRecord>();
    // ALACAK at 1552 comes before BORC at 1560, the reverse of TEkstreRecord. Four short strings
    // after the date end at 8 + 4 x 130 = 528, and the two long ones at 1552, both multiples of 8,
    // so there is no gap in the record. ISLEMADI and HAREKETADI are separate texts, at 8 and 138.
    // The record has a quantity and a unit price but no KARTNO, so a row shows its document
    // through the text in BELGENO and not through a numeric key.
    v.template operator()<TDetayEkstreRecord>();
    // The first 512 bytes are reserved, so the first field with data is STOKKODU at 512, and a
    // reader that starts at 0 finds no value there. The reserved part has no column and is passed
    // over when a row is filled. BIRIMADI ends at 1666, and six bytes stay free before ISKONTO1 at
    // 1672, the next multiple of 8. Discount n is at 1672 + 8 x (n - 1). TUTARI stands between
    // FIYATI and MIKTARI, at 1712, and the record ends at 1728.
    v.template operator()<TFaturaDetayRecord>();
    // Two short strings end at 260, a multiple of 4, so KARTNO follows directly; GUN ends at 268,
    // and four bytes are free before the Doubles start at 272. TUTARI, ODENEN and KALAN are three
    // fields on the wire, so the sender has to fill KALAN itself; nothing in the layout derives it
    // from the other two. The two dates come last, TARIH at 296 and VADE at 304, and the record
    // ends at 312. ACIKLAMA is the short string type here, not the long one of the invoice header.
    v.template operator()<TVadesiGecenFaturaRecord>();
    // BELGENO runs from 8 to 138, and the Double after it needs a multiple of 8, so six bytes are
    // free and MIKTARI starts at 144. Six is what one short string leaves when it starts on a
    // multiple of 8, since 130 is 16 x 8 + 2; the same gap is found in TBekleyenSiparisRecord at
    // 162. The record holds neither item nor customer, so the receiver must know for which it
    // asked. MIKTARI comes before FIYATI here, the reverse of the order in TBekleyenSiparisRecord.
    v.template operator()<TStokSatisFiyatRecord>();
    // Six integers fill 24 bytes, so TARIH follows at 24 without a gap. BELGENO ends at 162, and
    // six free bytes bring FIYAT to 168. The price and the quantity are called FIYAT and MIKTAR,
    // not FIYATI and MIKTARI as in the invoice line and in TStokSatisFiyatRecord, and FIYAT comes
    // first. Each record carries both the order's number, SIPARISID at 0, and the line's own,
    // SATIRID at 8, so a line can be named without any header record.
    v.template operator()<TBekleyenSiparisRecord>();
    // CARIID is followed by four free bytes, then VADE at 8 and BORC at 16, which makes 24. The
    // gap costs a sixth of the record, but the date may not start at 4. A customer with several
    // due dates needs one record for each of them, since there is room for a single date and
    // amount. BORC is a Double, as it is in TEkstreRecord, so amounts can be compared between the
    // two without a loss from a narrower type.
    v.template operator()<TBorcVadesiRecord>();
    // STOKID, BIRIMID and MIKTAR fill 16 bytes without a gap. TBolgeCariRecord and TEnvanterRecord
    // also have two integers and a Double at 0, 4 and 8, and TTalepBaslikRecord has the same size
    // with a date in front, so a block's length says nothing about its kind. The visit follows the
    // order in which the records are declared, which is why this line comes here and its header
    // much earlier, after TSayimRecord. A visitor that needs both together must keep what it
    // found.
    v.template operator()<TTalepSatirRecord>();
    // Seventeen integers stand before the one Double, so integer n, counted from zero, is at 4 x
    // n: FYeniKayit is the twelfth, n = 11, at 44. They end at 68, four bytes stay free, and
    // FKredKartKomisyonu is at 72. An eighteenth integer could take those four bytes without
    // moving anything. The names here are in mixed case with a leading F, unlike the column names
    // of the other records in this list, so code that expects upper case must allow for this one.
    v.template operator()<TSendData>();
    // Three integers end at 12, and four free bytes bring TUTARI to 16; the date comes last at 24
    // and the size is 32. TIP at 0 is a plain number, and the record has no text to explain it, so
    // both sides need the same meaning for its values. CARIID and KARTNO are two different keys,
    // at 4 and 8. A further integer would fit into the free bytes at 12, but a reader that still
    // has this layout would not look there.
    v.template operator()<TGunSonuRecord>();
    // TARIH and three integers take 20 bytes, and ACIKLAMA runs from 20 to 150, so two bytes are
    // free before TUTAR at 152. The currency field is called PARABIRIMI here, not DOVIZID as in
    // the collection header, and there is no KUR beside it, so an amount comes without a rate.
    // KASA at 8 and ISLEM at 12 are both integers. ACIKLAMA is the short string type; a text taken
    // from a long ACIKLAMA, as in TCariGirisRecord, may not fit.
    v.template operator()<TKasaIslemRecord>();
    // One integer and one long string make 516 bytes; no field needs an 8-byte boundary, so the
    // size is not rounded further. FIRMAADI is the long type, as in TCariRecord, so a name from
    // there fits without being cut. The lines of the load are a separate kind,
    // TAracYuklemeSatirRecord, which carries DETAYID but no BASLIKID, so a line on its own does
    // not say which invoice it belongs to, and a receiver has to keep the two together.
    v.template operator()<TAracYuklemeBaslikRecord>();
    // DETAYID and two long strings end at 4 + 2 x 512 = 1028, and the two short strings after them
    // at 1028 + 260 = 1288, which is a multiple of 8, so MIKTAR follows without a gap and the
    // record ends at 1296. The string type changes within the record: STOKKODU is the long type
    // here and the short one in TStokRecord. As the last kind in the list it is also where a new
    // record's line is added, after its VL_RECORD; if that line is forgotten the code still
    // compiles and the visitor misses the new kind.
    v.template operator()<TAracYuklemeSatirRecord>();
}

} // namespace vl::records
