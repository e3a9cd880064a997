/*
 * Turns an SQLite file into plain text that two runs can compare line by line. Both dump functions
 * go through readFile, which opens the file and hands its caller a function that runs one query
 * and passes the statement back at each row. The row callbacks turn the columns into text with
 * valueText and add one line to the result. The statement belongs to readFile, so a callback may
 * read it only while it is being called.
 */
#include "DatabaseDump.h"

#include <sqlite3.h>

#include <QStringList>

#include <functional>
#include <memory>
#include <stdexcept>

namespace vl::test {

namespace {

QString escaped(const char16_t* units, int count)
{
    QString out;
    for (int i = 0; i < count; ++i) {
        const char16_t u = units[i];
        if (u < 0x20 || u == u'\\' || (u >= 0xD800 && u <= 0xDFFF))
            out += QStringLiteral("\\u%1").arg(unsigned(u), 4, 16, QLatin1Char('0'));
        else
            out += QChar(u);
    }
    return out;
}

// The prefix keeps equal-looking values of different storage classes apart: the integer 1 gives
// i:1, the real 1.0 gives r:1 and the text 1 gives t:'1'.
QString valueText(sqlite3_stmt* st, int column)
{
    switch (sqlite3_column_type(st, column)) {
    case SQLITE_INTEGER: return QStringLiteral("i:%1").arg(sqlite3_column_int64(st, column));
    case SQLITE_FLOAT: return QStringLiteral("r:") + QString::number(sqlite3_column_double(st, column), 'g', 17);
    case SQLITE_TEXT: {
        const auto* units = static_cast<const char16_t*>(sqlite3_column_text16(st, column));
        // The text is fetched as UTF-16 before its size is asked, so the size belongs to that
        // form. It is in bytes, two to a unit, hence the halving.
        return QStringLiteral("t:'") + escaped(units, sqlite3_column_bytes16(st, column) / 2) + QLatin1Char('\'');
    }
    case SQLITE_BLOB: {
        const QByteArray bytes(static_cast<const char*>(sqlite3_column_blob(st, column)),
                               sqlite3_column_bytes(st, column));
        return QStringLiteral("b:") + QString::fromLatin1(bytes.toHex());
    }
    default: return QStringLiteral("null");
    }
}

using EachRow = std::function<void(sqlite3_stmt*)>;

// Runs the queries on the file, opened read-only.
void readFile(const QString& file,
              const std::function<void(const std::function<void(const QString&, const EachRow&)>&)>& queries)
{
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(file.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        // SQLite usually hands out a handle even when opening fails, and it has to be closed too;
        // closing a null handle does nothing.
        sqlite3_close(db);
        throw std::runtime_error("cannot open " + file.toStdString());
    }
    const std::unique_ptr<sqlite3, int (*)(sqlite3*)> closing(db, sqlite3_close);
    queries([db](const QString& sql, const EachRow& each) {
        sqlite3_stmt* raw = nullptr;
        if (sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &raw, nullptr) != SQLITE_OK)
            throw std::runtime_error(sqlite3_errmsg(db));
        // The statement is finalized when this lambda ends, before the connection closes, because
        // sqlite3_close refuses a connection that still has open statements.
        const std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> st(raw, sqlite3_finalize);
        while (sqlite3_step(raw) == SQLITE_ROW)
            each(raw);
    });
}

} // namespace

QString dumpDatabase(const QString& file)
{
    QString out;
    readFile(file, [&](const auto& rows) {
        QStringList tables;
        rows(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name"),
             [&](sqlite3_stmt* st) { tables.append(QString::fromUtf8(sqlite3_column_text(st, 0))); });
        for (const QString& table : tables) {
            bool first = true;
            rows(QStringLiteral("SELECT * FROM %1 ORDER BY rowid").arg(table), [&](sqlite3_stmt* st) {
                const int columns = sqlite3_column_count(st);
                // The column names come with the first row. If no row arrives, the flag stays set
                // and the table gets its (empty) line instead.
                if (first) {
                    QStringList names;
                    for (int i = 0; i < columns; ++i)
                        names.append(QString::fromUtf8(sqlite3_column_name(st, i)));
                    out += QStringLiteral("table %1 (%2)\n").arg(table, names.join(QStringLiteral(", ")));
                    first = false;
                }
                QStringList values;
                for (int i = 0; i < columns; ++i)
                    values.append(valueText(st, i));
                out += values.join(QStringLiteral(" | ")) + QLatin1Char('\n');
            });
            if (first)
                out += QStringLiteral("table %1 (empty)\n").arg(table);
        }
    });
    return out;
}

QString dumpSchema(const QString& file)
{
    QString out;
    readFile(file, [&](const auto& rows) {
        // An index that SQLite made itself for a key or UNIQUE constraint has no statement, so its
        // last field reads null.
        rows(QStringLiteral("SELECT type, name, tbl_name, sql FROM sqlite_master ORDER BY type, name"),
             [&](sqlite3_stmt* st) {
                 QStringList fields;
                 for (int i = 0; i < 4; ++i)
                     fields.append(valueText(st, i));
                 out += fields.join(QStringLiteral(" | ")) + QLatin1Char('\n');
             });
    });
    return out;
}

} // namespace vl::test
