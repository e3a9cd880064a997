#pragma once

// A document's totals, recomputed from its lines after every change: each
// line's discount, ÖTV and VAT amounts, the two cascaded document discounts,
// the totals and the projected balance, the too-much-discount check, and with
// the card steps the switch to card prices and the card commission spread
// over the prices. Pure logic over the lines it is given: it writes each
// line's IskT, OTVT and KDVT (and Fiyati in the card steps) and returns the
// rest. Amounts are doubles; totals are cut to 2 decimals by
// RoundToDecimals, line taxes rounded to 6 decimals with halves to even. The
// panel's "Ara Toplam", "KDV", "ÖTV" and total are DocumentFigures of the
// total and taxes, as the printouts show them (AmountError when they are not
// whole kuruş), and its "Toplam" is "Ara Toplam" plus the "İskonto" shown,
// in whole kuruş, so the lines add up as they read.
//
//     TotalsInput in;  in.kind = TFaturaType::ftSatis; in.d1 = 10;
//     const Totals t = ToplamHesapla(lines, in, true);
//     // t.FFaturaTutari, t.iskt1 ("17.10"), t.sonBakiye ("131.60B") ...

#include "client/core/kinds/TFaturaSatirObject.h"
#include "client/core/kinds/TFaturaType.h"

#include <QList>
#include <QString>

#include <optional>

namespace vl::client {

struct TotalsInput {
    TFaturaType kind = TFaturaType::ftSatis;
    // Document discount percents (isky1, isky2 read as numbers).
    double d1 = 0;
    double d2 = 0;
    // Paid in cash and by card (nakitEdit, krediKartEdit).
    double nakit = 0;
    double krediKart = 0;
    // The customer's balance without this document.
    double bakiye = 0;
    // The salesperson's settings: the card price switch and its price group,
    // the card commission percent, the highest total discount percent (0: no
    // limit).
    bool kkFiyatDegistir = false;
    int kkFiyatGrubu = 1;
    double kkKomisyon = 0;
    double maxIskonto = 0;
};

struct Totals {
    double FGenelToplam = 0;
    double FSatirIskontosu = 0;
    double FKDVTutari = 0;
    double FOTVTutari = 0;
    double FFaturaTutari = 0;
    double FSonBakiye = 0;
    // The document discount amounts as the fields show them.
    QString iskt1;
    QString iskt2;
    // Line discounts plus the two shown document discount amounts.
    double totalDiscount = 0;
    // Labels of the totals panel.
    QString toplam;
    QString iskonto;
    QString araToplam;
    QString kdv;
    QString otv;
    QString genelToplam;
    QString parcaSayisi;
    QString sonBakiye;
    // The card steps set new prices: the rows show Fiyati from now on.
    bool pricesRefreshed = false;
    // The discount check ran (with the card steps, a limit and a gross above
    // 0): whether the total discount is above the limit. Unset: unchanged.
    std::optional<bool> cokIskonto;
};

// withCard: the card price switch and the card commission, then the
// discount check.
Totals ToplamHesapla(QList<TFaturaSatirObject>& lines, const TotalsInput& in, bool withCard);

// The four document discount fields as texts.
struct DiscountFields {
    QString isky1;
    QString isky2;
    QString iskt1;
    QString iskt2;
};

// An amount field changed: the amounts are capped at what the lines leave
// (genelToplam - satirIskontosu) and the percent fields take the percents
// that give them. The totals are recomputed by the caller afterwards.
void OnIskTutarChange(DiscountFields& fields, double genelToplam, double satirIskontosu);

} // namespace vl::client
