// Totals, discount fields and campaigns of the open document.

#include "client/documents/DocumentSession.h"

#include "client/core/db/DbError.h"
#include "client/core/db/TvlDM.h"
#include "client/core/kinds/FaturaKind.h"
#include "client/core/pricing/UnitPrice.h"
#include "client/core/texts/NumberTexts.h"
#include "client/documents/DocumentUi.h"
#include "client/documents/Kampanyalar.h"

namespace vl::client {

// Runs the totals computation over the session's lines and carries its results back into fields
// and rows, turns typed discount amounts into percents, and adds campaign lines. The percents are
// the input of a recompute and the amounts its output, so an edited amount must become a percent
// first. The computation changes the lines in place; the row texts are rebuilt only when it
// reports refreshed prices. A campaign passes from KampanyaKontrol through the user's choice to
// KampanyaEkle, which ends in SatirEkle.
void DocumentSession::ToplamHesapla(bool withCard)
{
    const TActiveUser user = m_dm.activeUser();
    TotalsInput in;
    in.kind = m_kind;
    in.d1 = SafeStrToFloat(fields.isky1);
    in.d2 = SafeStrToFloat(fields.isky2);
    in.nakit = fields.nakitEdit;
    in.krediKart = fields.krediKartEdit;
    in.bakiye = FCariKart.FBakiye;
    in.kkFiyatDegistir = user.FKrediKartTahsilkatFiyatDegistir;
    in.kkFiyatGrubu = user.FKrediKartTahsilkatFiyatGrubu;
    in.kkKomisyon = user.FKKKomisyon;
    in.maxIskonto = user.FMaxIskonto;
    m_totals = vl::client::ToplamHesapla(m_lines, in, withCard);
    fields.iskt1 = m_totals.iskt1;
    fields.iskt2 = m_totals.iskt2;
    if (m_totals.pricesRefreshed) {
        for (qsizetype i = 0; i < m_lines.size(); ++i)
            m_rows[i] = rowTexts(m_lines[i], m_lines[i].Fiyati);
    }
    if (m_totals.cokIskonto) {
        m_cokIskonto = *m_totals.cokIskonto;
        if (m_cokIskonto)
            m_ui.message(QStringLiteral("Hatalı İşlem"),
                         QStringLiteral("FATURA T\r\n\r\nÇOK FAZLA İSKONTO YAPILMIŞ\r\n\r\nLÜTFEN KONTROL EDİN"));
    }
}

void DocumentSession::OnIskChange()
{
    ToplamHesapla(true);
}

// Converts against the totals of the last computation, the second percent on what the first
// discount leaves. With a gross of 220 and line discounts of 20, amounts of 20 and 18 become 10
// percent of 200 and 10 percent of 180.
void DocumentSession::OnIskTutarChange()
{
    DiscountFields d{fields.isky1, fields.isky2, fields.iskt1, fields.iskt2};
    vl::client::OnIskTutarChange(d, m_totals.FGenelToplam, m_totals.FSatirIskontosu);
    fields.isky1 = d.isky1;
    fields.isky2 = d.isky2;
    fields.iskt1 = d.iskt1;
    fields.iskt2 = d.iskt2;
    ToplamHesapla(true);
}

void DocumentSession::KampanyaKontrol(const TFaturaSatirObject& line)
{
    const int protokol = protokolID();
    if (protokol <= 0 || !protokolHasKampanya(m_dm, protokol))
        return;
    double qty = 0;
    for (const TFaturaSatirObject& l : m_lines) {
        // Campaign lines have Tip 1 and are left out, so goods given by a campaign do not count
        // towards reaching one.
        if (l.Tip == 0 && l.stokID == line.stokID)
            qty += l.Miktari;
    }
    if (!KampanyaEsikKontrol(m_dm, protokol, line.stokID, qty))
        return;
    const KampanyaSecim picker = kampanyaSecimi(m_dm, protokol, line, qty);
    // The choice comes back after this method has returned, so the callback holds its own copy of
    // picker.
    m_ui.openKampanyaSec(picker, [this, picker](int kampanyaID) {
        try {
            KampanyaEkle(picker, kampanyaID);
        } catch (const DbError&) {
            // The data module has shown the message.
        }
    });
}

void DocumentSession::KampanyaEkle(const KampanyaSecim& picker, int kampanyaID)
{
    const std::optional<KampanyaHedef> h = kampanyaHedef(m_dm, kampanyaID);
    if (!h)
        return;
    // One campaign line per bought stock: choosing again replaces it (its
    // scratch row stays, as the form leaves it).
    for (qsizetype i = 0; i < m_lines.size(); ++i) {
        if (m_lines[i].Tip == 1 && m_lines[i].kampanyaStok == h->kampanyaStok) {
            // Lines and rows are matched by index, so both lose the same one.
            m_lines.removeAt(i);
            m_rows.removeAt(i);
            break;
        }
    }
    TFaturaSatirObject line;
    line.Tip = 1;
    line.kampanyaStok = h->kampanyaStok;
    line.StokKodu = h->stokKodu;
    line.Cinsi = h->cinsi;
    line.stokID = h->stokID;
    line.BirimAdi = h->birimAdi;
    line.BirimID = h->birimID;
    line.Carpan = h->carpan;
    line.Miktari = kampanyaMiktari(picker.Miktar, h->miktar, h->hedefMiktar);
    line.OKDV = int(h->kdv);
    line.Fiyati = h->fiat;
    line.Isk1 = h->isk[0];
    line.Isk2 = h->isk[1];
    line.Isk3 = h->isk[2];
    line.Isk4 = h->isk[3];
    // Without KDVCheck the line is taxed at 0, while OKDV above keeps the rate, cut to a whole
    // number.
    line.KDV = fields.KDVCheck ? h->kdv : 0;
    priceLine(m_dm, m_kind, protokolID(), h->kdvDahil, h->kdv, line);
    // The discounts apply one after another, not as a sum: 100 less 10 and 5 percent is 85.5. Two
    // pieces at 20 percent KDV then give a KDVT of 34.2.
    double net = line.Fiyati;
    for (const double d : {line.Isk1, line.Isk2, line.Isk3, line.Isk4})
        TvlDM::IskontoDus(net, d);
    line.KDVT = line.Miktari * net * line.KDV / 100;
    line.OkumaSayisi = 1;
    SatirEkle(line);
}

} // namespace vl::client
