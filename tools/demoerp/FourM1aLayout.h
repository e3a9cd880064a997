#pragma once

// The 4M1A back-office database layout (tables, generators, selectable
// procedures and the rows every 4M1A database holds), as the script kept
// beside the 4M1A adapter. The script is built into the program.

#include <QSqlDatabase>
#include <QString>
#include <QStringList>

namespace vl::tools {

class FourM1aLayout {
public:
    // The script as written, in isql's form.
    static QString script();
    // Its statements, ready to run one by one.
    static QStringList statements();
    // Runs the layout on an open, empty database that has no transaction
    // open; each statement is committed on its own (Firebird cannot use a
    // table in the transaction that created it). Throws std::runtime_error
    // naming the failing statement.
    static void apply(QSqlDatabase& db);
    // A new database file (embedded engine, UTF8) holding the layout. Throws
    // std::runtime_error when the file exists or the engine refuses; a file
    // this call made is removed again when the layout fails.
    static void createDatabase(const QString& path);
};

} // namespace vl::tools
