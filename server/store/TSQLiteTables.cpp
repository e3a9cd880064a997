#include "store/TSQLiteTables.h"

#include "store/AdapterError.h"
#include "store/SqliteSchemaAccess.h"

namespace vl::server {

namespace {

TBaseField key(const char* name)
{
    return {QString::fromLatin1(name), TFieldType::AutoInc, 0, 0, {}};
}
TBaseField integer(const char* name)
{
    return {QString::fromLatin1(name), TFieldType::Integer, 0, 0, {}};
}
TBaseField text(const char* name, int size)
{
    return {QString::fromLatin1(name), TFieldType::String, size, 0, {}};
}
// Made with 4 decimals; `decimals` apply when the column is added to an older store.
TBaseField decimal(const char* name, int decimals)
{
    return {QString::fromLatin1(name), TFieldType::Float, 0, decimals, {}};
}

TableDefinition table(const char* name, std::vector<TBaseField> fields)
{
    return TableDefinition{QString::fromLatin1(name), std::move(fields), false, {}};
}

} // namespace

std::vector<TableDefinition> TSQLiteTables::tables(const TSQLiteTable& dialect)
{
    const QString now = dialect.NowString();
    const auto datetime = [&now](const char* name) {
        return TBaseField{QString::fromLatin1(name), TFieldType::DateTime, 0, 0, now};
    };
    return {
        table("TBLBOLGELER", {key("ID"), integer("PERSONEL"), text("PERSONELADI", 128), text("ACIKLAMA", 128)}),
        table("TBLBOLGELERDETAY",
              {key("ID"), integer("BOLGEID"), integer("GUN"), integer("CARIID"), text("FIRMAKODU", 160),
               text("FIRMAADI", 160), text("FIRMAUNVANI", 160)}),
        table("TBLPRINTER", {key("ID"), integer("PRNTYPE"), integer("ISLEM"), text("PRNDATA", 128)}),
        table("TBLPROTOKOLBASLIK",
              {key("ID"), text("KOD", 32), datetime("BASLAMA"), datetime("BITIS"), integer("KDVDAHIL")}),
        table("TBLPROTOKOLCARI",
              {key("ID"), integer("PROTOKOLID"), integer("OPERAND"), integer("FIELDNAME"), text("FLDVALUE", 64)}),
        table("TBLPROTOKOLKAMPANYA",
              {key("ID"), integer("PROTOKOLID"), integer("STOKID"), decimal("MIKTAR", 8), integer("FIATTIP"),
               decimal("FIAT", 8), decimal("ISKONTO1", 8), decimal("ISKONTO2", 8), decimal("ISKONTO3", 8),
               decimal("ISKONTO4", 8), integer("OPSIYONGUN"), integer("FIELDNAME"), integer("HEDEFSTOK"),
               decimal("HEDEFMIKTAR", 8)}),
        table("TBLPROTOKOLSTOK",
              {key("ID"), integer("PROTOKOLID"), integer("OPERAND"), integer("FIELDNAME"), text("FLDVALUE", 64),
               integer("FIYATTIP"), decimal("FIYAT", 8), decimal("ISKONTO1", 8), decimal("ISKONTO2", 8),
               decimal("ISKONTO3", 8), decimal("ISKONTO4", 8)}),
        table("TBLYETKILER",
              {key("ID"), integer("PERSONELID"), text("PERSONELADI", 128), text("YAZICIPORTU", 64), integer("DEPOID"),
               integer("KASAID"), integer("CARILISTELEME"), integer("TARIHDEGISTIR"), integer("FATURASIL"),
               integer("TAHSILATSIL"), integer("KDVDAHILFIYAT"), integer("SATIRBIRLESTIR"), integer("ISKONTOYAPAR"),
               integer("FIYATDEGISTIR"), integer("EKSISATIS"), decimal("MAXISKONTO", 0)}),
        table("TBLPERSONELHASH", {key("ID"), integer("PERSONELID"), text("DIGEST", 128), text("HASH", 255)}),
    };
}

void TSQLiteTables::CheckTables(SQLite::Database& conn, const MessageSink& log)
{
    const auto say = [&log](const QString& text) {
        if (log)
            log(text);
    };
    const TSQLiteTable dialect;
    SqliteSchemaAccess db(conn);
    say(QStringLiteral("Eksik Tablolar Kontrol Ediliyor..."));
    QStringList existing;
    try {
        existing = db.tableNames();
    } catch (const AdapterError& e) {
        say(QStringLiteral("Cannot read the tables of the server store: %1").arg(e.message()));
        return;
    }
    for (const auto& def : tables(dialect)) {
        say(QStringLiteral("%1 Tablosu Kontrol Ediliyor...").arg(def.name));
        try {
            CheckTable(db, dialect, def, def.name, existing, log);
        } catch (const AdapterError& e) {
            say(e.message());
        }
    }
}

} // namespace vl::server
