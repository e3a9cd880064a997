/*
 * Copies the local database file to its backup and back, creates a new database, and opens the
 * connection when it is closed. Both copies run inside withClosedDatabase, which holds the data
 * module's lock while it disconnects, runs the copy and reconnects. The copy itself streams into a
 * QSaveFile, so the old target stays in place until the commit at the end. Backup also checks for
 * an unfinished write-ahead log first, which has meaning only once the connection is closed.
 */
#include "client/shell/DbMaintenance.h"

#include "client/core/db/TvlDM.h"
#include "client/core/settings/ClientPaths.h"
#include "client/shell/MaintenanceError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace vl::client {

namespace {

// 1 << 20 is 1,048,576 bytes, so memory use stays bounded however large the database is; a 2.5 MiB
// file takes three reads.
constexpr qint64 kCopyChunk = 1 << 20;

// A journal left beside a file belongs to the file it was written for; it
// must not be replayed into the copy that replaces that file.
void removeJournals(const QString& file)
{
    for (const char* suffix : {"-wal", "-shm", "-journal"}) {
        const QString journal = file + QLatin1String(suffix);
        if (QFileInfo::exists(journal) && !QFile::remove(journal))
            throw MaintenanceError(QStringLiteral("%1 silinemedi").arg(journal));
    }
}

// The connection is closed, so the write-ahead log has been folded into the
// file; a log that is still there holds work the copy would lose.
void requireSettled(const QString& file)
{
    const QFileInfo wal(file + QStringLiteral("-wal"));
    // An empty log holds no work and passes; only one with content stops the copy.
    if (wal.exists() && wal.size() > 0)
        throw MaintenanceError(QStringLiteral("%1 hâlâ kullanımda; tekrar deneyin").arg(file));
}

void copyReplacing(const QString& from, const QString& to)
{
    QFile source(from);
    if (!source.open(QIODevice::ReadOnly))
        throw MaintenanceError(QStringLiteral("%1 okunamadı: %2").arg(from, source.errorString()));
    // mkpath also succeeds when the folder is already there, so only a real failure throws.
    if (!QDir().mkpath(QFileInfo(to).absolutePath()))
        throw MaintenanceError(QStringLiteral("%1 için klasör oluşturulamadı").arg(to));
    // A throw before commit destroys the QSaveFile uncommitted, which discards the temporary file
    // and leaves the existing target as it was.
    QSaveFile target(to);
    if (!target.open(QIODevice::WriteOnly))
        throw MaintenanceError(QStringLiteral("%1 yazılamadı: %2").arg(to, target.errorString()));
    while (!source.atEnd()) {
        const QByteArray chunk = source.read(kCopyChunk);
        // An empty chunk alone is no failure; the error state tells a failed read from the end of
        // the file.
        if (chunk.isEmpty() && source.error() != QFileDevice::NoError)
            throw MaintenanceError(QStringLiteral("%1 okunamadı: %2").arg(from, source.errorString()));
        if (target.write(chunk) != chunk.size())
            throw MaintenanceError(QStringLiteral("%1 yazılamadı: %2").arg(to, target.errorString()));
    }
    // The old journals go before the commit puts the new file under that name, so the new file
    // never stands beside them.
    removeJournals(to);
    if (!target.commit())
        throw MaintenanceError(QStringLiteral("%1 yazılamadı: %2").arg(to, target.errorString()));
}

} // namespace

DbMaintenance::DbMaintenance(TvlDM& dm, QString downloadsFolder)
    : m_dm(dm)
    , m_downloads(std::move(downloadsFolder))
{
}

QString DbMaintenance::databasePath() const
{
    return m_dm.databasePath();
}

QString DbMaintenance::backupPath() const
{
    return QDir(m_downloads).filePath(QString::fromLatin1(kDatabaseFileName));
}

bool DbMaintenance::databaseExists() const
{
    return QFileInfo::exists(databasePath());
}

bool DbMaintenance::backupExists() const
{
    return QFileInfo::exists(backupPath());
}

void DbMaintenance::ensureConnected()
{
    const auto guard = m_dm.lock();
    if (!m_dm.isConnected() && databaseExists())
        m_dm.ConnectToDB(databasePath());
}

void DbMaintenance::createDatabase()
{
    const auto guard = m_dm.lock();
    m_dm.CreateDatabase(databasePath(), m_dm.activeUser().FBinaIci);
    m_dm.ConnectToDB(databasePath());
}

// The template can stay in this source file because backup and restore, its only users, are here
// too.
template <typename Copy>
void DbMaintenance::withClosedDatabase(Copy copy)
{
    const auto guard = m_dm.lock();
    m_dm.disconnect();
    try {
        copy();
    } catch (...) {
        // After a failed copy the connection is reopened only if there is a database file to open;
        // the rethrow then hands the copy's own error to the caller.
        if (databaseExists())
            m_dm.ConnectToDB(databasePath());
        throw;
    }
    m_dm.ConnectToDB(databasePath());
}

void DbMaintenance::backup()
{
    withClosedDatabase([this] {
        requireSettled(databasePath());
        copyReplacing(databasePath(), backupPath());
    });
}

void DbMaintenance::restore()
{
    withClosedDatabase([this] { copyReplacing(backupPath(), databasePath()); });
}

} // namespace vl::client
