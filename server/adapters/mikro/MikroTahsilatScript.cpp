/*
 * Writes a collection from a device as one T-SQL batch. A cash item becomes one row in
 * CARI_HESAP_HAREKETLERI; a cheque, note or card becomes such a row and a second one in
 * ODEME_EMIRLERI, tied together by the portfolio number, the document number and the row number.
 * The Kind constants hold what differs between the kinds, and the Paper values bring the three
 * non-cash records into one shape for a common block. @IND is fixed once for the batch and @SiraNo
 * counts on through the blocks, so their order decides the row numbers.
 */
#include "mikro/MikroTahsilatScript.h"

#include "mikro/MikroRow.h"
#include "mikro/MikroValues.h"

#include "adapters/base/SqlScript.h"
#include "adapters/base/TsqlValues.h"

namespace vl::server {

namespace {

using P = MikroScriptParts;
using Form = MikroRow::Form;

using namespace mikrovalues;

// How a kind of item is written.
struct Kind {
    int cinsi;          // cha_cinsi
    // A null prefix also tells itemRow to leave the reference column empty. portfolioLines needs a
    // real prefix, so it must not be called for such a kind.
    const char* prefix; // of the portfolio number; nullptr for cash
    // Goes into sck_tip of the payment row.
    int sckTip;
    // Goes into sck_nerede_cari_cins of the payment row.
    int neredeCariCins;
};

// The two last values are not written for cash, because cashBlock adds no payment row.
const Kind kNakit{0, nullptr, 0, 0};
const Kind kCek{1, "MC", 0, 4};
// paymentRow recognises a note by this cinsi, so the number must stay different from those of the
// cheque and the card.
const Kind kSenet{2, "MS", 1, 4};
// A card's rows thus get cha_cinsi 19, a portfolio number that begins with MK, sck_tip 6 and
// sck_nerede_cari_cins 2. itemRow compares against this cinsi to leave one column out.
const Kind kKart{19, "MK", 6, 2};

const QStringList& tahsilatVariables()
{
    // The types shape what is stored. @Tutar keeps two decimals, so an amount written as 10.1250
    // is rounded to 10.13 by the server, and a place name longer than the 14 characters of
    // @KesideYeri is cut without an error.
    static const QStringList v{
        QStringLiteral("@IND Int"),
        QStringLiteral("@RecNo Int"),
        QStringLiteral("@Aciklama VarChar(40)"),
        QStringLiteral("@Tarih DateTime"),
        QStringLiteral("@Zaman DateTime"),
        QStringLiteral("@KayitTarihi DateTime"),
        QStringLiteral("@VadeTarih DateTime"),
        QStringLiteral("@KesideTarihi DateTime"),
        QStringLiteral("@CariID Int"),
        QStringLiteral("@Firma VarChar(64)"),
        QStringLiteral("@Tutar Decimal(18, 2)"),
        QStringLiteral("@IslemTuru Int"),
        QStringLiteral("@CHATip Int"),
        QStringLiteral("@CHACinsi Int"),
        QStringLiteral("@Kasa VarChar(25)"),
        QStringLiteral("@Vade Int"),
        QStringLiteral("@SiraNo Int"),
        QStringLiteral("@Adres1 VarChar(50)"),
        QStringLiteral("@Adres2 VarChar(50)"),
        QStringLiteral("@Sehir VarChar(30)"),
        QStringLiteral("@Banka VarChar(25)"),
        QStringLiteral("@Sube VarChar(50)"),
        QStringLiteral("@HesapNo VarChar(30)"),
        QStringLiteral("@KesideEden VarChar(50)"),
        QStringLiteral("@KesideYeri VarChar(14)"),
        QStringLiteral("@PortfoyNo VarChar(25)"),
        QStringLiteral("@TempInt Int"),
        QStringLiteral("@VergiDairesi VarChar(40)"),
        QStringLiteral("@VergiNo VarChar(40)"),
        QStringLiteral("@BelgeNo VarChar(25)"),
        QStringLiteral("@BelgeGUID VarChar(64)"),
    };
    return v;
}

// The account row that cash, cheque, note and card share. The kind is asked for just two things
// here, whether there is a reference number and whether cha_ticaret_turu is written; the other
// differences arrive through the variables the block has set before.
MikroRow itemRow(const Kind& kind)
{
    MikroRow r(QStringLiteral("CARI_HESAP_HAREKETLERI"));
    // @IND and @SiraNo together place the row within its document, and the payment row repeats
    // both. The amount goes into cha_meblag and cha_aratoplam alike, since discounts, charges and
    // taxes are zero here. The creation date is the one the device recorded, while the change date
    // is the server's clock. Cash leaves cha_trefno empty, which also keeps its rows out of the
    // search for the highest portfolio number.
    r.add(QStringLiteral("cha_Guid"), QStringLiteral("newID()"), Form::New)
        .add(QStringLiteral("cha_RECid_RECno"), QStringLiteral("@RecNo"), Form::Old)
        .add(QStringLiteral("cha_RECid_DBCno"), kZero, Form::Old)
        .add(QStringLiteral("cha_DBCno"), kZero, Form::New)
        .add(QStringLiteral("cha_SpecRecNo"), kZero)
        .add(QStringLiteral("cha_iptal"), kZero)
        .add(QStringLiteral("cha_fileid"), QStringLiteral("51"))
        .add(QStringLiteral("cha_hidden"), kZero)
        .add(QStringLiteral("cha_kilitli"), kZero)
        .add(QStringLiteral("cha_CheckSum"), kEmpty)
        .add(QStringLiteral("cha_create_user"), kOne)
        .add(QStringLiteral("cha_create_date"), QStringLiteral("@KayitTarihi"))
        .add(QStringLiteral("cha_lastup_user"), kOne)
        .add(QStringLiteral("cha_lastup_date"), QStringLiteral("GetDate()"))
        .range(QStringLiteral("cha_special"), 1, 3, kEmpty)
        .add(QStringLiteral("cha_tarihi"), QStringLiteral("@Tarih"))
        .add(QStringLiteral("cha_tip"), QStringLiteral("@CHATip"))
        .add(QStringLiteral("cha_cinsi"), QStringLiteral("@CHACinsi"))
        .add(QStringLiteral("cha_normal_Iade"), kZero)
        .add(QStringLiteral("cha_evrak_tip"), QStringLiteral("@IslemTuru"))
        .add(QStringLiteral("cha_satir_no"), QStringLiteral("@SiraNo"))
        .add(QStringLiteral("cha_evrakno_seri"), QStringLiteral("'VL'"))
        .add(QStringLiteral("cha_evrakno_sira"), QStringLiteral("@IND"))
        .add(QStringLiteral("cha_belge_no"), kEmpty)
        .add(QStringLiteral("cha_belge_tarih"), QStringLiteral("@Tarih"))
        .add(QStringLiteral("cha_cari_cins"), kZero)
        .add(QStringLiteral("cha_kod"), QStringLiteral("@Firma"))
        .add(QStringLiteral("cha_kasa_hizmet"), QStringLiteral("4"))
        .add(QStringLiteral("cha_kasa_hizkod"), QStringLiteral("@Kasa"))
        .add(QStringLiteral("cha_d_cins"), kZero)
        .add(QStringLiteral("cha_d_kur"), kOne)
        .add(QStringLiteral("cha_altd_kur"), kOne)
        .add(QStringLiteral("cha_grupno"), kZero)
        .add(QStringLiteral("cha_meblag"), QStringLiteral("@Tutar"))
        .add(QStringLiteral("cha_vade"), QStringLiteral("@Vade"))
        .add(QStringLiteral("cha_fis_tarih"), kZero)
        .add(QStringLiteral("cha_fis_sirano"), kZero)
        .range(QStringLiteral("cha_ft_iskonto"), 1, 6, kZero)
        .range(QStringLiteral("cha_ft_masraf"), 1, 4, kZero)
        .range(QStringLiteral("cha_vergi"), 1, 10, kZero)
        .add(QStringLiteral("cha_yuvarlama"), kZero)
        .add(QStringLiteral("cha_tpoz"), kZero)
        .add(QStringLiteral("cha_aciklama"), QStringLiteral("@Aciklama"))
        .add(QStringLiteral("cha_trefno"), kind.prefix ? QStringLiteral("@PortfoyNo") : kEmpty)
        .add(QStringLiteral("cha_sntck_poz"), kZero)
        .add(QStringLiteral("cha_karsidcinsi"), kZero)
        .add(QStringLiteral("cha_karsid_kur"), kOne)
        .add(QStringLiteral("cha_karsidgrupno"), kZero)
        .add(QStringLiteral("cha_srmrkkodu"), kEmpty)
        .add(QStringLiteral("cha_reftarihi"), QStringLiteral("-1"))
        .add(QStringLiteral("cha_miktari"), kZero)
        .add(QStringLiteral("cha_aratoplam"), QStringLiteral("@Tutar"))
        .add(QStringLiteral("cha_vergipntr"), kZero)
        .add(QStringLiteral("cha_istisnakodu"), kZero)
        .add(QStringLiteral("cha_stopaj"), kZero)
        .add(QStringLiteral("cha_savsandesfonu"), kZero)
        .add(QStringLiteral("cha_vergisiz_fl"), kZero)
        .add(QStringLiteral("cha_satici_kodu"), kEmpty)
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
        .add(QStringLiteral("cha_degisti"), kZero);
    // The card row has no cha_ticaret_turu.
    if (kind.cinsi != kKart.cinsi)
        r.add(QStringLiteral("cha_ticaret_turu"), kZero);
    // The links to an order and to a rental movement exist in both forms but in different columns:
    // a pair of record numbers in the older one, a single uid in the version-16 one. Here they are
    // filled with zeros or the empty GUID, as a collection refers to neither.
    r.add(QStringLiteral("cha_firmano"), kEmpty)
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
        .add(QStringLiteral("cha_ciro_cari_kodu"), kEmpty, Form::New)
        .add(QStringLiteral("cha_avansmak_damgapul"), kZero, Form::New)
        .add(QStringLiteral("cha_sip_uid"), kNoGuid, Form::New)
        .add(QStringLiteral("cha_kirahar_uid"), kNoGuid, Form::New)
        .add(QStringLiteral("cha_ebelge_turu"), kZero, Form::New)
        .add(QStringLiteral("cha_tevkifat_toplam"), kZero, Form::New)
        .range(QStringLiteral("cha_ilave_edilecek_kdv"), 1, 10, kZero, Form::New)
        .add(QStringLiteral("cha_e_islem_turu"), kZero, Form::New)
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

// The second row of a cheque, note or card. It reads the same variables as the account row written
// just before it, so nothing but @RecNo may change between the two inserts.
MikroRow paymentRow(const Kind& kind)
{
    // A note keeps its addresses and city where a cheque keeps its bank,
    // branch and account.
    const bool senet = kind.cinsi == kSenet.cinsi;
    MikroRow r(QStringLiteral("ODEME_EMIRLERI"));
    // sck_refno repeats the number in the account row's cha_trefno, and the sck_ilk_evrak columns
    // repeat its series, document number and row number; together they lead from the payment back
    // to the entry. A card takes the cheque's side of the three choices below, so its bank, its
    // card name and an empty account number fill those columns.
    r.add(QStringLiteral("sck_Guid"), QStringLiteral("NEWID()"), Form::New)
        .add(QStringLiteral("sck_RECid_DBCno"), kZero, Form::Old)
        .add(QStringLiteral("sck_RECid_RECno"), QStringLiteral("@RecNo"), Form::Old)
        .add(QStringLiteral("sck_DBCno"), kZero, Form::New)
        .add(QStringLiteral("sck_SpecRECno"), kZero)
        .add(QStringLiteral("sck_iptal"), kZero)
        .add(QStringLiteral("sck_fileid"), QStringLiteral("54"))
        .add(QStringLiteral("sck_hidden"), kZero)
        .add(QStringLiteral("sck_kilitli"), kZero)
        .add(QStringLiteral("sck_degisti"), kZero)
        .add(QStringLiteral("sck_checksum"), kZero)
        .add(QStringLiteral("sck_create_user"), kOne)
        .add(QStringLiteral("sck_create_date"), QStringLiteral("GetDate()"))
        .add(QStringLiteral("sck_lastup_user"), kOne)
        .add(QStringLiteral("sck_lastup_date"), QStringLiteral("GetDate()"))
        .range(QStringLiteral("sck_special"), 1, 3, kEmpty)
        .add(QStringLiteral("sck_firmano"), kZero)
        .add(QStringLiteral("sck_subeno"), kZero)
        .add(QStringLiteral("sck_tip"), kind.sckTip)
        .add(QStringLiteral("sck_refno"), QStringLiteral("@PortfoyNo"))
        .add(QStringLiteral("sck_bankano"), QStringLiteral("@Banka"))
        .add(QStringLiteral("sck_borclu"), QStringLiteral("@KesideEden"))
        .add(QStringLiteral("sck_vdaire_no"), QStringLiteral("@VergiNo"))
        .add(QStringLiteral("sck_vade"), QStringLiteral("@VadeTarih"))
        .add(QStringLiteral("sck_tutar"), QStringLiteral("@Tutar"))
        .add(QStringLiteral("sck_doviz"), kZero)
        .add(QStringLiteral("sck_odenen"), kZero)
        .add(QStringLiteral("sck_degerleme_islendi"), kZero)
        .add(QStringLiteral("sck_banka_adres1"), senet ? QStringLiteral("@Adres1") : QStringLiteral("@Banka"))
        .add(QStringLiteral("sck_sube_adres2"), senet ? QStringLiteral("@Adres2") : QStringLiteral("@Sube"))
        .add(QStringLiteral("sck_borclu_tel"), kEmpty)
        .add(QStringLiteral("sck_hesapno_sehir"), senet ? QStringLiteral("@Sehir") : QStringLiteral("@HesapNo"))
        .add(QStringLiteral("sck_no"), QStringLiteral("@BelgeNo"))
        .add(QStringLiteral("sck_duzen_tarih"), QStringLiteral("@KesideTarihi"))
        .add(QStringLiteral("sck_sahip_cari_cins"), kZero)
        .add(QStringLiteral("sck_sahip_cari_kodu"), QStringLiteral("@Firma"))
        .add(QStringLiteral("sck_sahip_cari_grupno"), kZero)
        .add(QStringLiteral("sck_nerede_cari_cins"), kind.neredeCariCins)
        .add(QStringLiteral("sck_nerede_cari_kodu"), QStringLiteral("'02'"))
        .add(QStringLiteral("sck_nerede_cari_grupno"), kZero)
        .add(QStringLiteral("sck_ilk_hareket_tarihi"), QStringLiteral("@Tarih"))
        .add(QStringLiteral("sck_ilk_evrak_seri"), QStringLiteral("'VL'"))
        .add(QStringLiteral("sck_ilk_evrak_sira_no"), QStringLiteral("@IND"))
        .add(QStringLiteral("sck_ilk_evrak_satir_no"), QStringLiteral("@SiraNo"))
        .add(QStringLiteral("sck_son_hareket_tarihi"), QStringLiteral("@Tarih"))
        .add(QStringLiteral("sck_doviz_kur"), kOne)
        .add(QStringLiteral("sck_sonpoz"), kZero)
        .add(QStringLiteral("sck_imza"), kZero)
        .add(QStringLiteral("sck_srmmrk"), kEmpty)
        .add(QStringLiteral("sck_kesideyeri"), QStringLiteral("@KesideYeri"))
        .add(QStringLiteral("Sck_TCMB_Banka_kodu"), kEmpty)
        .add(QStringLiteral("Sck_TCMB_Sube_kodu"), kEmpty)
        .add(QStringLiteral("Sck_TCMB_il_kodu"), kEmpty);
    // These columns are zero for all three kinds and in both schema forms, so only their names are
    // listed.
    for (const char* c :
         {"SckTasra_fl", "sck_projekodu", "sck_masraf1", "sck_masraf1_isleme", "sck_masraf2", "sck_masraf2_isleme",
          "sck_odul_katkisi_tutari", "sck_servis_komisyon_tutari", "sck_erken_odeme_faiz_tutari",
          "sck_odul_katkisi_tutari_islendi_fl", "sck_servis_komisyon_tutari_islendi_fl",
          "sck_erken_odeme_faiz_tutari_islendi_fl", "sck_kredi_karti_tipi", "sck_taksit_sayisi", "sck_kacinci_taksit"})
        r.add(QLatin1String(c), kZero);
    // Text columns, hence the empty value and not the zero of the loop above.
    r.add(QStringLiteral("sck_uye_isyeri_no"), kEmpty)
        .add(QStringLiteral("sck_kredi_karti_no"), kEmpty)
        .add(QStringLiteral("sck_provizyon_kodu"), kEmpty);
    return r;
}

// The item row's record key in the older form; none in the version-16 form.
QStringList recNoLines(const MikroScriptParts::Form& form)
{
    // An empty list adds no line when it is streamed into a block, so callers need no test of
    // their own.
    if (form.mikro16)
        return {};
    // Evaluated again in each block, after the previous block's insert, so two items in one batch
    // get different numbers. An empty table gives 1.
    return {P::set(QStringLiteral("@RecNo"),
                   QStringLiteral("(Select IsNull(Max(cha_RECid_RECno), 0) + 1 From CARI_HESAP_HAREKETLERI)"))};
}

// The Convert makes the literal a DateTime at once, so the result can be used as an expression
// anywhere. The text inside is read under the DateFormat that the declarations set.
QString convertDateTime(double dayNumber)
{
    return QStringLiteral("Convert(DateTime, ") + TsqlValues::dateTime(dayNumber) + QLatin1Char(')');
}

// The header's times and customer, which every item block sets.
QStringList headerLines(const records::TCariGirisRecord& h)
{
    // @CariID must precede @Firma, whose query reads it. Unlike partyLines, this finds the
    // customer by key in both schema forms and does not look at useGuid. An unknown key leaves
    // @Firma NULL.
    return {
        P::set(QStringLiteral("@KayitTarihi"), convertDateTime(h.KAYITTARIHI)),
        P::set(QStringLiteral("@Tarih"), convertDateTime(h.TARIH)),
        P::set(QStringLiteral("@CariID"), QString::number(h.CARIID)),
        P::set(QStringLiteral("@Firma"), QStringLiteral("(Select cari_kod from CARI_HESAPLAR where VLID = @CariID)"))};
}

// An unknown till key falls back to the code 1 instead of NULL. Top 1 keeps the subquery to a
// single value even if several rows carry the key.
QString kasaOf(const records::TCariGirisRecord& h)
{
    return QStringLiteral("IsNull((Select Top 1 kas_kod from KASALAR Where VLID = %1), 1)").arg(h.KASA);
}

// The first two values are 1 for each of the four kinds, so cha_cinsi is what tells their account
// rows apart: 0 for cash, 1 for a cheque, 2 for a note and 19 for a card.
QStringList kindLines(const Kind& kind)
{
    return {P::set(QStringLiteral("@IslemTuru"), kOne), P::set(QStringLiteral("@CHATip"), kOne),
            P::set(QStringLiteral("@CHACinsi"), QString::number(kind.cinsi))};
}

// Gives the paper the next number of its kind. It has to stand before the block's own insert, and
// since that insert stores the number, the next paper of the kind counts on from it.
QStringList portfolioLines(const Kind& kind, int year)
{
    const QString prefix = QLatin1String(kind.prefix);
    // The arg call replaces %1 and leaves the second percent sign as the wildcard, so a cheque
    // searches LIKE 'MC%'. The year is not part of the filter, so the count runs on over the turn
    // of a year. With MC-000-000-2023-00000041 as the highest and the year 2024, @TempInt is 42,
    // DATALENGTH gives 2, six zeros are added and the result is MC-000-000-2024-00000042, 24
    // characters in a VarChar(25). Stored numbers with the prefix must end in digits for the CAST,
    // and the count must stay within eight digits for the padding.
    return {P::set(QStringLiteral("@TempInt"),
                   QStringLiteral("ISNULL((Select MAX(CAST(RIGHT(cha_trefno, 8) AS Int)) from CARI_HESAP_HAREKETLERI"
                                  " Where cha_trefno LIKE '%1%'), 0) + 1")
                       .arg(prefix)),
            P::set(QStringLiteral("@PortfoyNo"),
                   QStringLiteral("'%1-000-000-%2-' + REPLICATE('0', 8 - DATALENGTH(CAST(@TempInt AS VarChar)))"
                                  " + CAST(@TempInt AS VarChar)")
                       .arg(prefix)
                       .arg(year))};
}

// Needs @SiraNo and @IND from the start of the batch. It ends after the account row, as cash has
// no payment order.
QStringList cashBlock(const MikroScriptParts::Form& form, const records::TCariGirisRecord& h,
                      const records::TCariGirisSatirRecord& item)
{
    // Counts before use, so with a start of 0 the first item is row 1.
    QStringList s{P::set(QStringLiteral("@SiraNo"), QStringLiteral("@SiraNo + 1")),
                  P::set(QStringLiteral("@Kasa"), kasaOf(h))};
    // headerLines must come before @Vade, which is computed from @Tarih. Style 102 writes the date
    // as year, month and day with dots, and removing the dots leaves a number: 5 March 2024
    // becomes '2024.03.05' and then 20240305.
    s << recNoLines(form) << P::set(QStringLiteral("@Aciklama"), QStringLiteral("Convert(VarChar(40), 'VELMORA')"))
      << headerLines(h) << P::set(QStringLiteral("@Tutar"), P::number(item.TUTAR)) << kindLines(kNakit)
      << P::set(QStringLiteral("@Vade"),
                QStringLiteral("CAST(REPLACE(CONVERT(VarChar(10), @Tarih, 102), '.', '') AS INT)"))
      << itemRow(kNakit).lines(form.mikro16) << QString();
    return s;
}

// The values a cheque, note or card block sets before its rows.
struct Paper {
    // Each string is a finished T-SQL expression, not a raw device text. The callers fill the
    // struct by position and the fields share one type, so changing their order here would shift
    // values into the wrong variables without a compile error.
    QString banka, sube, belgeNo, hesapNo, kesideEden, kesideYeri, kesideTarihi, vadeTarih, tutar, vergiDairesi,
        vergiNo, kasa;
    QStringList extra; // the note's addresses and city
};

// The common block of cheque, note and card: variables first, then the account row, then the
// payment row. A field the kind does not have is still set, to the empty value, because the
// variable would otherwise keep the text of the paper before it.
QStringList paperBlock(const MikroScriptParts::Form& form, const records::TCariGirisRecord& h, const Kind& kind,
                       const Paper& p, int year)
{
    QStringList s{P::set(QStringLiteral("@SiraNo"), QStringLiteral("@SiraNo + 1"))};
    // @VadeTarih comes before @Vade, which turns it into a year-month-day number; cash uses the
    // collection's date there instead. The extra lines exist only for notes. A card that follows a
    // note still finds the note's addresses in the variables, but its payment row does not read
    // them. portfolioLines comes right before the insert that stores its result.
    s << recNoLines(form) << P::set(QStringLiteral("@Banka"), p.banka) << P::set(QStringLiteral("@Sube"), p.sube)
      << P::set(QStringLiteral("@BelgeNo"), p.belgeNo) << P::set(QStringLiteral("@HesapNo"), p.hesapNo)
      << P::set(QStringLiteral("@KesideEden"), p.kesideEden) << P::set(QStringLiteral("@KesideYeri"), p.kesideYeri)
      << p.extra << P::set(QStringLiteral("@KesideTarihi"), p.kesideTarihi)
      << P::set(QStringLiteral("@VadeTarih"), p.vadeTarih) << headerLines(h)
      << P::set(QStringLiteral("@Tutar"), p.tutar) << kindLines(kind)
      << P::set(QStringLiteral("@Vade"),
                QStringLiteral("CAST(REPLACE(CONVERT(VarChar(10), @VadeTarih, 102), '.', '') AS INT)"))
      << P::set(QStringLiteral("@VergiDairesi"), p.vergiDairesi) << P::set(QStringLiteral("@VergiNo"), p.vergiNo)
      << P::set(QStringLiteral("@Kasa"), p.kasa) << P::set(QStringLiteral("@Aciklama"), QStringLiteral("'VELMORA'"))
      << portfolioLines(kind, year) << itemRow(kind).lines(form.mikro16);
    // The payment table counts its record numbers separately. The variable is reused, so this must
    // stand after the account row's insert, which needs the first value, and before the payment
    // row's. With highest numbers of 70 and 12 in the two tables, the rows get 71 and 13.
    if (!form.mikro16)
        s << P::set(QStringLiteral("@RecNo"),
                    QStringLiteral("(Select IsNull(Max(sck_RECid_RECno), 0) + 1 From ODEME_EMIRLERI)"));
    // Written second so that both rows share the portfolio number just computed; computing it
    // again here would count the account row and give the next number.
    s << paymentRow(kind).lines(form.mikro16) << QString();
    return s;
}

} // namespace

// Tells whether the collection holds an item of a known kind. It looks at the item list alone, not
// at the separate lists of cheques, notes and cards.
bool MikroTahsilatScript::hasEntries(const records::CollectionStream& c)
{
    // The range test relies on the kinds' constants being consecutive from cash to card; a new
    // kind must be placed inside these bounds to be counted. An empty list gives false.
    for (const records::TCariGirisSatirRecord& item : c.items)
        if (item.ISLEM >= records::kItemNakit && item.ISLEM <= records::kItemKart)
            return true;
    return false;
}

// Assembles the batch without running it. The year goes into the portfolio numbers and nowhere
// else, and the log statement is taken over unchanged.
QString MikroTahsilatScript::build(const MikroScriptParts::Form& form, const records::CollectionStream& c, int year,
                                   const QString& logInsert)
{
    const records::TCariGirisRecord& h = c.header;
    QStringList s = P::declarations(tahsilatVariables());
    // @IND is one above the highest document number in the whole table, whatever the series, or 1
    // when the table is empty. It is read once, before any insert, so all rows of the collection
    // carry the same number; read inside a block it would rise with each row.
    s << P::set(QStringLiteral("@SiraNo"), kZero) << P::set(QStringLiteral("@BelgeGUID"), QStringLiteral("NEWID()"))
      << P::set(QStringLiteral("@IND"),
                QStringLiteral("ISNULL((Select MAX(cha_evrakno_sira) From CARI_HESAP_HAREKETLERI), 0) + 1"))
      << QString();
    // Other kinds in the item list are passed over here, because their details come from lists of
    // their own below. Cash goes first, then cheques, notes and cards: two cash items, one cheque
    // and one card get the rows 1, 2, 3 and 4.
    for (const records::TCariGirisSatirRecord& item : c.items)
        if (item.ISLEM == records::kItemNakit)
            s << cashBlock(form, h, item);
    // Stands for a field the kind lacks. It has to be an SQL expression, because set() would
    // otherwise write a Set with nothing after the equals sign.
    const QString none = kEmpty;
    // A cheque brings bank, branch and account but no tax details, which stay empty. The till
    // comes from the header, since the cheque's record is not asked for one.
    for (const records::TCekGirisRecord& k : c.cekler)
        s << paperBlock(form, h, kCek,
                        {P::text(k.BANKA),
                         P::text(k.SUBE),
                         P::text(k.BELGENO),
                         P::text(k.HESAPNO),
                         P::text(k.KESIDEEDEN),
                         P::text(k.KESIDEYERI),
                         TsqlValues::date(k.KESIDETARIHI),
                         convertDateTime(k.VADE),
                         P::number(k.TUTARI),
                         none,
                         none,
                         kasaOf(h),
                         {}},
                        year);
    // A note has no bank, branch or account, so those are empty and paymentRow puts the two
    // addresses and the city from the extra lines into their columns. It is the one kind that
    // fills the tax office and the tax number.
    for (const records::TSenetGirisRecord& n : c.senetler)
        s << paperBlock(form, h, kSenet,
                        {none,
                         none,
                         P::text(n.BELGENO),
                         none,
                         P::text(n.KESIDEEDEN),
                         P::text(n.KESIDEYERI),
                         TsqlValues::date(n.KESIDETARIHI),
                         convertDateTime(n.VADE),
                         P::number(n.TUTARI),
                         P::text(n.VERGIDAIRESI),
                         P::text(n.VERGINOSU),
                         kasaOf(h),
                         {P::set(QStringLiteral("@Adres1"), P::text(n.ADRES1)),
                          P::set(QStringLiteral("@Adres2"), P::text(n.ADRES2)),
                          P::set(QStringLiteral("@Sehir"), P::text(n.SEHIR))}},
                        year);
    // A card has no due date of its own, so the collection's date serves as both drawing and due
    // date. The card's name travels in the branch field. The bank's text is used twice, as the
    // bank and in place of the till code, so the account row's cha_kasa_hizkod holds the bank here
    // and kasaOf is not asked.
    for (const records::TVisaGirisRecord& v : c.kartlar)
        s << paperBlock(form, h, kKart,
                        {P::text(v.BANKA),
                         P::text(v.KARTADI),
                         P::text(v.BELGENO),
                         none,
                         none,
                         none,
                         TsqlValues::date(h.TARIH),
                         convertDateTime(h.TARIH),
                         P::number(v.TUTARI),
                         none,
                         none,
                         P::text(v.BANKA),
                         {}},
                        year);
    // Stands after the item rows and in the same batch, where the variables set above are still
    // available to it.
    s << logInsert;
    return s.join(kScriptLineBreak);
}

} // namespace vl::server
