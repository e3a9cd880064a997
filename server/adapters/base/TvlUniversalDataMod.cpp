/*
 * Carries what the ERP adapters share: it loads the settings, owns the one database connection,
 * runs queries and scripts on it and keeps the text of those that fail. Reads go through openQ,
 * openKeyedQ or openPageQ and scripts through ExecQuery, and all of them reach the database
 * through conn(), which throws while nothing is connected. When one fails with an AdapterError,
 * the open transaction is rolled back first, then the text is written to disk and an error is
 * thrown. Page cursors depend on the connection, so they are closed before it is replaced.
 */
#include "adapters/base/TvlUniversalDataMod.h"

#include "adapters/base/DatabaseError.h"
#include "adapters/base/FileNames.h"
#include "adapters/base/NotSupportedError.h"
#include "adapters/base/QtErpConnection.h"
#include "adapters/base/ReadMoments.h"
#include "adapters/base/ScriptRejected.h"
#include "adapters/base/SqlScript.h"
#include "adapters/base/SqlText.h"
#include "core/Clock.h"
#include "secrets/SecretBox.h"
#include "settings/IniFile.h"
#include "store/ErpExtraTables.h"
#include "store/ServerFileError.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

#include <algorithm>

namespace vl::server {

namespace {

// A message as one comment line of a script file.
QString commentLine(const QString& message)
{
    // A line break left in the message would end the SQL comment, and the rest would be read as a
    // statement when the file is run. The pair \r\n goes first so that it becomes one blank, not
    // two.
    QString m = message;
    m.replace(QLatin1String("\r\n"), QLatin1String(" "));
    m.replace(QLatin1Char('\n'), QLatin1Char(' '));
    m.replace(QLatin1Char('\r'), QLatin1Char(' '));
    return QStringLiteral("-- ") + m;
}

} // namespace

TvlUniversalDataMod::TvlUniversalDataMod(const QString& exeDir)
{
    FExeDir = QDir(exeDir).absolutePath();
    // A root folder already ends in '/', so the slash is added only when missing. Paths are later
    // built by plain concatenation and rely on it.
    if (!FExeDir.endsWith(QLatin1Char('/')))
        FExeDir += QLatin1Char('/');
    // Only base settings can be read here: during base construction a virtual call does not reach
    // the subclass. Its own keys wait for loadExtraOptions, after the object is complete.
    withSettingsFile("read", [this](vl::IniFile& ini) { readSettings(ini); });
}

TvlUniversalDataMod::~TvlUniversalDataMod() = default;

QString TvlUniversalDataMod::exeDir() const
{
    return QDir(FExeDir).absolutePath();
}

QString TvlUniversalDataMod::settingsPath() const
{
    return FExeDir + QStringLiteral("VELMORA.DAT");
}

void TvlUniversalDataMod::withSettingsFile(const char* action, const std::function<void(vl::IniFile&)>& use)
{
    // The file is loaded afresh on each call, so SaveData changes its two keys on top of what is
    // on disk now. Only an IniError is reworded; other errors from use, such as those of
    // revealPassword, pass through as they are.
    vl::IniFile ini(settingsPath());
    try {
        ini.load();
        use(ini);
    } catch (const vl::IniError& e) {
        throw AdapterError(QStringLiteral("cannot %1 the settings file %2: %3")
                               .arg(QLatin1String(action), settingsPath(), e.message()));
    }
}

void TvlUniversalDataMod::readSettings(vl::IniFile& ini)
{
    FBarkodSeperatorForSayim = QStringLiteral(" ");
    const QString genel = QStringLiteral("GENEL");
    const QString database = QStringLiteral("DATABASE");
    // Only the value 1 switches a flag on; 2 or -1 counts as off.
    auto flag = [&ini](const QString& section, const char* key, int def) {
        return ini.intValue(section, QLatin1String(key), def) == 1;
    };

    MAXSENDRECCOUNT = ini.intValue(genel, QStringLiteral("MAXSENDRECORD"), 128);
    FPrimType = ini.intValue(genel, QStringLiteral("PRIMTIPI"), -1);
    FDepoID = ini.value(genel, QStringLiteral("DEPOID"), QStringLiteral("-1"));
    FKasaID = ini.value(genel, QStringLiteral("KASAID"), QStringLiteral("-1"));
    FServer = ini.value(database, QStringLiteral("SERVER"));
    FUser = ini.value(database, QStringLiteral("USER"));
    // This may write the settings file in the middle of reading it, when the stored password is
    // still clear text.
    FPassword = revealPassword(ini);
    FDatabaseName = ini.value(database, QStringLiteral("DATABASE"));
    FFirmaAdi = ini.value(database, QStringLiteral("FIRMAADI"));
    FDonemAdi = ini.value(database, QStringLiteral("DONEMADI"));
    FFirma = ini.value(database, QStringLiteral("FIRMA"));
    FDonem = ini.value(database, QStringLiteral("DONEM"));
    FTalepDepo = ini.intValue(database, QStringLiteral("TALEPDEPO"), 1);
    FTumCariler = flag(database, "TUMCARILER", 0);
    FBirimDonustur = flag(database, "BIRIMDONUSTUR", 0);
    // Unlike the other flags this one defaults to on, so a missing key leaves the duplicate check
    // active.
    FCheckBelge = flag(database, "CHECKBELGE", 1);
    FKrediKartKomisyon = ini.value(genel, QStringLiteral("KREDIKARTKOMISYONYUZDESI"), QStringLiteral("0"));
    FKrediKartTahsilatFiyatDegistir = flag(genel, "KREDIKARTTAHSILATFIYATDEGISTIR", 0);
    FKrediKartTahsilatFiyatGrubu = ini.intValue(genel, QStringLiteral("KREDIKARTTAHSILATFIYATGRUBU"), 1);
    FGPSDogrulama = ini.intValue(genel, QStringLiteral("GPSDOGRULAMA"), 0);
    FBorcVadesi = flag(genel, "BORCVADESI", 0);
    FIstenenVadeGunu = ini.intValue(genel, QStringLiteral("BORCVADEGUNU"), 0);
    FKDVDahilFiyatlar = flag(genel, "KDVDAHILFIYAT", 0);
    FEFatura = flag(genel, "EFATURA", 0);
    FSigara = flag(genel, "SIGARA", 0);
    FSendSevkSiparis = flag(genel, "SENDSIPARIS", 0);
    FSendDoviz = flag(genel, "SENDDOVIZ", 0);
    // An empty value keeps the single blank set at the top, so the separator is never an empty
    // string after loading.
    const QString separator = ini.value(QStringLiteral("SAYIM"), QStringLiteral("SEPERATOR"));
    if (!separator.isEmpty())
        FBarkodSeperatorForSayim = separator;

    // A filter applies when its OP is set; its condition exists only with a VALUE.
    auto filter = [&ini](const QString& section, qint32& field, QString& condition, QString* value) {
        // Without an OP the field and condition keep the values they had. With OP=0, FIELD=3 and
        // no VALUE, the field becomes 3 but no condition is built.
        const int op = ini.intValue(section, QStringLiteral("OP"), -1);
        if (op < 0)
            return;
        field = ini.intValue(section, QStringLiteral("FIELD"), 0);
        const QString v = ini.value(section, QStringLiteral("VALUE"));
        if (value)
            *value = v;
        if (!v.isEmpty())
            condition = FilterOpToSql(op, v);
    };
    filter(QStringLiteral("CARIFILTRE"), FReadCariField, FReadCariFilter, &FCariFilterFldValue);
    filter(QStringLiteral("STOKFILTRE"), FReadStokField, FReadStokFilter, nullptr);
    filter(QStringLiteral("BANKAFILTRE"), FReadBankaField, FReadBankaFilter, nullptr);
    FPrimDisiCariField = ini.value(QStringLiteral("PRIMDISICARI"), QStringLiteral("FIELD"));
    FPrimDisiCariValue = ini.value(QStringLiteral("PRIMDISICARI"), QStringLiteral("VALUE"));
    FSubeTableName = ini.value(genel, QStringLiteral("SUBETABLENAME"), QStringLiteral("TBLSUBELER"));
}

QString TvlUniversalDataMod::revealPassword(vl::IniFile& ini)
{
    const QString database = QStringLiteral("DATABASE");
    const QString stored = ini.value(database, QStringLiteral("PASSWORD"));
    // Returning before the SecretBox is built means that a setup without a password needs no key
    // file.
    if (stored.isEmpty())
        return {};
    try {
        const vl::SecretBox box(vl::SecretBox::keyFileFor(settingsPath()));
        if (vl::SecretBox::isProtected(stored))
            return box.reveal(stored);
        // Clear text from an older file: kept from now on only in protected form.
        ini.setValue(database, QStringLiteral("PASSWORD"), box.protect(stored));
        // The clear text is returned only after the protected form is on disk. If saving fails,
        // the error leaves the constructor and no adapter is created.
        ini.save();
        return stored;
    } catch (const vl::SecretError& e) {
        throw AdapterError(
            QStringLiteral("the database password in %1 cannot be used: %2").arg(settingsPath(), e.message()));
    } catch (const vl::IniError& e) {
        throw AdapterError(QStringLiteral("the database password in %1 cannot be stored protected: %2")
                               .arg(settingsPath(), e.message()));
    }
}

void TvlUniversalDataMod::loadExtraOptions()
{
    withSettingsFile("read", [this](vl::IniFile& ini) { readExtraOptions(ini); });
}

void TvlUniversalDataMod::SaveData()
{
    withSettingsFile("save", [this](vl::IniFile& ini) {
        ini.setValue(QStringLiteral("DATABASE"), QStringLiteral("FIRMA"), FFirma);
        ini.setValue(QStringLiteral("DATABASE"), QStringLiteral("DONEM"), FDonem);
        ini.save();
    });
}

void TvlUniversalDataMod::abstractOperation(const char* name) const
{
    // The text names the operation and the concrete adapter, for example "ReadSayim is not
    // supported by the LOGO adapter".
    throw NotSupportedError(
        QStringLiteral("%1 is not supported by the %2 adapter").arg(QLatin1String(name), erpName()));
}

// ---- connection and queries ----

void TvlUniversalDataMod::connectWith(std::unique_ptr<ErpConnection> connection)
{
    // The cursors read from the old connection and must be closed while it still exists. The new
    // one is opened before it is stored, so if open() throws, the earlier connection stays in
    // place and has lost only its cursors.
    m_cursors.closeAll();
    connection->open();
    m_conn = std::move(connection);
}

std::unique_ptr<ErpConnection> TvlUniversalDataMod::settingsConnection() const
{
    return std::make_unique<QtErpConnection>(dialect(), ErpLogin{FServer, FDatabaseName, FUser, FPassword});
}

bool TvlUniversalDataMod::isConnected() const
{
    return m_conn && m_conn->isOpen();
}

ErpConnection& TvlUniversalDataMod::conn()
{
    // Covers both a connection that was never made and one that no longer reports itself open, so
    // callers need no check of their own.
    if (!isConnected())
        throw AdapterError(QStringLiteral("the %1 adapter is not connected to its database").arg(erpName()));
    return *m_conn;
}

QueryRows TvlUniversalDataMod::openQ(const QString& SQL)
{
    return ExecQuery(SQL, true);
}

QueryRows TvlUniversalDataMod::openKeyedQ(const QString& SQL, const QList<qint64>& keys)
{
    try {
        return conn().queryWithKeys(SQL, keys);
    } catch (const AdapterError& e) {
        rollbackOpenTransaction();
        writeHataliSql(ErpConnection::withKeys(SQL, keys) + kScriptLineBreak + e.message());
        throw;
    }
}

QueryRows TvlUniversalDataMod::openPageQ(const QString& rowsSql, const QString& pageSql, qint32 key, int limit)
{
    try {
        // An empty result means that no cursor can serve this page, and the limited query below
        // takes over. m_pageAfter is 0 outside readPageAfter, which lets any cursor be used.
        if (std::optional<QueryRows> rows = m_cursors.page(conn(), rowsSql, key, limit, m_pageAfter)) {
            // A cursor shows the database as of an earlier moment than the one noted at the start
            // of the call. If that was 40 and the cursor shows 35, the page counts as 35; the
            // smaller value wins over several pages too.
            m_pageShows = std::min(m_pageShows, m_cursors.lastShows());
            return std::move(*rows);
        }
    } catch (const AdapterError& e) {
        rollbackOpenTransaction();
        writeHataliSql(ErpConnection::withKeys(rowsSql, {key}) + kScriptLineBreak + e.message());
        throw;
    }
    // Called outside the try block because openKeyedQ handles its own errors. Inside it, a failure
    // would be handled twice and HATALI.SQL would end up with rowsSql instead of the statement
    // that failed.
    return openKeyedQ(pageSql, {key});
}

quint64 TvlUniversalDataMod::readPageAfter(quint64 after, const std::function<void()>& read)
{
    // A page read by a query of its own shows the database as of this
    // moment or later.
    m_pageShows = ReadMoments::next();
    // The limit reaches openPageQ through this member, as read takes no argument. Both ways out
    // set it back to 0; otherwise later pages would go on refusing older cursors.
    m_pageAfter = after;
    try {
        read();
    } catch (...) {
        m_pageAfter = 0;
        throw;
    }
    m_pageAfter = 0;
    return m_pageShows;
}

void TvlUniversalDataMod::whileIdle() noexcept
{
    m_cursors.closeIdle();
}

QueryRows TvlUniversalDataMod::ExecQuery(const QString& SQLStr, bool openExecute)
{
    // An empty text returns before conn() is asked, so it succeeds even without a connection.
    if (SQLStr.isEmpty())
        return {};
    if (openExecute)
        return openMode(SQLStr);
    return executeMode(SQLStr);
}

QueryRows TvlUniversalDataMod::openMode(const QString& sql)
{
    try {
        return conn().query(sql);
    } catch (const AdapterError& e) {
        rollbackOpenTransaction();
        writeHataliSql(sql + kScriptLineBreak + e.message());
        throw;
    }
}

QueryRows TvlUniversalDataMod::executeMode(const QString& script)
{
    // The wrapped text is what gets sent and also what is saved on failure, so the file shows
    // exactly what the server received.
    const QString text = dialect() == ErpDialect::SqlServer ? wrapTsqlTransaction(script) : script;
    try {
        return runScript(text);
    } catch (const DatabaseError& e) {
        rollbackOpenTransaction();
        const QString saved = commentLine(e.message()) + kScriptLineBreak + text;
        try {
            // The component name follows the time directly, as in
            // EXEC_143005VLUNIVERSALDATAMOD.SQL.
            saveScriptFile(getSaveFileName(QStringLiteral("EXEC"), true) + componentName().toUpper(),
                           QStringLiteral(".SQL"), saved);
        } catch (const AdapterError& saveError) {
            // When the file under SQL/HATA cannot be written, the script goes to HATALI.SQL and a
            // plain AdapterError is thrown. ScriptRejected is kept for scripts that were really
            // saved there.
            writeHataliSql(text);
            throw AdapterError(QStringLiteral("the database refused a script (%1) and it could not be saved: %2")
                                   .arg(e.message(), saveError.message()));
        }
        throw ScriptRejected(e.message());
    } catch (const AdapterError&) {
        // Reached for failures other than a refusal by the database, such as a missing connection.
        rollbackOpenTransaction();
        writeHataliSql(text);
        throw;
    }
}

// SQL Server takes the wrapped script as one batch. Firebird runs the
// statements one by one in one transaction: the caller's when one is open,
// else its own, which commits only when every statement succeeded.
QueryRows TvlUniversalDataMod::runScript(const QString& text)
{
    ErpConnection& c = conn();
    if (c.dialect() == ErpDialect::SqlServer)
        return c.query(text);
    // Splitting comes before the transaction is opened, so an error in it leaves none behind.
    const QStringList statements = splitFirebirdScript(text);
    const bool own = !c.inTransaction();
    if (own)
        c.beginTransaction();
    try {
        for (const QString& s : statements)
            c.query(s);
        if (own)
            c.commit();
    } catch (...) {
        // If the second of three statements fails, the first is undone and the third is never
        // sent. A transaction of the caller's is not touched here, but executeMode rolls it back
        // as well when the error is an AdapterError.
        if (own)
            rollbackOpenTransaction();
        throw;
    }
    return {};
}

void TvlUniversalDataMod::rollbackOpenTransaction() noexcept
{
    // Error paths also come here when conn() itself has thrown, so a missing connection is a
    // normal case.
    if (!m_conn || !m_conn->inTransaction())
        return;
    try {
        m_conn->rollback();
    } catch (...) {
        // The connection is gone; nothing is left to roll back.
    }
}

void TvlUniversalDataMod::writeHataliSql(const QString& text) noexcept
{
    try {
        // QSaveFile replaces the old file only on commit, so a write that breaks off leaves the
        // previous text whole.
        QSaveFile f(FExeDir + QStringLiteral("HATALI.SQL"));
        if (f.open(QIODevice::WriteOnly)) {
            f.write(text.toUtf8());
            f.commit();
        }
    } catch (...) {
        // Only the last failure is kept there; losing it loses no data.
    }
}

QVariant TvlUniversalDataMod::GetDBValue(const QString& S, const QVariant& Def)
{
    const QueryRows rows = openQ(S);
    if (rows.empty() || rows.front().count() == 0)
        return Def;
    const QVariant v = rows.front().value(0);
    // An aggregate such as MAX over no rows still returns one row holding NULL, and that yields
    // Def just as an empty result does.
    return v.isNull() ? Def : v;
}

// ---- script files ----

QString TvlUniversalDataMod::getSaveFileName(const QString& prefix, bool Err)
{
    // One reading of the clock serves both the folder and the file name, so a call around midnight
    // cannot pair one day's folder with the next day's time.
    const QDateTime now = vl::Clock::now();
    const QString dir = FExeDir + QStringLiteral("SQL/") + (Err ? QStringLiteral("HATA") : QStringLiteral("RUN"))
        + QLatin1Char('/') + now.toString(QStringLiteral("yyyyMMdd"));
    if (!QDir().mkpath(dir))
        throw ServerFileError(QStringLiteral("cannot create the folder %1").arg(dir),
                              QStringLiteral("cannot create the folder for script files"));
    // A prefix that gives no usable file name is replaced by "_". EXEC at 14:30:05 ends in
    // EXEC_143005, an unusable prefix in __143005.
    return dir + QLatin1Char('/') + plainFileName(prefix).value_or(QStringLiteral("_")) + QLatin1Char('_')
        + now.toString(QStringLiteral("HHmmss"));
}

QString TvlUniversalDataMod::saveScriptFile(const QString& fileBase, const QString& suffix, const QString& script)
{
    const QFileInfo base(fileBase);
    return writeNewFile(base.path(), base.fileName(), suffix, script.toUtf8());
}

void TvlUniversalDataMod::saveFailedScript(const QString& prefix, const QString& script,
                                           const QString& message) noexcept
{
    try {
        const QString when = vl::Clock::now().toString(QStringLiteral("dd.MM.yyyy HH:mm"));
        const QString text =
            QStringLiteral("-- Tarih: ") + when + kScriptLineBreak + commentLine(message) + kScriptLineBreak + script;
        saveScriptFile(getSaveFileName(prefix, true), QStringLiteral(".SQL"), text);
    } catch (...) {
        // The import's own error goes to the device; a lost copy does not.
    }
}

QString TvlUniversalDataMod::extraTable(const QString& name, bool addDonem, bool addFirmaPrefix)
{
    // The check covers the joined name, so a bad prefix is refused along with a bad table name.
    // GetTablePrefix is virtual, which lets each adapter choose its own prefix.
    return sqlIdentifier(GetTablePrefix(addDonem, addFirmaPrefix) + name);
}

QString TvlUniversalDataMod::extraTableGenerator(const QString& name, bool addDonem, bool addFirmaPrefix)
{
    // Pass the same two flags as for extraTable, or the generator's prefix will not match its
    // table's.
    return sqlIdentifier(GetTablePrefix(addDonem, addFirmaPrefix) + erpExtraTableGenerator(name));
}

} // namespace vl::server
