/*
 * Registers a QIBASE connection under a UUID-based name and takes that name out of Qt's registry
 * again, whether opening fails or the object is destroyed.
 */
#include "demoerp/FirebirdConnection.h"

#include <QSqlError>
#include <QUuid>

#include <stdexcept>

namespace vl::tools {

FirebirdConnection::FirebirdConnection(const QString& path)
    : m_name(QStringLiteral("vl-fb-") + QUuid::createUuid().toString(QUuid::WithoutBraces))
{
    m_db = QSqlDatabase::addDatabase(QStringLiteral("QIBASE"), m_name);
    m_db.setDatabaseName(path);
    m_db.setUserName(QStringLiteral("SYSDBA"));
    m_db.setConnectOptions(QStringLiteral("ISC_DPB_LC_CTYPE=UTF8"));
    if (!m_db.open()) {
        const QString error = m_db.lastError().text();
        // Qt warns that a connection is still in use when removeDatabase runs while a handle
        // refers to it, so the member is emptied first.
        m_db = QSqlDatabase();
        QSqlDatabase::removeDatabase(m_name);
        throw std::runtime_error(("cannot open Firebird database " + path + ": " + error).toStdString());
    }
}

FirebirdConnection::~FirebirdConnection()
{
    m_db.close();
    m_db = QSqlDatabase();
    QSqlDatabase::removeDatabase(m_name);
}

} // namespace vl::tools
