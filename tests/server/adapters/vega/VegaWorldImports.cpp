// The world's side of the imports: the columns the batches write, added to
// the world's tables (types by the column's meaning), and on the double the
// rules that answer the duplicate log, the look-ups of the imports and, of
// each batch, the rows a resend's look-up and the tests need.

#include "VegaScriptFixtures.h"
#include "VegaScriptRows.h"
#include "VegaWorld.h"

#include "vega/VegaCardScripts.h"
#include "vega/VegaDepoHareketScript.h"
#include "vega/VegaFaturaKind.h"
#include "vega/VegaFaturaScript.h"
#include "vega/VegaTahsilatScript.h"

#include <QRegularExpression>
#include <QSet>
#include <QStringList>

#include <map>

namespace vl::test {

namespace {

using namespace vl::server;

// A column named here becomes DATETIME wherever it occurs. The match is exact and a name in
// neither set falls through to text, so a new date column of a batch has to be added here to get a
// date type.
const QSet<QString> kDateColumns{
    QStringLiteral("TARIH"),          QStringLiteral("CREDATE"),        QStringLiteral("LADATE"),
    QStringLiteral("ODEMETARIHI"),    QStringLiteral("ALTBELGETARIHI"), QStringLiteral("ISLEMTARIHI"),
    QStringLiteral("SIRALAMATARIHI"), QStringLiteral("VADE"),           QStringLiteral("TERMIN"),
    QStringLiteral("KESIDETARIHI"),   QStringLiteral("KRESONKULTAR"),   QStringLiteral("KAYITTARIHI")};
// The flags IPTAL and IADE and the key FIRMANO stand here beside the amounts because the duplicate
// look-up compares them with numbers. As text columns in SQLite a stored '0' would not equal 0
// there.
const QSet<QString> kNumberColumns{
    QStringLiteral("BORC"),       QStringLiteral("ALACAK"),       QStringLiteral("TUTAR"),
    QStringLiteral("ARATOPLAM"),  QStringLiteral("MIKTAR"),       QStringLiteral("FIYATI"),
    QStringLiteral("AFIYATI"),    QStringLiteral("KDV"),          QStringLiteral("ENVANTER"),
    QStringLiteral("GIREN"),      QStringLiteral("CIKAN"),        QStringLiteral("GELIR"),
    QStringLiteral("GIDER"),      QStringLiteral("GERCEKTOPLAM"), QStringLiteral("BIRIMMALIYET"),
    QStringLiteral("BIRIMFIYAT"), QStringLiteral("KALAN"),        QStringLiteral("BIRIMMIKTAR"),
    QStringLiteral("KDVTUTARI"),  QStringLiteral("KUR"),          QStringLiteral("IADE"),
    QStringLiteral("IPTAL"),      QStringLiteral("FIRMANO"),      QStringLiteral("BAKIYE")};

// Goes by the name alone, so a column has the same type in every table: TARIH gives DATETIME,
// TUTAR gives FLOAT and FIRMAKODU, in neither set, NVARCHAR(200).
QString typeOf(const QString& column)
{
    if (kDateColumns.contains(column))
        return QStringLiteral("DATETIME");
    if (kNumberColumns.contains(column))
        return QStringLiteral("FLOAT");
    return QStringLiteral("NVARCHAR(200)");
}

} // namespace

// Builds the batches from sample records, reads the tables and columns back out of their INSERTs
// and adds what m_columns does not know yet. A column the sample batches leave out is not added,
// so a new batch has to join the list of scripts.
void VegaWorld::addImportColumns()
{
    // Every batch of the imports, once, tells which columns its tables need.
    const VegaTables tables(QStringLiteral("F0012"), QStringLiteral("D0003"));
    QStringList scripts;
    // The loop has to reach the last invoice kind; one numbered above 8 would leave its columns
    // out.
    for (int tip = 0; tip <= 8; ++tip) {
        const VegaFaturaKind& kind = VegaFaturaKind::of(static_cast<TFaturaTip>(tip));
        VegaFaturaScript::Context c;
        c.tables = tables;
        // Columns a batch writes only without eFatura would not be found, since this is the one
        // variant built.
        c.eFatura = true;
        scripts << VegaFaturaScript::build(kind, faturaHeader(), {faturaLine()}, c);
    }
    scripts << VegaDepoHareketScript::build(TDepoHareketTip::dhtDepoHareket, depoHeader(), {depoLine()}, tables, {})
            << VegaTahsilatScript::build(collection({0, 1, 2, 3, 7}), tables, QStringLiteral("B"))
            << VegaCardScripts::yeniCari(tables, yeniCari()) << VegaCardScripts::kasaIslem(tables, kasaIslem());
    // Keyed by table, because several batches write to the same one; each column is kept once, in
    // the order it is first seen.
    std::map<QString, QStringList> columns;
    for (const QString& script : scripts)
        for (const ScriptInsert& row : insertsOf(script))
            for (const QString& column : row.values.keys())
                if (!columns[row.table].contains(column))
                    columns[row.table] << column;
    // IND is passed over, so a table for which only IND is written ends up with nothing missing
    // and is left alone.
    for (const auto& [table, names] : columns) {
        QStringList missing;
        for (const QString& column : names)
            if (column != QLatin1String("IND") && !m_columns[table].contains(column))
                missing << column;
        if (missing.isEmpty())
            continue;
        // Indexing m_columns makes an empty entry for an unknown table, so empty means the table
        // has yet to be created, with its missing columns at once.
        if (m_columns[table].isEmpty()) {
            QStringList definitions;
            for (const QString& column : missing)
                definitions << column + QLatin1Char(' ') + typeOf(column);
            createTable(table, definitions.join(QStringLiteral(", ")));
            continue;
        }
        // SQLite adds one column per ALTER TABLE, hence a statement for each. Noting the column in
        // m_columns keeps a later call from adding it again.
        for (const QString& column : missing) {
            exec(QStringLiteral("ALTER TABLE %1 ADD %2 %3").arg(table, column, typeOf(column)));
            m_columns[table].insert(column);
        }
    }
}

} // namespace vl::test
