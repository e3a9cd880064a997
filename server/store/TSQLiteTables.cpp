/*
 * Describes the tables of the server store as data and brings a store file up to that description.
 * tables() builds the definitions with the small helpers above it, and CheckTables hands them one
 * by one to CheckTable together with the table names read once at the start. Creating and
 * completing therefore use the same list, so a column added to a definition reaches new stores
 * through CREATE TABLE and older ones through the column check.
 */
#include "store/TSQLiteTables.h"

#include "store/AdapterError.h"
#include "store/SqliteSchemaAccess.h"

namespace vl::server {

namespace {

// CheckTable asks for numbered keys, so this column becomes the primary key that SQLite fills when
// an INSERT leaves it out.
TBaseField storeKey(const char* name)
{
    return {QString::fromLatin1(name), TFieldType::AutoInc, 0, 0, {}};
}
TBaseField storeInteger(const char* name)
{
    return {QString::fromLatin1(name), TFieldType::Integer, 0, 0, {}};
}
TBaseField storeText(const char* name, int size)
{
    return {QString::fromLatin1(name), TFieldType::String, size, 0, {}};
}
// Made with 4 decimals; `decimals` apply when the column is added to an older store.
TBaseField storeDecimal(const char* name, int decimals)
{
    return {QString::fromLatin1(name), TFieldType::Float, 0, decimals, {}};
}

// addOnly is false because these tables are the server's own. The generator name stays empty, as
// only Firebird uses one.
TableDefinition table(const char* name, std::vector<TBaseField> fields)
{
    return TableDefinition{QString::fromLatin1(name), std::move(fields), false, {}};
}

} // namespace

std::vector<TableDefinition> TSQLiteTables::tables(const TSQLiteTable& dialect)
{
    // Taken once, so BASLAMA and BITIS get the same default text.
    const QString now = dialect.NowString();
    const auto datetime = [&now](const char* name) {
        return TBaseField{QString::fromLatin1(name), TFieldType::DateTime, 0, 0, now};
    };
    // The definitions hold no foreign keys: BOLGEID and PROTOKOLID are plain integers, and
    // TsqliteDM deletes the dependent rows itself. A renamed column here counts as a new one for
    // an existing store, so the SQL that uses these names must change with it.
    return {
        table("TBLBOLGELER",
              {storeKey("ID"), storeInteger("PERSONEL"), storeText("PERSONELADI", 128), storeText("ACIKLAMA", 128)}),
        table("TBLBOLGELERDETAY",
              {storeKey("ID"), storeInteger("BOLGEID"), storeInteger("GUN"), storeInteger("CARIID"),
               storeText("FIRMAKODU", 160), storeText("FIRMAADI", 160), storeText("FIRMAUNVANI", 160)}),
        table("TBLPRINTER",
              {storeKey("ID"), storeInteger("PRNTYPE"), storeInteger("ISLEM"), storeText("PRNDATA", 128)}),
        table("TBLPROTOKOLBASLIK",
              {storeKey("ID"), storeText("KOD", 32), datetime("BASLAMA"), datetime("BITIS"), storeInteger("KDVDAHIL")}),
        table("TBLPROTOKOLCARI",
              {storeKey("ID"), storeInteger("PROTOKOLID"), storeInteger("OPERAND"), storeInteger("FIELDNAME"),
               storeText("FLDVALUE", 64)}),
        table("TBLPROTOKOLKAMPANYA",
              {storeKey("ID"), storeInteger("PROTOKOLID"), storeInteger("STOKID"), storeDecimal("MIKTAR", 8),
               storeInteger("FIATTIP"), storeDecimal("FIAT", 8), storeDecimal("ISKONTO1", 8),
               storeDecimal("ISKONTO2", 8), storeDecimal("ISKONTO3", 8), storeDecimal("ISKONTO4", 8),
               storeInteger("OPSIYONGUN"), storeInteger("FIELDNAME"), storeInteger("HEDEFSTOK"),
               storeDecimal("HEDEFMIKTAR", 8)}),
        table("TBLPROTOKOLSTOK",
              {storeKey("ID"), storeInteger("PROTOKOLID"), storeInteger("OPERAND"), storeInteger("FIELDNAME"),
               storeText("FLDVALUE", 64), storeInteger("FIYATTIP"), storeDecimal("FIYAT", 8),
               storeDecimal("ISKONTO1", 8), storeDecimal("ISKONTO2", 8), storeDecimal("ISKONTO3", 8),
               storeDecimal("ISKONTO4", 8)}),
        table("TBLYETKILER",
              {storeKey("ID"), storeInteger("PERSONELID"), storeText("PERSONELADI", 128), storeText("YAZICIPORTU", 64),
               storeInteger("DEPOID"), storeInteger("KASAID"), storeInteger("CARILISTELEME"),
               storeInteger("TARIHDEGISTIR"), storeInteger("FATURASIL"), storeInteger("TAHSILATSIL"),
               storeInteger("KDVDAHILFIYAT"), storeInteger("SATIRBIRLESTIR"), storeInteger("ISKONTOYAPAR"),
               storeInteger("FIYATDEGISTIR"), storeInteger("EKSISATIS"), storeDecimal("MAXISKONTO", 0)}),
        table("TBLPERSONELHASH",
              {storeKey("ID"), storeInteger("PERSONELID"), storeText("DIGEST", 128), storeText("HASH", 255)}),
    };
}

void TSQLiteTables::CheckTables(SQLite::Database& conn, const MessageSink& log)
{
    // Calling an empty std::function throws, so the sink is tested before each text.
    const auto say = [&log](const QString& storeText) {
        if (log)
            log(storeText);
    };
    const TSQLiteTable dialect;
    SqliteSchemaAccess db(conn);
    say(QStringLiteral("Eksik Tablolar Kontrol Ediliyor..."));
    QStringList existing;
    try {
        existing = db.tableNames();
    } catch (const AdapterError& e) {
        say(QStringLiteral("Cannot read the tables of the server store: %1").arg(e.message()));
        // Without the names every table would look missing and the loop would try to create them
        // all, so the check ends here.
        return;
    }
    // The store uses no prefix, so the definition's name is also the name in the database.
    for (const auto& def : tables(dialect)) {
        say(QStringLiteral("%1 Tablosu Kontrol Ediliyor...").arg(def.name));
        // The try is inside the loop so that a table that cannot be created or read does not keep
        // the following ones from being checked.
        try {
            CheckTable(db, dialect, def, def.name, existing, log);
        } catch (const AdapterError& e) {
            say(e.message());
        }
    }
}

} // namespace vl::server
