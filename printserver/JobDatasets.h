#pragma once

// The six datasets a print server template reads, with their report names
// and fields, and how a job fills them from its records. Each filler first
// empties its dataset, so nothing of one job reaches the next. Texts are
// cut to their field's size. Pure; the caller holds the report lock.
//
//   dhBaslik       "Depo Hareket Başlık"  GIRISDEPO, CIKISDEPO (64), PERSONEL (128)
//   dhDetay        "Depo Hareket Satır"   CINSI, STOKKODU, BIRIMADI (64); CARPAN,
//                                         ISKONTO1-4, MIKTARI, FIYATI
//   ftCari         "Cari Kart"            FIRMAKODU ... EMAIL (64), TCKIMLIKNO (60),
//                                         ADRES (255); BAKIYE, SONTAHSILAT
//   ftFaturaBaslik "Fatura Başlık"        KOD1, KOD2, DEPO, BELGENO, PLASIYER (64);
//                                         TARIH, SAAT; ISK1Y ... KDVT, TUTARI, SATIRISKONTOSU,
//                                         ARATOPLAM, OTVT
//   ftFaturaDetay  "Fatura Detay"         CINSI, BIRIMADI, STOKKODU, BARKOD (64); ISK1-4,
//                                         ISKT, KDV, KDVT, FIYATI, MIKTARI, KDVDAHILFIYAT,
//                                         TUTARI, KDVDAHILTUTAR
//   kdvMatrah      "Fatura KDV Matrah"    MATRAH, KDV, KDVTUTARI (text 20)

#include "records/PrintRecords.h"
#include "report/ReportData.h"

#include <QByteArray>
#include <QString>

#include <vector>

namespace vl::print {

namespace dataset {
inline const QString dhBaslik = QStringLiteral("Depo Hareket Başlık");
inline const QString dhDetay = QStringLiteral("Depo Hareket Satır");
inline const QString ftCari = QStringLiteral("Cari Kart");
inline const QString ftFaturaBaslik = QStringLiteral("Fatura Başlık");
inline const QString ftFaturaDetay = QStringLiteral("Fatura Detay");
inline const QString kdvMatrah = QStringLiteral("Fatura KDV Matrah");
} // namespace dataset

// Defines the six datasets (empty) with their fields.
void defineJobDatasets(ReportData& data);

void FillDepoHareket(ReportData& data, const QString& girisDepo, const QString& cikisDepo, const QByteArray& block,
                     const QString& personel);
void ReadCariBlock(ReportData& data, const records::TSCariKart& cari);
// KDVT, OTVT, ARATOPLAM (the net) and TUTARI (the total) are whole kuruş
// and add up, as DocumentFigures gives them from the record's net and taxes;
// AmountError (nothing filled) when they cannot be counted in kuruş.
void ReadFaturaBaslik(ReportData& data, const records::TSFatura& fatura);
// Only the entries with a base above 0 become rows; KDVTUTARI is the amount
// as the shortest '.'-decimal text that reads back as the same Single.
void ReadKdvMatrah(ReportData& data, const std::vector<records::TSKDVMatrahlari>& entries);
// Adds TUTARI = MIKTARI x FIYATI, KDVDAHILFIYAT = (KDV + 100) / 100 x FIYATI
// and KDVDAHILTUTAR = MIKTARI x KDVDAHILFIYAT to every line.
void ReadFaturaDetay(ReportData& data, const std::vector<records::TSFaturaDetay>& lines);

// A Single as the shortest '.'-decimal text that reads back as the same value.
QString shortestText(float value);

} // namespace vl::print
