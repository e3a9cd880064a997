/*
 * Writes short SELECT texts that find one key, code or name, splits scale labels into item code
 * and quantity, and composes the batch that registers a unit. Integers enter through sqlInteger
 * and texts through t(). A look-up that has nothing to ask returns an empty string instead of SQL,
 * so callers must test for that before running it. barkodScript is the one method whose text
 * changes data; it puts SqlInsert statements inside existence checks.
 */
#include "logo/LogoLookupSql.h"

#include "logo/LogoValues.h"

#include "adapters/base/SqlInsert.h"
#include "adapters/base/SqlScript.h"
#include "adapters/base/SqlText.h"

#include <QRegularExpression>

#include <utility>

namespace vl::server {

namespace {

QString t(const QString& text)
{
    return LogoValues::text(text);
}

} // namespace

LogoLookupSql::LogoLookupSql(LogoTables tables)
    : m_tables(std::move(tables))
{
}

QString LogoLookupSql::bankaKodu(qint32 id) const
{
    return QStringLiteral("SELECT CODE FROM %1 WHERE LOGICALREF = %2")
        .arg(m_tables.firm(QStringLiteral("BNCARD")), sqlInteger(id));
}

// LG_SLSMAN and L_CAPIWHOUSE carry no firm in their names, so this look-up and depoId must add
// FIRMNR; the tables named by m_tables.firm need no such condition.
QString LogoLookupSql::personelId(const QString& code) const
{
    return QStringLiteral("SELECT LOGICALREF FROM LG_SLSMAN WHERE FIRMNR = %1 AND CODE = %2")
        .arg(m_tables.firmNr(), t(code));
}

QString LogoLookupSql::depoId(const QString& name) const
{
    return QStringLiteral("SELECT NR FROM L_CAPIWHOUSE WHERE FIRMNR = %1 AND NAME = %2")
        .arg(m_tables.firmNr(), t(name));
}

QString LogoLookupSql::stokId(const QString& code) const
{
    return QStringLiteral("SELECT LOGICALREF FROM %1 WHERE CODE = %2")
        .arg(m_tables.firm(QStringLiteral("ITEMS")), t(code));
}

// Goes through the card's unit set because several sets may use the same unit code; the code
// alone, as in birimOfCode, could find another card's unit.
QString LogoLookupSql::birimId(qint32 stokId, const QString& code) const
{
    return QStringLiteral("SELECT Birim.LOGICALREF FROM %1 Birim INNER JOIN %2 Stok ON Stok.UNITSETREF ="
                          " Birim.UNITSETREF WHERE Stok.LOGICALREF = %3 AND Birim.CODE = %4")
        .arg(m_tables.firm(QStringLiteral("UNITSETL")), m_tables.firm(QStringLiteral("ITEMS")), sqlInteger(stokId),
             t(code));
}

// TOP 1 limits the answer to one row even when the code occurs twice; without an ORDER BY, which
// of them comes back is up to the server.
QString LogoLookupSql::cariId(const QString& code) const
{
    return QStringLiteral("SELECT TOP 1 LOGICALREF FROM %1 WHERE CODE = %2")
        .arg(m_tables.firm(QStringLiteral("CLCARD")), t(code));
}

QString LogoLookupSql::stokKodu(qint32 stokId) const
{
    return QStringLiteral("SELECT CODE FROM %1 WHERE LOGICALREF = %2")
        .arg(m_tables.firm(QStringLiteral("ITEMS")), sqlInteger(stokId));
}

// Inner joins: a barcode whose unit or item card is gone gives no row.
QString LogoLookupSql::birimOfBarkod(const QString& barkod) const
{
    return QStringLiteral("SELECT TOP 1 Birim.LOGICALREF AS BIRIMID, Stok.LOGICALREF AS STOKID FROM %1 Barkod"
                          " INNER JOIN %2 Birim ON Birim.LOGICALREF = Barkod.UNITLINEREF"
                          " INNER JOIN %3 Stok ON Stok.LOGICALREF = Barkod.ITEMREF WHERE Barkod.BARCODE = %4")
        .arg(m_tables.firm(QStringLiteral("UNITBARCODE")), m_tables.firm(QStringLiteral("UNITSETL")),
             m_tables.firm(QStringLiteral("ITEMS")), t(barkod));
}

QString LogoLookupSql::firstOfBarkodlar(const QStringList& barkodlar) const
{
    // IN () without values is a syntax error, so there is no statement to give.
    if (barkodlar.isEmpty())
        return {};
    QStringList literals;
    for (const QString& b : barkodlar)
        literals << t(b);
    return QStringLiteral("SELECT TOP 1 ITEMREF, UNITLINEREF FROM %1 WHERE BARCODE IN (%2)")
        .arg(m_tables.firm(QStringLiteral("UNITBARCODE")), literals.join(QStringLiteral(", ")));
}

QString LogoLookupSql::birimOfCode(const QString& code) const
{
    return QStringLiteral("SELECT TOP 1 LOGICALREF FROM %1 WHERE CODE = %2")
        .arg(m_tables.firm(QStringLiteral("UNITSETL")), t(code));
}

// On an empty table MAX still returns one row, holding NULL; an unknown modNo gives no statement
// at all.
QString LogoLookupSql::sonBelge(qint32 modNo) const
{
    QString table;
    if (modNo == 9)
        table = m_tables.period(QStringLiteral("KSLINES"));
    else if (modNo == 12)
        table = m_tables.period(QStringLiteral("INVOICE"));
    else
        return {};
    return QStringLiteral("SELECT MAX(LOGICALREF) FROM ") + table;
}

QString LogoLookupSql::firmaName(qint32 id)
{
    return QStringLiteral("SELECT NAME FROM L_CAPIFIRM WHERE NR = ") + sqlInteger(id);
}

// 2712345012503 gives the code 2712345 and the digits 01250, that is 1 + 250 / 1000 = 1.25; the
// thirteenth character is ignored. 2712345012 has only three digits there, so the code is returned
// without a quantity. A barcode with another prefix comes back whole.
LogoLookupSql::ScaleBarcode LogoLookupSql::scaleBarcode(const QString& barkod)
{
    static const QRegularExpression scale(QStringLiteral("^2[789]"));
    static const QRegularExpression quantity(QStringLiteral("^[0-9]{5}$"));
    if (!scale.match(barkod).hasMatch())
        return {barkod, std::nullopt};
    const QString digits = barkod.mid(7, 5);
    if (!quantity.match(digits).hasMatch())
        return {barkod.left(7), std::nullopt};
    return {barkod.left(7), digits.left(2).toInt() + digits.mid(2).toInt() / 1000.0};
}

// The checks run on the server: nothing is inserted when the barcode exists, and otherwise the
// unit line and the unit set are each tested on their own, the line by CODE and the set by NAME.
// The inserts are prepared first, but they run in the order in which lines receives them.
QString LogoLookupSql::barkodScript(const QString& barkod, const QString& birimAdi, bool anaBirim,
                                    const QDateTime& now) const
{
    const QString unitsetl = m_tables.firm(QStringLiteral("UNITSETL"));
    const QString unitsetf = m_tables.firm(QStringLiteral("UNITSETF"));
    const bool go2 = m_tables.logoGO2();
    SqlInsert line(unitsetl);
    if (go2)
        line.add("LOGICALREF", QStringLiteral("@LR"));
    // The line number continues the set's numbering: a highest LINENR of 3 gives 4, and a set
    // without lines starts at 1. @SetRef must therefore be set before this insert runs.
    line.add("CODE", t(birimAdi))
        .add("NAME", t(birimAdi))
        .add("UNITSETREF", QStringLiteral("@SetRef"))
        .add("LINENR",
             QStringLiteral("ISNULL((SELECT MAX(LINENR) FROM %1 WHERE UNITSETREF = @SetRef), 0) + 1").arg(unitsetl))
        .add("MAINUNIT", anaBirim ? 1 : 0)
        .add("CONVFACT1", 1)
        .add("CONVFACT2", 1)
        .add("DIVUNIT", 1);
    SqlInsert set(unitsetf);
    if (go2)
        set.add("LOGICALREF", QStringLiteral("@LR"));
    set.add("CODE", t(birimAdi))
        .add("NAME", t(birimAdi))
        .add("CARDTYPE", 5)
        .add("CAPIBLOCK_CREATEDBY", 1)
        .add("CAPIBLOCK_CREADEDDATE", LogoValues::dateTime(now))
        .add("CAPIBLOCK_CREATEDHOUR", now.time().hour())
        .add("CAPIBLOCK_CREATEDMIN", now.time().minute())
        .add("CAPIBLOCK_CREATEDSEC", now.time().second())
        .add("CAPIBLOCK_MODIFIEDBY", 0)
        .add("CAPIBLOCK_MODIFIEDDATE", QStringLiteral("NULL"))
        .add("CAPIBLOCK_MODIFIEDHOUR", 0)
        .add("CAPIBLOCK_MODIFIEDMIN", 0)
        .add("CAPIBLOCK_MODIFIEDSEC", 0);
    QStringList lines{
        QStringLiteral("Set DateFormat DMY"),
        QStringLiteral("Declare @LR Int, @SetRef Int"),
        QStringLiteral("IF NOT EXISTS (SELECT 1 FROM %1 WHERE BARCODE = %2)")
            .arg(m_tables.firm(QStringLiteral("UNITBARCODE")), t(barkod)),
        QStringLiteral("BEGIN"),
        QStringLiteral("IF NOT EXISTS (SELECT 1 FROM %1 WHERE CODE = %2)").arg(unitsetl, t(birimAdi)),
        QStringLiteral("BEGIN"),
        QStringLiteral("Set @SetRef = ISNULL((SELECT TOP 1 LOGICALREF FROM %1 WHERE NAME = 'M2'), 0)").arg(unitsetf)};
    if (go2)
        lines << LogoValues::keyLine(unitsetl);
    lines << line.valuesForm() << QStringLiteral("END")
          << QStringLiteral("IF NOT EXISTS (SELECT 1 FROM %1 WHERE NAME = %2)").arg(unitsetf, t(birimAdi))
          << QStringLiteral("BEGIN");
    // Both inserts take their key from the one variable @LR, so it has to be filled anew for this
    // table.
    if (go2)
        lines << LogoValues::keyLine(unitsetf);
    // The first END closes the unit set's block, the second the barcode's.
    lines << set.valuesForm() << QStringLiteral("END") << QStringLiteral("END");
    return lines.join(kScriptLineBreak);
}

} // namespace vl::server
