/*
 * Builds the import of one document as text and touches no database itself. build() puts the
 * variable declarations first, then headerBlock(), one lineBlock() per line and the log INSERT,
 * all joined into one batch. The blocks pass values on through T-SQL variables: a block assigns
 * them, and the INSERT after it reads them. Some variables serve the header first and then each
 * line, so the blocks cannot change places. MikroRow leaves out the columns that the chosen schema
 * form does not have.
 */
#include "mikro/MikroFaturaScript.h"

#include "mikro/MikroKeys.h"
#include "mikro/MikroRow.h"
#include "mikro/MikroStokHareketRow.h"
#include "mikro/MikroValues.h"

#include "adapters/base/SqlScript.h"
#include "adapters/base/SqlText.h"
#include "adapters/base/TsqlValues.h"
#include "records/DayNumber.h"

#include <cmath>

namespace vl::server {

namespace {

using P = MikroScriptParts;
using Form = MikroRow::Form;

using namespace mikrovalues;

// Holds no data of the document: its cells are constants or expressions over script variables, so
// one row fits each kind that has a header. headerBlock() must have assigned those variables
// before the INSERT runs.
MikroRow headerRow()
{
    // A column added twice would stand twice in the INSERT, which SQL Server rejects. The ranges
    // therefore go around columns with a value of their own: cha_vergi1 to 3 and 5 to 10 are zero
    // around cha_vergi4, which takes the document's whole VAT.
    MikroRow r(QStringLiteral("CARI_HESAP_HAREKETLERI"));
    // The two forms have different keys: cha_Guid takes @BelgeGUID, cha_RECid_RECno takes @RecNo.
    // Further down, cha_meblag comes back to the header's TUTARI: with TUTARI 118, KDV 18 and
    // discounts of 10, @NetTutar is 110, and 110 + 18 - 10 is 118.
    r.add(QStringLiteral("cha_Guid"), QStringLiteral("@BelgeGUID"), Form::New)
        .add(QStringLiteral("cha_RECid_RECno"), QStringLiteral("@RecNo"), Form::Old)
        .add(QStringLiteral("cha_RECid_DBCno"), kZero, Form::Old)
        .add(QStringLiteral("cha_DBCno"), kZero, Form::New)
        .add(QStringLiteral("cha_SpecRecNo"), kZero)
        .add(QStringLiteral("cha_iptal"), kZero)
        .add(QStringLiteral("cha_fileid"), QStringLiteral("51"))
        .add(QStringLiteral("cha_hidden"), kZero)
        .add(QStringLiteral("cha_kilitli"), kZero)
        .add(QStringLiteral("cha_CheckSum"), kZero)
        .add(QStringLiteral("cha_create_user"), kOne)
        .add(QStringLiteral("cha_create_date"), QStringLiteral("@FaturaZaman"))
        .add(QStringLiteral("cha_lastup_user"), kOne)
        .add(QStringLiteral("cha_lastup_date"), QStringLiteral("@FaturaZaman"))
        .add(QStringLiteral("cha_special1"), QStringLiteral("@FaturaOzelKod"))
        .add(QStringLiteral("cha_special2"), kEmpty)
        .add(QStringLiteral("cha_special3"), kEmpty)
        .add(QStringLiteral("cha_tarihi"), QStringLiteral("@FaturaTarihi"))
        .add(QStringLiteral("cha_tip"), QStringLiteral("@CHATip"))
        .add(QStringLiteral("cha_cinsi"), QStringLiteral("@CHACinsi"))
        .add(QStringLiteral("cha_normal_Iade"), kZero)
        .add(QStringLiteral("cha_evrak_tip"), QStringLiteral("@IslemTuru"))
        .add(QStringLiteral("cha_satir_no"), kZero)
        .add(QStringLiteral("cha_evrakno_seri"), QStringLiteral("@BelgeNo"))
        .add(QStringLiteral("cha_evrakno_sira"), QStringLiteral("@EvrakSira"))
        .add(QStringLiteral("cha_belge_no"), QStringLiteral("@FaturaNo"))
        .add(QStringLiteral("cha_belge_tarih"), QStringLiteral("@FaturaTarihi"))
        .add(QStringLiteral("cha_cari_cins"), kZero)
        .add(QStringLiteral("cha_kod"), QStringLiteral("@FaturaMusteri"))
        .add(QStringLiteral("cha_kasa_hizmet"), kZero)
        .add(QStringLiteral("cha_kasa_hizkod"), kEmpty)
        .add(QStringLiteral("cha_d_cins"), kZero)
        .add(QStringLiteral("cha_d_kur"), kOne)
        .add(QStringLiteral("cha_altd_kur"), kOne)
        .add(QStringLiteral("cha_grupno"), kZero)
        .add(QStringLiteral("cha_meblag"), QStringLiteral("@NetTutar + @FaturaKDV - @ToplamIndirim"))
        .add(QStringLiteral("cha_vade"), kZero)
        .add(QStringLiteral("cha_fis_tarih"), QStringLiteral("-1"))
        .add(QStringLiteral("cha_fis_sirano"), kZero)
        .add(QStringLiteral("cha_ft_iskonto1"), QStringLiteral("@ToplamIndirim"))
        .range(QStringLiteral("cha_ft_iskonto"), 2, 6, kZero)
        .range(QStringLiteral("cha_ft_masraf"), 1, 4, kZero)
        .range(QStringLiteral("cha_vergi"), 1, 3, kZero)
        .add(QStringLiteral("cha_vergi4"), QStringLiteral("@FaturaKDV"))
        .range(QStringLiteral("cha_vergi"), 5, 10, kZero)
        .add(QStringLiteral("cha_yuvarlama"), kZero)
        .add(QStringLiteral("cha_tpoz"), kZero)
        .add(QStringLiteral("cha_aciklama"), QStringLiteral("@Aciklama"))
        .add(QStringLiteral("cha_trefno"), kEmpty)
        .add(QStringLiteral("cha_sntck_poz"), kZero)
        .add(QStringLiteral("cha_karsidcinsi"), kZero)
        .add(QStringLiteral("cha_karsid_kur"), kOne)
        .add(QStringLiteral("cha_karsidgrupno"), kZero)
        .add(QStringLiteral("cha_srmrkkodu"), kEmpty)
        .add(QStringLiteral("cha_reftarihi"), QStringLiteral("-1"))
        .add(QStringLiteral("cha_miktari"), kZero)
        .add(QStringLiteral("cha_aratoplam"), QStringLiteral("@NetTutar"))
        .add(QStringLiteral("cha_vergipntr"), kZero)
        .add(QStringLiteral("cha_istisnakodu"), kZero)
        .add(QStringLiteral("cha_stopaj"), kZero)
        .add(QStringLiteral("cha_savsandesfonu"), kZero)
        .add(QStringLiteral("cha_vergisiz_fl"), kZero)
        .add(QStringLiteral("cha_satici_kodu"), QStringLiteral("@PlasiyerKodu"))
        .add(QStringLiteral("cha_StFonPntr"), kZero)
        .add(QStringLiteral("cha_pos_hareketi"), kZero)
        .add(QStringLiteral("cha_vardiya_tarihi"), QStringLiteral("-1"))
        .add(QStringLiteral("cha_vardiya_no"), kZero)
        .add(QStringLiteral("cha_vardiya_evrak_ti"), kZero)
        .add(QStringLiteral("cha_Vade_Farki_Yuz"), kZero)
        .add(QStringLiteral("cha_karsisrmrkkodu"), kEmpty)
        .add(QStringLiteral("cha_EXIMkodu"), kEmpty)
        .add(QStringLiteral("cha_otvtutari"), kZero)
        .add(QStringLiteral("cha_otvvergisiz_fl"), kZero)
        .add(QStringLiteral("cha_projekodu"), kEmpty)
        .add(QStringLiteral("cha_yat_tes_kodu"), kEmpty)
        .add(QStringLiteral("cha_degisti"), kZero)
        .add(QStringLiteral("cha_ticaret_turu"), kZero)
        .add(QStringLiteral("cha_ciro_cari_kodu"), QStringLiteral("@FaturaMusteri"))
        .add(QStringLiteral("cha_firmano"), kZero)
        .add(QStringLiteral("cha_subeno"), kZero)
        .range(QStringLiteral("cha_isk_mas"), 1, 10, kZero)
        .range(QStringLiteral("cha_sat_iskmas"), 1, 10, kZero)
        .add(QStringLiteral("cha_oiv_pntr"), kZero)
        .add(QStringLiteral("cha_oivtutari"), kZero)
        .add(QStringLiteral("cha_oiv_vergi"), kZero)
        .add(QStringLiteral("cha_oivergisiz_fl"), kZero)
        .add(QStringLiteral("cha_meblag_ana_doviz_icin_gecersiz_fl"), kZero)
        .add(QStringLiteral("cha_meblag_alt_doviz_icin_gecersiz_fl"), kZero)
        .add(QStringLiteral("cha_meblag_orj_doviz_icin_gecersiz_fl"), kZero)
        .add(QStringLiteral("cha_sip_recid_dbcno"), kZero, Form::Old)
        .add(QStringLiteral("cha_sip_recid_recno"), kZero, Form::Old)
        .add(QStringLiteral("cha_kirahar_recid_dbcno"), kZero, Form::Old)
        .add(QStringLiteral("cha_kirahar_recid_recno"), kZero, Form::Old)
        .add(QStringLiteral("cha_avansmak_damgapul"), kZero, Form::New)
        .add(QStringLiteral("cha_sip_uid"), kNoGuid, Form::New)
        .add(QStringLiteral("cha_kirahar_uid"), kNoGuid, Form::New)
        .add(QStringLiteral("cha_ebelge_turu"), kZero, Form::New)
        .add(QStringLiteral("cha_tevkifat_toplam"), QStringLiteral("@EIslemTuru"), Form::New)
        .range(QStringLiteral("cha_ilave_edilecek_kdv"), 1, 10, kZero, Form::New)
        .add(QStringLiteral("cha_e_islem_turu"), QStringLiteral("@EIslemTuru"), Form::New)
        .add(QStringLiteral("cha_fatura_belge_turu"), kZero, Form::New)
        .add(QStringLiteral("cha_diger_belge_adi"), kEmpty, Form::New)
        .add(QStringLiteral("cha_uuid"), kEmpty, Form::New)
        .add(QStringLiteral("cha_adres_no"), kZero, Form::New)
        .add(QStringLiteral("cha_vergifon_toplam"), kZero, Form::New)
        .add(QStringLiteral("cha_ilk_belge_tarihi"), kZero, Form::New)
        .add(QStringLiteral("cha_ilk_belge_doviz_kuru"), kZero, Form::New)
        .range(QStringLiteral("cha_HareketGrupKodu"), 1, 3, kEmpty, Form::New)
        .add(QStringLiteral("cha_ebelgeno_seri"), kEmpty, Form::New)
        .add(QStringLiteral("cha_ebelgeno_sira"), kZero, Form::New)
        .add(QStringLiteral("cha_hubid"), kEmpty, Form::New)
        .add(QStringLiteral("cha_hubglbid"), kEmpty, Form::New)
        .add(QStringLiteral("cha_disyazilimid"), kEmpty, Form::New);
    return r;
}

// The next number of the VL series: after the highest VL sequence of the
// headers and of the lines, so that a waybill, which has lines only, keeps
// its number to itself.
QString nextSequence()
{
    // Reads @BelgeNo, which must be set before. MAX over no rows is NULL and the outer MAX skips
    // NULLs, so one empty table does no harm; when both are empty, ISNULL makes it 0 and the first
    // number is 1. With 7 as the highest header and 9 as the highest line, the next is 10.
    return QStringLiteral("ISNULL((SELECT MAX(V.Sira) FROM (SELECT MAX(cha_evrakno_sira) AS Sira FROM"
                          " CARI_HESAP_HAREKETLERI WHERE cha_evrakno_seri = @BelgeNo UNION ALL SELECT"
                          " MAX(sth_evrakno_sira) FROM STOK_HAREKETLERI WHERE sth_evrakno_seri = @BelgeNo) AS V), 0)"
                          " + 1");
}

// Assigns what the header row and later the lines read, then writes the row if the kind has one.
// plasiyerKodu is only passed on to partyLines().
QStringList headerBlock(const MikroScriptParts::Form& form, const MikroFaturaKind& kind,
                        const records::TFaturaBaslikRecord& h, const QString& plasiyerKodu)
{
    // @BelgeNo stands before @EvrakSira because nextSequence() filters on it. @CHATip and
    // @FaturaKDV hold the header's values only until the first lineBlock() overwrites them.
    QStringList s{
        QString(),
        P::set(QStringLiteral("@BelgeNo"), QStringLiteral("'VL'")),
        P::set(QStringLiteral("@EvrakSira"), nextSequence()),
        P::set(QStringLiteral("@CHATip"), QString::number(kind.chaTip)),
        P::set(QStringLiteral("@CHACinsi"), QString::number(kind.chaCinsi)),
        P::set(QStringLiteral("@IslemTuru"), QString::number(kind.islemTuru)),
        P::set(QStringLiteral("@SthEvrakTip"), QString::number(kind.sthEvrakTip)),
        P::set(QStringLiteral("@FaturaOzelKod"), P::text(h.OZELKOD1)),
        P::set(QStringLiteral("@Aciklama"), P::text(h.OZELKOD2)),
        P::set(QStringLiteral("@FaturaZaman"),
               dateTimeLiteral(ErpDialect::SqlServer, records::fromDayNumber(h.KAYITTARIHI), TimePrecision::Minute)),
        P::set(QStringLiteral("@FaturaTarihi"), TsqlValues::date(h.TARIH)),
        P::set(QStringLiteral("@FaturaKDV"), P::number(h.KDV)),
        P::set(QStringLiteral("@FaturaNo"), P::text(h.BELGENO))};
    // The version-16 form makes its GUID up front; the older form takes the highest cha_RECno plus
    // one, or 1 in an empty table.
    if (form.mikro16)
        s << P::set(QStringLiteral("@BelgeGUID"), QStringLiteral("NEWID()"));
    else
        s << P::set(QStringLiteral("@RecNo"),
                    QStringLiteral("(Select IsNull(Max(cha_RECno), 0) From CARI_HESAP_HAREKETLERI) + 1"));
    s << P::partyLines(form, h, plasiyerKodu) << MikroFaturaScript::discountLines(h)
      << P::set(QStringLiteral("@Satir"), kZero) << QString();
    // lineBlock() adds 1 to @Satir before it writes. From -1 the lines of a document with a header
    // row count 0, 1, 2; without one @Satir stays 0 and they count 1, 2, 3. The reset comes after
    // the header INSERT, and @RecNo becomes 0 where no header row exists to refer to.
    if (kind.headerRow)
        s << headerRow().lines(form.mikro16) << QString() << P::set(QStringLiteral("@Satir"), QStringLiteral("-1"));
    else
        s << P::set(QStringLiteral("@RecNo"), kZero);
    return s;
}

// Reuses two header variables for the line: @CHATip now holds sthTip instead of chaTip (1 instead
// of 0 for a sales invoice), and @FaturaKDV the line's own VAT amount. @IndirimYuzde and
// @EvrakSira still come from headerBlock().
QStringList lineBlock(const MikroScriptParts::Form& form, const MikroFaturaKind& kind,
                      const records::TFaturaSatirRecord& l)
{
    // The first entry is an SQL comment that runs to the end of its line, so it needs a line to
    // itself. @KDVInt is the pointer and not the rate: 18 gives 4, 0 gives 0.
    QStringList s{QStringLiteral(" -- ") + QString::number(l.FATURAID) + QStringLiteral(" Kart Nolu Fatura"),
                  QString(),
                  P::set(QStringLiteral("@Satir"), QStringLiteral("@Satir + 1")),
                  P::set(QStringLiteral("@KDVInt"), QString::number(MikroKeys::vatPointer(l.KDV))),
                  P::set(QStringLiteral("@FaturaKDV"), P::number(l.KDVTUTARI)),
                  P::set(QStringLiteral("@CHATip"), QString::number(kind.sthTip)),
                  P::set(QStringLiteral("@Fiat"), P::number(l.FIYATI))};
    // Worked out again for each line, because the INSERT of the line before has raised the
    // maximum.
    if (!form.mikro16)
        s << P::set(QStringLiteral("@Ind"),
                    QStringLiteral("(Select IsNull(Max(sth_RECid_RECno), 0) + 1 FROM STOK_HAREKETLERI)"));
    // @Miktar and @Fiat must be set before @SatirIndirim, which spreads the document's discount
    // over the lines by value. With @IndirimYuzde 9.0909, a line of 2 at 55 gets 110 * 9.0909 /
    // 100, rounded to 10.0000.
    s << P::stockLines(form, l.STOKID, l.KOD5) << P::set(QStringLiteral("@Miktar"), P::number(l.MIKTARI))
      << P::set(QStringLiteral("@Birim"), P::text(l.BIRIMADI)) << P::set(QStringLiteral("@BirimRef"), kOne)
      << P::set(QStringLiteral("@SatirIndirim"), QStringLiteral("Round(@Miktar * @Fiat * @IndirimYuzde / 100.00, 4)"))
      << P::unitPointerLines() << MikroStokHareketRow::trade().lines(form.mikro16) << QString();
    return s;
}

} // namespace

QStringList MikroFaturaScript::discountLines(const records::TFaturaBaslikRecord& h)
{
    // The line discounts count towards the total, so @IndirimYuzde covers them together with the
    // two document discounts.
    const double toplam = h.ALTISKONTO1 + h.ALTISKONTO2 + h.SATIRISKONTOSU;
    // The amount before VAT and before discounts: TUTARI has both worked in, so VAT is taken off
    // and the discounts are put back, 118 - 18 + 10 = 110.
    const double net = h.TUTARI - h.KDV + toplam;
    // The order matters, as the batch computes @IndirimYuzde from the two variables assigned above
    // it: 10 * 100 / 110 gives 9.0909.
    return {P::set(QStringLiteral("@NetTutar"), P::number(net)),
            P::set(QStringLiteral("@SatirIndirimleri"), P::number(h.SATIRISKONTOSU)),
            P::set(QStringLiteral("@ToplamIndirim"), P::number(toplam)),
            // A net amount written as 0.0000 would divide by zero in the batch.
            P::set(QStringLiteral("@IndirimYuzde"),
                   std::abs(net) < 0.00005 ? kZero : QStringLiteral("Round(@ToplamIndirim * 100 / @NetTutar, 4)"))};
}

QString MikroFaturaScript::build(const MikroScriptParts::Form& form, const MikroFaturaKind& kind,
                                 const records::TFaturaBaslikRecord& header,
                                 const std::vector<records::TFaturaSatirRecord>& lines, const QString& plasiyerKodu,
                                 const QString& logInsert)
{
    // T-SQL variables live only to the end of their batch, so the declarations and all that uses
    // them must stay in one batch, without a GO between.
    QStringList s = P::declarations(P::documentVariables());
    s << headerBlock(form, kind, header, plasiyerKodu);
    // The order of the vector decides the line numbers. With no lines, the batch still holds the
    // header block and the log row.
    for (const records::TFaturaSatirRecord& l : lines)
        s << lineBlock(form, kind, l);
    s << logInsert;
    return s.join(kScriptLineBreak);
}

} // namespace vl::server
