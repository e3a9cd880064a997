/*
 * Turns one transfer record into a single T-SQL text. The header's values go into batch variables
 * first, then the fiche is inserted and its key kept in @FisRef, and then each line sets its own
 * variables and inserts two rows. fiche() and movement() hold no values of the transfer, only the
 * names of those variables, so whatever they name must be set earlier in the text. The text has to
 * run as one batch, because T-SQL variables end with it.
 */
#include "logo/LogoDepoHareketScript.h"

#include "logo/LogoLayouts.h"
#include "logo/LogoRow.h"
#include "logo/LogoValues.h"

#include "adapters/base/SqlScript.h"
#include "adapters/base/SqlText.h"
#include "records/DayNumber.h"

namespace vl::server {

namespace {

LogoRow fiche()
{
    // The layout gives the row's columns and the set() calls fill those a transfer needs. Invoice,
    // shipping, document and creation dates all come from @FaturaTarihi, so they cannot differ
    // from one another.
    LogoRow row(LogoLayouts::stficheTransfer());
    row.set("GRPCODE", 3)
        .set("TRCODE", 25)
        .set("IOCODE", 2)
        .set("FICHENO", QStringLiteral("@BelgeNo"))
        .set("DATE_", QStringLiteral("@FaturaTarihi"))
        .set("FTIME", QStringLiteral("@Time"))
        .set("SOURCEINDEX", QStringLiteral("@CikisDepo"))
        .set("DESTINDEX", QStringLiteral("@GirisDepo"))
        .set("DESTCOSTGRP", QStringLiteral("@GirisDepo"))
        .set("REPORTRATE", 1)
        .set("REPORTNET", QStringLiteral("@NetTutar"))
        .set("CAPIBLOCK_CREATEDBY", 1)
        .set("CAPIBLOCK_CREADEDDATE", QStringLiteral("@FaturaTarihi"))
        .set("CAPIBLOCK_CREATEDHOUR", QStringLiteral("@Saat"))
        .set("CAPIBLOCK_CREATEDMIN", QStringLiteral("@Dakika"))
        .set("CAPIBLOCK_CREATEDSEC", QStringLiteral("@Saniye"))
        .set("GENEXCTYP", 3)
        .set("RECSTATUS", 1)
        .set("SHIPDATE", QStringLiteral("@FaturaTarihi"))
        .set("DOCDATE", QStringLiteral("@FaturaTarihi"))
        .set("SHIPTIME", QStringLiteral("@Time"))
        .set("DOCTIME", QStringLiteral("@Time"))
        .set("GUID", QStringLiteral("newID()"));
    return row;
}

// ioCode 2 enters `to` from `from`, 3 leaves `from` for `to`.
LogoRow movement(int ioCode, const char* source, const char* dest)
{
    // source and dest are variable names, not warehouse numbers. Each row is seen from its own
    // warehouse: the entry row carries the receiving warehouse in SOURCEINDEX and the sending one
    // in DESTINDEX, and the leaving row has them the other way round.
    LogoRow row(LogoLayouts::stlineTransfer());
    row.set("STOCKREF", QStringLiteral("@StokRef"))
        .set("TRCODE", 25)
        .set("DATE_", QStringLiteral("@FaturaTarihi"))
        .set("FTIME", QStringLiteral("@Time"))
        .set("SOURCEINDEX", QLatin1String(source))
        .set("SOURCECOSTGRP", QLatin1String(source))
        .set("DESTINDEX", QLatin1String(dest))
        .set("DESTCOSTGRP", QLatin1String(dest))
        .set("IOCODE", ioCode)
        .set("STFICHEREF", QStringLiteral("@FisRef"))
        .set("STFICHELNNO", QStringLiteral("@SiraNo"))
        .set("AMOUNT", QStringLiteral("@Miktar"))
        .set("PRICE", QStringLiteral("@Fiat"))
        .set("TOTAL", QStringLiteral("@Miktar * @Fiat"))
        .set("VATMATRAH", QStringLiteral("@Miktar * @Fiat"))
        .set("LINENET", QStringLiteral("@Miktar * @Fiat"))
        .set("REPORTRATE", 1)
        .set("UOMREF", QStringLiteral("@BirimRef"))
        .set("USREF", QStringLiteral("@IslemTuru2"))
        .set("UINFO1", 1)
        .set("UINFO2", 1)
        .set("VATAMNT", QStringLiteral("@KDVMatrah"))
        .set("RECSTATUS", 1)
        .set("ABVATSTATUS", 4)
        .set("MONTH_", QStringLiteral("MONTH(@FaturaTarihi)"))
        .set("YEAR_", QStringLiteral("YEAR(@FaturaTarihi)"))
        .set("VARIANTREF", QStringLiteral("@VaryantID"))
        .set("GUID", QStringLiteral("newID()"));
    return row;
}

} // namespace

QString LogoDepoHareketScript::build(const LogoTables& tables, const records::DepoHareketStream& transfer)
{
    const records::TDepoHareketBaslikRecord& h = transfer.header;
    const QString stfiche = tables.period(QStringLiteral("STFICHE"));
    const QString stline = tables.period(QStringLiteral("STLINE"));
    const bool go2 = tables.logoGO2();
    // An empty key means the insert does not name one. With GO 2 the same variable serves the
    // fiche and every line row in turn.
    const QString key = go2 ? QStringLiteral("@LogicalRef") : QString();
    const QDateTime kayit = records::fromDayNumber(h.KAYITTARIHI);
    // @BelgeNo is built here, before the first key line, because with GO 2 @LogicalRef is used
    // again for the row keys. If the largest key among the VL fiches is 41, @LogicalRef becomes 42
    // and the number VL00000000000042; with no such fiche it starts at 1.
    QStringList out{
        QStringLiteral("Set DateFormat DMY"),
        QStringLiteral("Declare"),
        QStringLiteral("  @BelgeNo nVarChar(32), @LogicalRef Int, @FaturaTarihi DateTime, @Saat Int, @Dakika Int,"
                       " @Saniye Int, "),
        QStringLiteral("  @Time Int, @CikisDepo Int, @GirisDepo Int, @FisRef Int, @SiraNo Int, @Miktar Decimal(18, 8),"
                       " @Fiat Decimal(18, 8),"),
        QStringLiteral("  @BirimRef Int, @IslemTuru2 Int, @StokRef Int, @KDV Int, @KDVMatrah Decimal(18, 8),"
                       " @NetTutar Decimal(18, 8),"),
        QStringLiteral("  @VaryantID Int, @KayitTarihi DateTime"),
        QString(),
        QStringLiteral("Set @NetTutar = ") + LogoValues::amount(h.TUTARI),
        QStringLiteral("Set @LogicalRef = ISNULL((Select IsNull(Max(LOGICALREF), 0) + 1 From %1 WHERE FICHENO LIKE"
                       " 'VL%'), 1)")
            .arg(stfiche),
        QStringLiteral("Set @BelgeNo = 'VL' + ") + LogoValues::padded(QStringLiteral("@LogicalRef"), 14),
        QStringLiteral("Set @KayitTarihi = ") + LogoValues::dateTime(kayit),
    };
    // These lines follow the setting of @KayitTarihi and come before the fiche's insert, which
    // reads @Time, @Saat, @Dakika and @Saniye.
    out << LogoValues::timeLines() << QStringLiteral("Set @FaturaTarihi = ") + LogoValues::date(kayit) << QString()
        << QStringLiteral("Set @CikisDepo = ") + sqlInteger(h.DEPOID)
        << QStringLiteral("Set @GirisDepo = ") + sqlInteger(h.GIRDEPOID) << QString();
    if (go2)
        out << LogoValues::keyLine(stfiche, key);
    // @FisRef is taken directly after the fiche's insert and before any line row is written. With
    // GO 2 the next key line would otherwise have replaced the fiche's key, and the lines would
    // point to the wrong row.
    out << fiche().lines(stfiche, key, go2 ? QStringLiteral("CANTCREDEDUCT") : QString()) << QString()
        << QStringLiteral("Set @FisRef = ") + LogoValues::insertedKey(go2, key) << QStringLiteral("Set @SiraNo = 1")
        << QString();
    // The variables are declared once, so each line must set all of them again or it would inherit
    // the previous line's values. @StokRef comes before the unit set look-up and @Miktar, @Fiat
    // and @KDV before @KDVMatrah, which are computed from them. A quantity of 10 at 2.5 with rate
    // 20 gives a total of 25 and a VAT amount of 5.
    for (const records::TDepoHareketSatirRecord& l : transfer.lines) {
        out << QString() << QStringLiteral("Set @VaryantID = 0")
            << QStringLiteral("Set @Miktar = ") + LogoValues::amount(l.MIKTARI)
            << QStringLiteral("Set @Fiat = ") + LogoValues::amount(l.FIYATI)
            << QStringLiteral("Set @BirimRef = ") + sqlInteger(l.BIRIMID)
            << QStringLiteral("Set @StokRef = ") + sqlInteger(l.STOKID)
            << QStringLiteral("Set @IslemTuru2 = (SELECT UNITSETREF FROM %1 Where LOGICALREF = @StokRef)")
                   .arg(tables.firm(QStringLiteral("ITEMS")))
            << QStringLiteral("Set @KDV = ") + sqlInteger(l.KDV)
            << QStringLiteral("Set @KDVMatrah = @Miktar * @Fiat * @KDV / 100.00");
        // The entry into the destination is written first, then the exit from the source, both
        // with the same quantity and price.
        for (const LogoRow& row : {movement(2, "@GirisDepo", "@CikisDepo"), movement(3, "@CikisDepo", "@GirisDepo")}) {
            if (go2)
                out << LogoValues::keyLine(stline, key);
            out << row.lines(stline, key, go2 ? QStringLiteral("CAMPPAYDEFREF") : QString());
        }
        // The number moves on only after both rows, so two lines give the STFICHELNNO values 1, 1,
        // 2, 2.
        out << QStringLiteral("Set @SiraNo = @SiraNo + 1");
    }
    return out.join(kScriptLineBreak);
}

} // namespace vl::server
