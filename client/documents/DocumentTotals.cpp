#include "client/documents/DocumentTotals.h"

#include "client/core/db/TvlDM.h"
#include "client/core/kinds/FaturaKind.h"
#include "client/core/texts/NumberTexts.h"
#include "client/printing/DiscountShown.h"
#include "core/DocumentFigures.h"

#include <cmath>

namespace vl::client {

namespace {

const QString kTotalsAmountFormat = QStringLiteral("#,#0.#0");

// Above this a price is taken for a typing or scanning mistake.
constexpr double kTotalsPriceGuard = 10000000;

// Line taxes keep 6 decimals, halves to even (the processor's rounding).
double round6(double x)
{
    return std::nearbyint(x * 1e6) / 1e6;
}

double cascade(double p, const TFaturaSatirObject& l)
{
    TvlDM::IskontoDus(p, l.Isk1);
    TvlDM::IskontoDus(p, l.Isk2);
    TvlDM::IskontoDus(p, l.Isk3);
    TvlDM::IskontoDus(p, l.Isk4);
    return p;
}

struct Pass {
    Totals totals;
    double grossOrg = 0;
    double netOrgTaxed = 0;
};

// One recompute at the lines' current prices (steps 1 to 8).
Pass compute(QList<TFaturaSatirObject>& lines, const TotalsInput& in)
{
    Pass pass;
    Totals& t = pass.totals;
    double gross = 0;
    double p = 0;
    double sumKdv = 0;
    double sumOtv = 0;
    double sumIskT = 0;
    double pieces = 0;
    qint64 reads = 0;
    for (TFaturaSatirObject& l : lines) {
        reads += l.OkumaSayisi;
        pieces += l.Miktari;
        if (l.Fiyati > kTotalsPriceGuard)
            l.Fiyati = l.OrgFiyat;
        if (l.Fiyati > kTotalsPriceGuard)
            l.Fiyati = l.OrgFiyat = l.KKFiyat = 0;

        // At the price the line entered with.
        double r = l.OrgFiyat * l.Miktari;
        pass.grossOrg += r;
        r = cascade(r, l);
        double s = r;
        TvlDM::IskontoDus(s, in.d1);
        TvlDM::IskontoDus(s, in.d2);
        double otvt = round6(s * l.OTV / 100);
        double kdvt = round6((s + otvt) * l.KDV / 100);
        pass.netOrgTaxed += s + otvt + kdvt;

        // At the current price: these stay in the line.
        const double o = l.Fiyati * l.Miktari;
        gross += o;
        p += o;
        r = cascade(o, l);
        l.IskT = o - r;
        s = r;
        TvlDM::IskontoDus(s, in.d1);
        TvlDM::IskontoDus(s, in.d2);
        l.OTVT = round6(s * l.OTV / 100);
        l.KDVT = round6((s + l.OTVT) * l.KDV / 100);
        sumKdv += l.KDVT;
        sumOtv += l.OTVT;
        sumIskT += l.IskT;
    }
    t.FGenelToplam = gross;
    t.FSatirIskontosu = sumIskT;
    p -= sumIskT;
    double a = p;
    TvlDM::IskontoDus(p, in.d1);
    const double iskt1 = a - p;
    a = p;
    TvlDM::IskontoDus(p, in.d2);
    const double iskt2 = a - p;
    t.iskt1 = formatPicture(kTotalsAmountFormat, iskt1);
    t.iskt2 = formatPicture(kTotalsAmountFormat, iskt2);
    t.FKDVTutari = RoundToDecimals(2, sumKdv);
    t.FOTVTutari = RoundToDecimals(2, sumOtv);
    t.FFaturaTutari = RoundToDecimals(2, p + sumKdv + t.FOTVTutari);
    // The discount as the fields show it.
    t.totalDiscount = SafeStrToFloat(t.iskt1) + t.FSatirIskontosu + SafeStrToFloat(t.iskt2);

    t.iskonto = formatPicture(kTotalsAmountFormat, t.totalDiscount);
    // The net, VAT and total as every printout of the document shows them:
    // whole kuruş that add up to the total stored.
    const DocumentFigures shown = DocumentFigures::fromTotal(t.FFaturaTutari, t.FKDVTutari, t.FOTVTutari);
    t.araToplam = formatPicture(kTotalsAmountFormat, shown.net);
    // "Toplam" less "İskonto" is "Ara Toplam" as the panel shows them, as on
    // the document's text page, rather than the lines' gross, which each
    // rounding may leave a kuruş apart.
    t.toplam = formatPicture(kTotalsAmountFormat, plusDiscountShown(shown.net, t.totalDiscount));
    t.kdv = formatPicture(kTotalsAmountFormat, shown.kdv);
    t.otv = formatPicture(kTotalsAmountFormat, shown.otv);
    t.genelToplam = formatPicture(kTotalsAmountFormat, shown.total);
    t.parcaSayisi = QStringLiteral("P:") + formatPicture(kTotalsAmountFormat, pieces) + QStringLiteral(",O:")
        + formatPicture(QStringLiteral("#,#0"), double(reads));

    const int sign = faturaKind(in.kind).projectedSign;
    const double b = in.bakiye + sign * (t.FFaturaTutari - in.nakit - in.krediKart);
    t.sonBakiye = FormatBalance(b);
    t.FSonBakiye = RoundToDecimals(2, b);
    return pass;
}

} // namespace

Totals ToplamHesapla(QList<TFaturaSatirObject>& lines, const TotalsInput& in, bool withCard)
{
    const Pass first = compute(lines, in);
    if (!withCard)
        return first.totals;
    const FaturaKind& kind = faturaKind(in.kind);
    Totals t = first.totals;
    const double k = in.krediKart;

    // The card price switch: card prices once more than 10 kuruş is paid by
    // card. A line without a card price (loaded, or from the advanced dialog)
    // keeps its own.
    if (kind.outgoingSale && in.kkFiyatDegistir && in.kkFiyatGrubu >= 1 && in.kkFiyatGrubu <= 4) {
        const bool card = RoundToDecimals(2, k) > 0.1;
        for (TFaturaSatirObject& l : lines)
            l.Fiyati = card && l.KKFiyat > 0 ? l.KKFiyat : l.OrgFiyat;
        t = compute(lines, in).totals;
        t.pricesRefreshed = true;
    }
    // The card commission: every price rises by the percent m that makes the
    // total at entry prices grow by the commission.
    if (kind.cardCommission && in.kkKomisyon > 0) {
        const double c = k * in.kkKomisyon / 100;
        const double x = first.netOrgTaxed;
        const double m = c > 0 && x > 0 ? RoundToDecimals(8, (x + c) * 100 / x - 100) : 0;
        for (TFaturaSatirObject& l : lines) {
            const double base = in.kkFiyatDegistir && k > 0 && l.KKFiyat > 0 ? l.KKFiyat : l.OrgFiyat;
            l.Fiyati = base + m * base / 100;
        }
        t = compute(lines, in).totals;
        t.pricesRefreshed = true;
    }
    if (in.maxIskonto > 0 && first.grossOrg > 0)
        t.cokIskonto = first.totals.totalDiscount * 100 / first.grossOrg > in.maxIskonto;
    return t;
}

void OnIskTutarChange(DiscountFields& fields, double genelToplam, double satirIskontosu)
{
    const double net = genelToplam - satirIskontosu;
    double a1 = SafeStrToFloat(fields.iskt1);
    double a2 = SafeStrToFloat(fields.iskt2);
    if (net < a1 + a2) {
        if (net < a1) {
            a1 = net;
            a2 = 0;
            fields.iskt2 = QStringLiteral("0");
        } else if (a2 > 0) {
            a2 = net - a1;
            fields.iskt2 = formatPicture(kTotalsAmountFormat, a2);
        } else {
            a1 = net;
            fields.iskt1 = formatPicture(kTotalsAmountFormat, a1);
        }
    }
    fields.isky1 = QStringLiteral("0");
    fields.isky2 = QStringLiteral("0");
    if (a1 > 0)
        fields.isky1 = formatPicture(kTotalsAmountFormat, a1 / net * 100);
    if (a2 > 0 && net - a1 > 0)
        fields.isky2 = formatPicture(kTotalsAmountFormat, a2 / (net - a1) * 100);
}

} // namespace vl::client
