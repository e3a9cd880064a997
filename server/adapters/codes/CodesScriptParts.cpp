/*
 * Makes the pieces of T-SQL that document scripts share: the look-up of a special code and the
 * insert rows for a document head and a payment line. The pieces use variables such as @KasaId,
 * @OK1 or @BaslikID, which the script around them must declare, and set before a row reads them.
 * The edition decides which extra columns a row gets.
 */
#include "codes/CodesScriptParts.h"

#include "adapters/base/SqlText.h"

namespace vl::server {

namespace {

// These are SQL text, quotes included, since a text given to add() stands as an expression, as
// GetDate() and @KasaId do below.
const QString kZero = QStringLiteral("0");
const QString kTL = QStringLiteral("'TL'");
const QString kNoText = QStringLiteral("''");

} // namespace

QStringList CodesScriptParts::ozelKodBlock(int kodNo, qint32 belgeTipi, const QString& code)
{
    const QString var = QStringLiteral("@OK%1").arg(kodNo);
    // A blank code is stored as id 0 and makes no row in OzelKodlar.
    if (code.trimmed().isEmpty())
        return {QStringLiteral("Set %1 = 0").arg(var)};
    // The literal is filled in last, so a percent sign with a digit in the code is not taken for a
    // mark by a later arg().
    const QString literal = tsqlText(code);
    const QString find = QStringLiteral("(Select MIN(Id) From OzelKodlar Where KodNo = %1 And Tip = %2 And Kod = %3)")
                             .arg(kodNo)
                             .arg(belgeTipi)
                             .arg(literal);
    // MIN gives NULL without a match, which ISNULL turns into -1, the sign to insert; among
    // duplicates the lowest Id is taken. For kodNo 1 and a new code, @OK1 is first -1, then the
    // row is inserted and the same query reads its Id. If that still finds nothing, 0 remains.
    return {
        QStringLiteral("Set %1 = ISNULL(%2, -1)").arg(var, find),
        QStringLiteral("if %1 = -1").arg(var),
        QStringLiteral("Begin"),
        QStringLiteral("  Insert Into OzelKodlar(Durum, KodNo, Tip, Kod) Values(0, %1, %2, %3)")
            .arg(kodNo)
            .arg(belgeTipi)
            .arg(literal),
        QStringLiteral("  Set %1 = ISNULL(%2, 0)").arg(var, find),
        QStringLiteral("End"),
    };
}

// The text fields of Head must be finished SQL: quoted literals, formatted numbers or variable
// names, as the scripts prepare them.
SqlInsert CodesScriptParts::faturaBaslik(CodesEdition edition, const Head& h)
{
    const bool market = edition == CodesEdition::Market;
    SqlInsert row(QStringLiteral("FaturaBaslik"));
    if (market)
        row.add("EntegrasyonId", 0).add("BesiId", 0).add("Agirlik", 0).add("KdvIskontosu", 0);
    row.add("Durum", 0)
        .add("KasaId", QStringLiteral("@KasaId"))
        .add("KDVDahil", 0)
        .add("SubeId", QStringLiteral("@SubeId"))
        .add("Kur", 1)
        .add("PB", kTL)
        .add("KullaniciId", QStringLiteral("@KullaniciId"))
        .add("AlinanPara", 0)
        .add("OlusturmaTarihi", QStringLiteral("GetDate()"))
        .add("Vade", QStringLiteral("GetDate()"))
        .add("Tarih", h.tarih)
        .add("CariId", h.cariId)
        .add("BelgeTipi", h.belgeTipi)
        .add("BelgeNo", h.belgeNo)
        .add("Aciklama", h.aciklama)
        .add("Iskonto1", h.iskonto1)
        .add("Iskonto2", h.iskonto2)
        .add("OzelKod1", h.ozelKod1)
        .add("OzelKod2", h.ozelKod2);
    if (!market)
        row.add("OzelKod3", 0).add("Aciklama2", kNoText);
    row.add("SonBelgeDurum", 0).add("OnaylayanKullaniciId", QStringLiteral("@KullaniciId"));
    if (!market)
        row.add("Mustahsil_BagkurOrani", 0).add("TeslimatAdresi", kNoText);
    row.add("SonKullaniciId", QStringLiteral("@KullaniciId"));
    if (!market) {
        row.add("SevkCariId", 0)
            .add("AnakayitId", 0)
            .add("Tevkifat_Pay", 0)
            .add("Tevkifat_Payda", 1)
            .add("Mustahsil_BorsaOrani", 0)
            .add("Mustahsil_StopajOrani", 0)
            .add("Mustahsil_MeraOrani", 0)
            .add("Mustahsil_SSDFOrani", 0);
    }
    return row;
}

// belgeId and vade likewise go in as SQL text, while tutar is a plain number formatted here.
// @BaslikID must hold the key of the payment's head.
SqlInsert CodesScriptParts::odemeHareket(CodesEdition edition, int odemeTipi, const QString& belgeId,
                                         const QString& vade, double tutar)
{
    SqlInsert row(QStringLiteral("OdemeHareket"));
    row.add("Durum", 0)
        .add("BaslikId", QStringLiteral("@BaslikID"))
        .add("OdemeTipi", odemeTipi)
        .add("BelgeId", belgeId)
        .add("Vade", vade)
        .add("ParaBirimi", kTL)
        .add("Kur", 1)
        .add("Tutar", fixedSql(tutar, 4))
        .add("Aciklama", kNoText)
        .add("Komisyon", 0)
        .add("IslemTipi", 0)
        .add("Yansima", 0);
    if (edition == CodesEdition::Standard)
        row.add("VcKur", 1);
    return row;
}

} // namespace vl::server
