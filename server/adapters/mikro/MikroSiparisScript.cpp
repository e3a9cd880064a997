/*
 * Builds the order as one batch of text whose state lives in T-SQL variables. The header's values
 * are set once, then each document line gets a block that overwrites the line variables and
 * inserts its row from them, and the log statement closes the batch. A variable keeps its value
 * from one block to the next, so a block must set again whatever differs between lines. The
 * running row number, the document number and the discount rate are set before the first block and
 * carried through.
 */
#include "mikro/MikroSiparisScript.h"

#include "mikro/MikroFaturaScript.h"
#include "mikro/MikroKeys.h"
#include "mikro/MikroRow.h"
#include "mikro/MikroValues.h"

#include "adapters/base/SqlScript.h"
#include "adapters/base/TsqlValues.h"

namespace vl::server {

namespace {

using P = MikroScriptParts;
using Form = MikroRow::Form;

using mikrovalues::kEmpty;
using mikrovalues::kOne;
using mikrovalues::kZero;
// SIPARISLER takes its zero GUIDs without braces.
const QString kOrderNoGuid = QStringLiteral("'00000000-0000-0000-0000-000000000000'");

// Pairs the columns with expressions instead of values, so the same row text serves each line: the
// server reads the variables when the insert runs. Columns marked New or Old belong to one schema
// form, and the caller chooses the form when it asks for the lines.
MikroRow orderRow()
{
    MikroRow r(QStringLiteral("SIPARISLER"));
    // Two column families differ by an underscore: sip_iskonto_1 to sip_iskonto_6 hold amounts, of
    // which the first takes the line's discount, while sip_iskonto1 to sip_iskonto6 are separate
    // columns set to one. The same holds for sip_masraf_ and sip_masraf. The creation and change
    // dates take the document's date, not the server's clock.
    r.add(QStringLiteral("sip_Guid"), QStringLiteral("NEWID()"), Form::New)
        .add(QStringLiteral("sip_RECid_DBCno"), kZero, Form::Old)
        .add(QStringLiteral("sip_RECid_RECno"), QStringLiteral("@RecNo"), Form::Old)
        .add(QStringLiteral("sip_DBCno"), kZero, Form::New)
        .add(QStringLiteral("sip_SpecRECno"), kZero)
        .add(QStringLiteral("sip_iptal"), kZero)
        .add(QStringLiteral("sip_fileid"), QStringLiteral("21"))
        .add(QStringLiteral("sip_hidden"), kZero)
        .add(QStringLiteral("sip_kilitli"), kZero)
        .add(QStringLiteral("sip_checksum"), kEmpty)
        .add(QStringLiteral("sip_create_user"), kOne)
        .add(QStringLiteral("sip_create_date"), QStringLiteral("@FaturaTarihi"))
        .add(QStringLiteral("sip_lastup_user"), kOne)
        .add(QStringLiteral("sip_lastup_date"), QStringLiteral("@FaturaTarihi"))
        .add(QStringLiteral("sip_special1"), QStringLiteral("@FaturaOzelKod"))
        .add(QStringLiteral("sip_special2"), kEmpty)
        .add(QStringLiteral("sip_special3"), kEmpty)
        .add(QStringLiteral("sip_tarih"), QStringLiteral("@FaturaTarihi"))
        .add(QStringLiteral("sip_teslim_tarih"), QStringLiteral("@FaturaTarihi"))
        .add(QStringLiteral("sip_tip"), kZero)
        .add(QStringLiteral("sip_cins"), kZero)
        .add(QStringLiteral("sip_evrakno_seri"), QStringLiteral("@BelgeNo"))
        .add(QStringLiteral("sip_evrakno_sira"), QStringLiteral("@EvrakSira"))
        .add(QStringLiteral("sip_satirno"), QStringLiteral("@Satir"))
        .add(QStringLiteral("sip_belgeno"), QStringLiteral("@FaturaNo"))
        .add(QStringLiteral("sip_belge_tarih"), QStringLiteral("@FaturaTarihi"))
        .add(QStringLiteral("sip_satici_kod"), kEmpty)
        .add(QStringLiteral("sip_musteri_kod"), QStringLiteral("@FaturaMusteri"))
        .add(QStringLiteral("sip_stok_kod"), QStringLiteral("@StokKodu"))
        .add(QStringLiteral("sip_b_fiyat"), QStringLiteral("@Fiat"))
        .add(QStringLiteral("sip_miktar"), QStringLiteral("@Miktar"))
        .add(QStringLiteral("sip_teslim_miktar"), kZero)
        .add(QStringLiteral("sip_tutar"), QStringLiteral("@NetTutar"))
        .add(QStringLiteral("sip_iskonto_1"), QStringLiteral("@SatirIndirim"))
        .range(QStringLiteral("sip_iskonto_"), 2, 6, kZero)
        .range(QStringLiteral("sip_masraf_"), 1, 4, kZero)
        .add(QStringLiteral("sip_vergi_pntr"), QStringLiteral("@KDVInt"))
        .add(QStringLiteral("sip_vergi"), QStringLiteral("@FaturaKDV"))
        .add(QStringLiteral("sip_masvergi_pntr"), kZero)
        .add(QStringLiteral("sip_masvergi"), kZero)
        .add(QStringLiteral("sip_opno"), kZero)
        .add(QStringLiteral("sip_aciklama"), kEmpty)
        .add(QStringLiteral("sip_depono"), QStringLiteral("@CikisDepo"))
        .add(QStringLiteral("sip_OnaylayanKulNo"), kZero)
        .add(QStringLiteral("sip_vergisiz_fl"), kZero)
        .add(QStringLiteral("sip_kapat_fl"), kZero)
        .add(QStringLiteral("sip_doviz_cinsi"), kZero)
        .add(QStringLiteral("sip_doviz_kuru"), kOne)
        .add(QStringLiteral("sip_alt_doviz_kuru"), kOne)
        .add(QStringLiteral("sip_adresno"), kOne)
        .add(QStringLiteral("sip_teslimturu"), kEmpty)
        .add(QStringLiteral("sip_cagrilabilir_fl"), kOne)
        .range(QStringLiteral("sip_iskonto"), 1, 6, kOne)
        .range(QStringLiteral("sip_masraf"), 1, 4, kOne)
        .range(QStringLiteral("sip_isk"), 1, 6, kZero)
        .range(QStringLiteral("sip_mas"), 1, 4, kZero)
        .add(QStringLiteral("sip_aciklama2"), kEmpty)
        .add(QStringLiteral("sip_Exp_Imp_Kodu"), kEmpty)
        .add(QStringLiteral("sip_kar_orani"), kZero)
        .add(QStringLiteral("sip_durumu"), kZero)
        .add(QStringLiteral("sip_planlananmiktar"), kZero)
        .add(QStringLiteral("sip_parti_kodu"), kEmpty)
        .add(QStringLiteral("sip_lot_no"), kZero)
        .add(QStringLiteral("sip_projekodu"), kEmpty)
        .add(QStringLiteral("sip_degisti"), kZero)
        .add(QStringLiteral("sip_firmano"), kZero)
        .add(QStringLiteral("sip_subeno"), kZero)
        .add(QStringLiteral("sip_birim_pntr"), QStringLiteral("@BirimRef"))
        .add(QStringLiteral("sip_promosyon_fl"), kZero)
        .add(QStringLiteral("sip_cari_sormerk"), kEmpty)
        .add(QStringLiteral("sip_stok_sormerk"), kEmpty)
        .add(QStringLiteral("sip_cari_grupno"), kZero)
        .add(QStringLiteral("sip_prosip_uid"), kOrderNoGuid)
        .add(QStringLiteral("sip_stal_uid"), kOrderNoGuid)
        .add(QStringLiteral("sip_teklif_uid"), kOrderNoGuid)
        .add(QStringLiteral("sip_fiyat_liste_no"), kOne)
        .add(QStringLiteral("sip_Otv_Pntr"), kZero)
        .add(QStringLiteral("sip_Otv_Vergi"), kZero)
        .add(QStringLiteral("sip_otvtutari"), kZero)
        .add(QStringLiteral("sip_OtvVergisiz_Fl"), kZero)
        .add(QStringLiteral("sip_paket_kod"), kEmpty)
        .add(QStringLiteral("sip_Rez_uid"), kOrderNoGuid)
        .add(QStringLiteral("sip_harekettipi"), kZero)
        .add(QStringLiteral("sip_yetkili_uid"), kOrderNoGuid)
        .add(QStringLiteral("sip_kapatmanedenkod"), kEmpty)
        .add(QStringLiteral("sip_gecerlilik_tarihi"), QStringLiteral("-1"))
        .add(QStringLiteral("sip_onodeme_evrak_tip"), QStringLiteral("'0'"))
        .add(QStringLiteral("sip_onodeme_evrak_seri"), kEmpty)
        .add(QStringLiteral("sip_onodeme_evrak_sira"), kZero)
        .add(QStringLiteral("sip_rezervasyon_miktari"), kZero)
        .add(QStringLiteral("sip_rezerveden_teslim_edilen"), kZero)
        .range(QStringLiteral("sip_HareketGrupKodu"), 1, 3, kEmpty)
        .range(QStringLiteral("sip_Olcu"), 1, 5, kZero)
        .add(QStringLiteral("sip_FormulMiktarNo"), kZero)
        .add(QStringLiteral("sip_FormulMiktar"), kZero)
        .add(QStringLiteral("sip_satis_fiyat_doviz_cinsi"), kZero)
        .add(QStringLiteral("sip_satis_fiyat_doviz_kuru"), kOne);
    return r;
}

// One line's share of the batch: its variables, the look-ups and then the insert. It relies on
// @Satir, @IndirimYuzde and the header's variables being set already; a NULL in @Satir or
// @IndirimYuzde would make the results computed from it NULL as well.
QStringList lineBlock(const MikroScriptParts::Form& form, const records::TFaturaSatirRecord& l)
{
    // The amounts are worked out on the server from the two variables just set, so @Miktar and
    // @Fiat must come first. Quantity 3 at price 12.5 with a rate of 10 gives @NetTutar 37.5,
    // before discount, and @SatirIndirim 3.75. @FaturaKDV is overwritten here with the line's own
    // tax amount, so the rows carry that and not the header's figure.
    QStringList s{
        P::set(QStringLiteral("@Satir"), QStringLiteral("@Satir + 1")),
        P::set(QStringLiteral("@Miktar"), P::number(l.MIKTARI)),
        P::set(QStringLiteral("@Fiat"), P::number(l.FIYATI)),
        P::set(QStringLiteral("@Birim"), P::text(l.BIRIMADI)),
        P::set(QStringLiteral("@FaturaKDV"), P::number(l.KDVTUTARI)),
        P::set(QStringLiteral("@NetTutar"), QStringLiteral("@Miktar * @Fiat")),
        P::set(QStringLiteral("@SatirIndirim"), QStringLiteral("Round(@Miktar * @Fiat * @IndirimYuzde / 100.00, 4)")),
        P::set(QStringLiteral("@KDVInt"), QString::number(MikroKeys::vatPointer(l.KDV)))};
    // Read again before each insert, so it counts the row the previous block wrote: a highest
    // number of 41 gives 42 for the first line and 43 for the second. An empty table starts at 1.
    if (!form.mikro16)
        s << P::set(QStringLiteral("@RecNo"),
                    QStringLiteral("(Select IsNull(Max(sip_RECid_RECno), 0) + 1 FROM SIPARISLER)"));
    // The order is fixed. The cursor searches by the @StokKodu that stockLines sets, and it leaves
    // @BirimRef alone when it finds no card, so without the reset to 1 the line would inherit the
    // unit slot of the line before it. The insert comes last because it reads the results.
    s << P::stockLines(form, l.STOKID, l.KOD5) << P::set(QStringLiteral("@BirimRef"), kOne) << P::unitPointerLines()
      << orderRow().lines(form.mikro16) << QString();
    return s;
}

} // namespace

// Returns the text and runs nothing. The log statement is handed in finished and goes in
// unchanged.
QString MikroSiparisScript::build(const MikroScriptParts::Form& form, const records::TFaturaBaslikRecord& h,
                                  const std::vector<records::TFaturaSatirRecord>& lines, const QString& plasiyerKodu,
                                  const QString& logInsert)
{
    // A batch may not use a variable above its declaration, so this part stays on top.
    QStringList s = P::declarations(P::documentVariables());
    // @BelgeNo must be set before @EvrakSira, whose query filters by it. The number is one above
    // the highest of that series, or 1 when the series has no orders yet, and being computed once,
    // before any insert, it is the same for all rows of this order.
    s << QString() << P::set(QStringLiteral("@BelgeNo"), QStringLiteral("'VL'"))
      << P::set(QStringLiteral("@EvrakSira"),
                QStringLiteral("ISNULL((SELECT MAX(sip_evrakno_sira) from SIPARISLER"
                               " WHERE sip_evrakno_seri = @BelgeNo), 0) + 1"))
      << P::partyLines(form, h, plasiyerKodu);
    // The older form leaves the order's special code empty (NULL).
    if (form.mikro16)
        s << P::set(QStringLiteral("@FaturaOzelKod"), P::text(h.OZELKOD1));
    // discountLines and @Satir stand before the line blocks because those read @IndirimYuzde and
    // count @Satir up. Starting at -1 numbers the rows from zero: three lines get 0, 1 and 2.
    s << P::set(QStringLiteral("@FaturaTarihi"), TsqlValues::date(h.TARIH))
      << P::set(QStringLiteral("@FaturaKDV"), P::number(h.KDV))
      << P::set(QStringLiteral("@FaturaNo"), P::text(h.BELGENO)) << MikroFaturaScript::discountLines(h)
      << P::set(QStringLiteral("@Satir"), QStringLiteral("-1")) << QString();
    // The vector's order becomes the row order. An empty vector adds no insert, while the header's
    // settings and the log statement are still written.
    for (const records::TFaturaSatirRecord& l : lines)
        s << lineBlock(form, l);
    s << logInsert;
    // The lines have to stay one batch: variables end with their batch, so a batch separator
    // between the blocks would lose the header's values and the running row number.
    return s.join(kScriptLineBreak);
}

} // namespace vl::server
