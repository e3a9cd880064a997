// Creating and completing the schema of the local database.

#include "client/core/db/TvlDM.h"

#include "client/core/db/DbError.h"
#include "client/core/db/DbTransaction.h"
#include "client/core/db/LocalSchema.h"

#include <SQLiteCpp/Database.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>

namespace vl::client {

namespace {

// One attempt: a file that cannot be deleted ends the creation.
void removeDatabaseFiles(const QString& fileName)
{
    // SQLite finds the side files by name, so one left over from the old database would be taken
    // as belonging to the new file. A file that is not there is no error; only the main file is
    // checked afterwards.
    for (const char* suffix : {"", "-wal", "-shm", "-journal"})
        QFile::remove(fileName + QLatin1String(suffix));
    if (QFileInfo::exists(fileName))
        throw DbError(QStringLiteral("Eski veritabanı dosyası %1 silinemedi").arg(fileName));
}

} // namespace

// Tables come before indexes, since SQLite cannot index a missing table. Called alone, the three
// steps have no common transaction; CreateDatabase supplies one.
void TvlDM::CreateTables()
{
    for (const LocalSchema::Table& table : LocalSchema::tables())
        ExecQ(LocalSchema::createTableSql(table), false);
}

void TvlDM::CreateIndexes()
{
    for (const LocalSchema::Index& index : LocalSchema::indexes())
        ExecQ(LocalSchema::createIndexSql(index, false), false);
}

void TvlDM::CreateViews()
{
    for (const LocalSchema::View& view : LocalSchema::views())
        ExecQ(view.sql, false);
}

void TvlDM::CreateDatabase(const QString& FileName, bool BinaIci)
{
    // Held to the end, so no other thread can reopen this module's connection while the file is
    // being replaced.
    auto guard = lock();
    // Writes must never go on into the deleted file.
    if (m_db && QFileInfo(QString::fromStdString(m_db->getFilename())) == QFileInfo(FileName))
        disconnect();
    updateActiveUser([BinaIci](TActiveUser& user) { user.FBinaIci = BinaIci; });
    try {
        removeDatabaseFiles(FileName);
        QDir().mkpath(QFileInfo(FileName).absolutePath());
        // A second module with its own connection, sharing the message sink but not reading the
        // settings file. On an exception the transaction is destroyed before the builder, and both
        // before the handler runs, so the connection is closed when the files are removed.
        TvlDM builder(m_home, m_sink, false);
        builder.ConnectToDB(FileName);
        DbTransaction transaction(builder);
        builder.CreateTables();
        builder.CreateIndexes();
        builder.CreateViews();
        transaction.commit();
    } catch (const DbError& e) {
        // Never leave a half-built database behind.
        for (const char* suffix : {"", "-wal", "-shm", "-journal"})
            QFile::remove(FileName + QLatin1String(suffix));
        // A message already shown is not shown twice; the new error is marked reported for the
        // same reason.
        if (!e.reported())
            m_sink->showMessageBox(QStringLiteral("Hata"), e.message());
        throw DbError(e.message(), true);
    }
}

void TvlDM::completeSchema()
{
    DbTransaction transaction(*this);
    // A copy, because ifNotExists is changed below.
    for (LocalSchema::Table table : LocalSchema::tables()) {
        // SQLite answers with no rows, not an error, for a table that does not exist.
        const Result info = run(QStringLiteral("PRAGMA table_info(%1)").arg(table.name), {}, true);
        if (info.rows.isEmpty()) {
            table.ifNotExists = true;
            ExecQ(LocalSchema::createTableSql(table), false);
            continue;
        }
        QSet<QString> present;
        // Field 1 of table_info is the column name. Both sides are upper-cased because SQLite
        // ignores case in column names.
        for (const QVariantList& row : info.rows)
            present.insert(row[1].toString().toUpper());
        for (const QString& column : table.columns) {
            if (!present.contains(LocalSchema::columnName(column).toUpper()))
                ExecQ(QStringLiteral("ALTER TABLE %1 ADD COLUMN %2").arg(table.name, column), false);
        }
    }
    for (const LocalSchema::Index& index : LocalSchema::indexes())
        ExecQ(LocalSchema::createIndexSql(index, true), false);
    for (const LocalSchema::View& view : LocalSchema::views()) {
        const QVariant stored =
            GetDBValue(QStringLiteral("SELECT sql FROM sqlite_master WHERE type = 'view' AND name = :NAME"), QVariant(),
                       {{QStringLiteral("NAME"), view.name}});
        // Compared character for character, so even a change of spacing in the definition rebuilds
        // the view. A missing view has no stored text and is created the same way.
        if (stored.toString() == view.sql)
            continue;
        ExecQ(QStringLiteral("DROP VIEW IF EXISTS %1").arg(view.name), false);
        ExecQ(view.sql, false);
    }
    transaction.commit();
}

} // namespace vl::client
