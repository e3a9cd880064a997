/*
 * Turns device values and key look-ups into lines of T-SQL text; nothing here runs a statement.
 * The lines talk to each other through the batch's variables, so their order is part of the
 * contract: the declarations come first, and the stock card look-up must stand before the unit
 * cursor, which reads @StokKodu. A look-up that finds no row leaves its variable NULL and raises
 * no error.
 */
#include "mikro/MikroScriptParts.h"

#include "adapters/base/SqlText.h"
#include "records/TextFields.h"

namespace vl::server {

// The value is pasted as it stands, so it must already be a T-SQL expression: a literal from
// text() or number(), another variable, or a subquery in its own parentheses.
QString MikroScriptParts::set(const QString& variable, const QString& value)
{
    return QStringLiteral("Set ") + variable + QStringLiteral(" = ") + value;
}

// One Declare covers the whole list: the first entry carries the keyword, the later ones are
// indented, and a comma follows each but the last. Entries "@A Int" and "@B Int" give "Declare @A
// Int," and "  @B Int".
QStringList MikroScriptParts::declarations(const QStringList& variables)
{
    // Day-first reading is fixed here because the server otherwise takes the order from the
    // login's language: '05.03.2024' would be 5 March on one server and 3 May on another.
    QStringList out{QStringLiteral("Set DateFormat DMY")};
    for (qsizetype i = 0; i < variables.size(); ++i)
        out << (i == 0 ? QStringLiteral("Declare ") : QStringLiteral("  ")) + variables.at(i)
                + (i + 1 < variables.size() ? QStringLiteral(",") : QString());
    return out << QString();
}

// The argument is a full declaration, name and type, because it goes into the list unchanged.
QStringList MikroScriptParts::lineVariables(const QString& afterMiktar)
{
    // The lengths matter: Set cuts a text that is longer than its VarChar without an error.
    return {
        QStringLiteral("@Ind Int"),
        QStringLiteral("@StokKodu VarChar(50)"),
        QStringLiteral("@Cinsi VarChar(50)"),
        QStringLiteral("@Miktar Float"),
        afterMiktar,
        QStringLiteral("@GirisDepo Int"),
        QStringLiteral("@CikisDepo Int"),
        QStringLiteral("@BelgeNo VarChar(16)"),
        QStringLiteral("@SeriNo VarChar(16)"),
        QStringLiteral("@EvrakSira Int"),
        QStringLiteral("@Satir Int"),
        QStringLiteral("@Fiat Decimal(18, 4)"),
        QStringLiteral("@KDVInt Int"),
        QStringLiteral("@Birim VarChar(50)"),
        QStringLiteral("@BirimRef Int"),
        QStringLiteral("@B1 VarChar(32)"),
        QStringLiteral("@B2 VarChar(32)"),
        QStringLiteral("@B3 VarChar(32)"),
        QStringLiteral("@B4 VarChar(32)"),
    };
}

const QStringList& MikroScriptParts::documentVariables()
{
    // Built at the first call and shared afterwards, so the returned reference stays valid. In the
    // older form @EIslemTuru is declared too but partyLines leaves it NULL.
    static const QStringList variables = lineVariables(QStringLiteral("@EIslemTuru Int"))
        + QStringList{
            QStringLiteral("@IndirimYuzde Decimal(18, 4)"),
            QStringLiteral("@SatirIndirim Decimal(18, 4)"),
            QStringLiteral("@FaturaZaman DateTime"),
            QStringLiteral("@FaturaOzelKod VarChar(32)"),
            QStringLiteral("@FaturaTarihi DateTime"),
            QStringLiteral("@FaturaKDV Float"),
            QStringLiteral("@CHATip Int"),
            QStringLiteral("@CHACinsi Int"),
            QStringLiteral("@SthEvrakTip Int"),
            QStringLiteral("@IslemTuru Int"),
            QStringLiteral("@FaturaNo VarChar(17)"),
            QStringLiteral("@FaturaMusteri VarChar(25)"),
            QStringLiteral("@NetTutar Float"),
            QStringLiteral("@SatirIndirimleri Float"),
            QStringLiteral("@ToplamIndirim Float"),
            QStringLiteral("@Aciklama VarChar(50)"),
            QStringLiteral("@PlasiyerKodu VarChar(25)"),
            QStringLiteral("@RecNo Int"),
            QStringLiteral("@StokGUID VarChar(64)"),
            QStringLiteral("@BelgeGUID VarChar(64)"),
            QStringLiteral("@CariKod VarChar(25)"),
        };
    return variables;
}

QString MikroScriptParts::text(const records::TString255& t)
{
    return tsqlText(records::WideArrayToStr(t));
}

QString MikroScriptParts::text(const records::TString64& t)
{
    return tsqlText(records::ShortWideArrayToStr(t));
}

QString MikroScriptParts::number(double value)
{
    return fixedSql(value, 4);
}

// The one arg call fills both %1 places, so the same key is looked for in both tables. An unknown
// key gives no row.
QString MikroScriptParts::plasiyerKoduSql(qint32 personelId)
{
    return QStringLiteral("Select per_caripers_kodu from PERSONELLER WHERE VLID = %1 UNION ALL"
                          " Select cari_per_kod from CARI_PERSONEL_TANIMLARI WHERE VLID = %1")
        .arg(personelId);
}

// The parentheses make the query a scalar value that set() can take.
QString MikroScriptParts::depoNo(qint32 depoId)
{
    return QStringLiteral("(SELECT dep_no FROM DEPOLAR WHERE VLID = %1)").arg(depoId);
}

QStringList MikroScriptParts::partyLines(const Form& form, const records::TFaturaBaslikRecord& header,
                                         const QString& plasiyerKodu)
{
    QStringList out{set(QStringLiteral("@PlasiyerKodu"), tsqlText(plasiyerKodu)),
                    set(QStringLiteral("@CikisDepo"), depoNo(header.DEPOID)),
                    set(QStringLiteral("@GirisDepo"), depoNo(header.DEPOID))};
    // USEGUID counts only together with the version-16 form; in the older form it is ignored and
    // the key is used. The condition is kept in one string so that both customer look-ups find the
    // same row.
    const QString customer = form.mikro16 && form.useGuid ? QStringLiteral("cari_Guid = ") + text(header.OZELKOD5)
                                                          : QStringLiteral("VLID = ") + QString::number(header.CARIID);
    out << set(QStringLiteral("@FaturaMusteri"),
               QStringLiteral("(Select cari_kod From CARI_HESAPLAR where ") + customer + QLatin1Char(')'));
    if (form.mikro16)
        out << set(QStringLiteral("@EIslemTuru"),
                   QStringLiteral("(Select cari_efatura_fl From CARI_HESAPLAR where ") + customer + QLatin1Char(')'));
    return out;
}

QStringList MikroScriptParts::stockLines(const Form& form, qint32 stokId, const records::TString255& kod5)
{
    // Only the tail of a subquery: it closes the parenthesis that "(Select ..." opens. Key 57
    // gives "(Select sto_kod from STOKLAR where sto_plu_no = 57)".
    const QString plu =
        QStringLiteral(" from STOKLAR where sto_plu_no = ") + QString::number(stokId) + QLatin1Char(')');
    if (!form.mikro16)
        return {set(QStringLiteral("@StokKodu"), QStringLiteral("(Select sto_kod") + plu),
                set(QStringLiteral("@Cinsi"), QStringLiteral("(Select sto_isim") + plu)};
    const QString byGuid = QStringLiteral(" from STOKLAR where sto_Guid = @StokGUID)");
    // @StokGUID has to be set first, since the two look-ups after it read it.
    return {set(QStringLiteral("@StokGUID"), form.useGuid ? text(kod5) : QStringLiteral("(Select sto_Guid") + plu),
            set(QStringLiteral("@StokKodu"), QStringLiteral("(Select sto_kod") + byGuid),
            set(QStringLiteral("@Cinsi"), QStringLiteral("(Select sto_isim") + byGuid)};
}

// Needs @StokKodu and @Birim set before it, and @BirimRef preset, because a card that is not found
// leaves @BirimRef untouched. The first matching slot wins: with units ADET, KOLI, PALET, the name
// KOLI gives 2, and ADET falls through to 1. Deallocate is needed because the block is repeated
// for the next line in the same batch and declares the same cursor name again.
QStringList MikroScriptParts::unitPointerLines()
{
    // LOCAL: the cursor ends with the batch, also when a statement fails
    // before it is closed.
    return {QStringLiteral("Declare BirimCursor Cursor Local Forward_Only Read_Only For"),
            QStringLiteral("  Select sto_birim1_ad, sto_birim2_ad, sto_birim3_ad, sto_birim4_ad"
                           " From STOKLAR Where sto_kod = @StokKodu"),
            QStringLiteral("Open BirimCursor"),
            QStringLiteral("Fetch Next From BirimCursor Into @B1, @B2, @B3, @B4"),
            QStringLiteral("If @@FETCH_STATUS = 0"),
            QStringLiteral("Begin"),
            QStringLiteral("  If @B2 = @Birim Set @BirimRef = 2"),
            QStringLiteral("  Else If @B3 = @Birim Set @BirimRef = 3"),
            QStringLiteral("  Else If @B4 = @Birim Set @BirimRef = 4"),
            QStringLiteral("  Else Set @BirimRef = 1"),
            QStringLiteral("End"),
            QStringLiteral("Close BirimCursor"),
            QStringLiteral("Deallocate BirimCursor")};
}

} // namespace vl::server
