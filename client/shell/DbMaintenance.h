#pragma once

// The local database file and its backup: creating a new database, copying
// the file to the backup in the public Downloads folder and back. Each
// operation holds the data module's lock from closing the connection to
// reopening it, so no other thread's statement falls in between, and always
// reopens the connection, also after a failure. Copies go through a
// temporary file that replaces the target only when complete. QtCore only.
//
// Throws MaintenanceError for a failed copy and DbError from the data module
// (already shown through its message sink).

#include <QString>

namespace vl::client {

class TvlDM;

class DbMaintenance {
public:
    DbMaintenance(TvlDM& dm, QString downloadsFolder);

    QString databasePath() const;
    QString backupPath() const;
    bool databaseExists() const;
    bool backupExists() const;

    // Opens the database file when it exists and no connection is open.
    void ensureConnected();

    // Replaces the database by a new empty one with the whole schema and
    // opens it; the active user's in-building choice is kept.
    void createDatabase();
    // Copies the database file over the backup.
    void backup();
    // Copies the backup over the database file.
    void restore();

private:
    // Closes the connection, runs copy, reopens the database file.
    template <typename Copy>
    void withClosedDatabase(Copy copy);

    TvlDM& m_dm;
    QString m_downloads;
};

} // namespace vl::client
