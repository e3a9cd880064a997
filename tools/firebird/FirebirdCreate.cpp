/*
 * Creates a database by running a CREATE DATABASE statement through Firebird's C API, then
 * detaches so that others can open the file.
 */
#include "firebird/FirebirdCreate.h"

#include <ibase.h>

#include <stdexcept>
#include <string>

namespace vl::tools {

namespace {

std::string statusText(const ISC_STATUS* status)
{
    std::string text;
    char buffer[512];
    const ISC_STATUS* p = status;
    // Each call writes one message and moves p to the next; it returns 0 at the end.
    while (fb_interpret(buffer, sizeof buffer, &p)) {
        if (!text.empty())
            text += "; ";
        text += buffer;
    }
    return text;
}

} // namespace

void createFirebirdDatabase(const QString& path, const QString& user)
{
    QString p = path;
    // Doubled quotes keep the SQL literal whole: a folder named o'neil becomes o''neil.
    p.replace(QLatin1Char('\''), QLatin1String("''"));
    QString u = user;
    u.replace(QLatin1Char('\''), QLatin1String("''"));
    const QByteArray sql =
        QStringLiteral("CREATE DATABASE '%1' USER '%2' PAGE_SIZE 8192 DEFAULT CHARACTER SET UTF8").arg(p, u).toUtf8();
    ISC_STATUS_ARRAY status{};
    isc_db_handle db = 0;
    isc_tr_handle tr = 0;
    // Both handles start at 0 because nothing is attached yet; success leaves db attached to the
    // new file.
    if (isc_dsql_execute_immediate(status, &db, &tr, 0, sql.constData(), 3, nullptr))
        throw std::runtime_error("cannot create Firebird database " + path.toStdString() + ": " + statusText(status));
    isc_detach_database(status, &db);
}

} // namespace vl::tools
