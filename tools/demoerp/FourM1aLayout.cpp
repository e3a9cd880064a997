/*
 * Turns the built-in layout script into a filled database: the resource is read, split into
 * statements and run in order on a fresh file. The create step makes the file first and then
 * connects to it, because the driver can only open an existing one.
 */
#include "demoerp/FourM1aLayout.h"

#include "demoerp/FirebirdConnection.h"
#include "demoerp/FirebirdSql.h"
#include "demoerp/SqlScript.h"
#include "firebird/FirebirdCreate.h"

#include <QFile>
#include <QFileInfo>

#include <stdexcept>

namespace vl::tools {

QString FourM1aLayout::script()
{
    QFile file(QStringLiteral(":/vl/fourm1a/4m1a-layout.sql"));
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("the 4M1A layout script is not built into this program");
    return QString::fromUtf8(file.readAll());
}

QStringList FourM1aLayout::statements()
{
    return SqlScript::split(script());
}

void FourM1aLayout::apply(QSqlDatabase& db)
{
    for (const QString& statement : statements()) {
        // isql needs the closing COMMIT; here every statement already commits.
        if (statement.compare(QLatin1String("COMMIT"), Qt::CaseInsensitive) == 0)
            continue;
        execSql(db, statement);
    }
}

void FourM1aLayout::createDatabase(const QString& path)
{
    if (QFileInfo::exists(path))
        throw std::runtime_error("refusing to overwrite " + path.toStdString());
    // Outside the try on purpose: the removal below then only concerns a file that this call has
    // created.
    createFirebirdDatabase(path);
    try {
        FirebirdConnection connection(path);
        apply(connection.db());
    } catch (...) {
        // Unwinding has already destroyed the connection here, so the file is closed before it is
        // removed.
        QFile::remove(path);
        throw;
    }
}

} // namespace vl::tools
