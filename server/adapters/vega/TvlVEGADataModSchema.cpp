// The "-U" start: the extra tables at both of VEGA's levels and the columns
// the adapter adds to two of VEGA's own tables.

#include "vega/TvlVEGADataMod.h"

#include "vega/VegaSql.h"

#include "adapters/base/ScriptRejected.h"
#include "adapters/base/SqlText.h"

#include <array>

namespace vl::server {

namespace {

constexpr std::array kPersonelColumns{
    "SUBEID INT", "KULLANICIADI VARCHAR(32)", "PASSWORD VARCHAR(32)", "KASAKARTNO INT", "DEPO INT", "DEPOKARTNO INT"};
constexpr std::array kSubeColumns{"SUBEADI VARCHAR(64)",
                                  "DATABASEADI VARCHAR(64)",
                                  "DEPO INT",
                                  "PERSONEL INT",
                                  "KASA INT",
                                  "BANKA INT",
                                  "YONETICIKULLANICIADI VARCHAR(32)",
                                  "YONETICISIFRESI VARCHAR(32)",
                                  "IPADRESI VARCHAR(32)",
                                  "SQLUSER VARCHAR(32)",
                                  "SQLPASS VARCHAR(32)",
                                  "POSIP VARCHAR(32)",
                                  "POSPORT INTEGER"};

} // namespace

void TvlVEGADataMod::checkExtraTable(bool, const std::function<void(const QString&)>& log)
{
    checkExtraTablesAt(GetTablePrefix(false, true), log);
    checkExtraTablesAt(GetTablePrefix(true, true), log);
    m_schemaLog = log;
    try {
        checkExtraColumns();
    } catch (...) {
        m_schemaLog = nullptr;
        throw;
    }
    m_schemaLog = nullptr;
}

void TvlVEGADataMod::checkExtraColumns()
{
    const VegaTables t = tables();
    // Both names are checked before the first statement.
    const QString personel = sqlIdentifier(t.firm("TBLPERSONEL"));
    const QString sube = sqlIdentifier(t.firma() + FSubeTableName);
    addMissingColumns(personel, kPersonelColumns);
    addMissingColumns(sube, kSubeColumns);
}

void TvlVEGADataMod::addMissingColumns(const QString& table, std::span<const char* const> columns)
{
    // The catalogue, since an empty probe of the table itself names no columns here.
    const QueryRows rows =
        openQ(QStringLiteral("SELECT name FROM sys.columns WHERE object_id = OBJECT_ID(%1)").arg(VegaSql::text(table)));
    if (rows.empty())
        throw AdapterError(QStringLiteral("Invalid object name '%1'.").arg(table));
    QStringList have;
    for (const QSqlRecord& row : rows)
        have << row.value(0).toString().toUpper();
    for (const char* column : columns) {
        const QString definition = QLatin1String(column);
        const QString name = definition.section(QLatin1Char(' '), 0, 0);
        if (have.contains(name))
            continue;
        try {
            ExecQuery(QStringLiteral("ALTER TABLE %1 ADD %2").arg(table, definition), false);
        } catch (const ScriptRejected& e) {
            // Saved under SQL/HATA already; the other columns still count.
            if (m_schemaLog)
                m_schemaLog(QStringLiteral("%1: the column %2 could not be added: %3").arg(table, name, e.message()));
        }
    }
}

} // namespace vl::server
