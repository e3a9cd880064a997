/*
 * Runs SQL on the ERP database through one named Qt connection that open() registers and close()
 * removes. query and queryWithKeys both end in run, which reads a whole result at once; openCursor
 * instead hands the executed query to a QtErpCursor to be read in parts. The transaction flag ties
 * the rest together: it keeps openCursor from opening a cursor and tells close() whether to roll
 * back.
 */
#include "adapters/base/QtErpConnection.h"

#include "adapters/base/DatabaseError.h"
#include "adapters/base/QtErpCursor.h"

#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QUuid>

namespace vl::server {

namespace {

// Seconds to wait for the ERP server to accept a login.
constexpr int kLoginTimeoutSeconds = 30;

// Inside braces only '}' needs escaping, by doubling: "a}b;c" becomes "{a}}b;c}" and its ';'
// separates nothing.
QString braced(const QString& value)
{
    QString v = value;
    v.replace(QLatin1Char('}'), QStringLiteral("}}"));
    return QLatin1Char('{') + v + QLatin1Char('}');
}

} // namespace

// Falls back to Qt's combined text when the database gave none, for example when the driver itself
// failed.
QString QtErpConnection::messageOf(const QSqlError& e)
{
    const QString db = e.databaseText().trimmed();
    return db.isEmpty() ? e.text().trimmed() : db;
}

QtErpConnection::QtErpConnection(ErpDialect dialect, ErpLogin login)
    : m_dialect(dialect)
    , m_login(std::move(login))
    , m_name(QStringLiteral("erp-") + QUuid::createUuid().toString(QUuid::WithoutBraces))
{
}

QtErpConnection::~QtErpConnection()
{
    close();
}

QString QtErpConnection::odbcConnectionString(const ErpLogin& login)
{
    QString host = login.server;
    QString port;
    // Splits at the last comma followed by one to five digits: "db1, 1433" gives host "db1" and
    // port "1433". "host\instance" does not match and goes whole into SERVER.
    static const QRegularExpression hostPort(QStringLiteral("^(.*),\\s*([0-9]{1,5})$"));
    const QRegularExpressionMatch m = hostPort.match(host);
    if (m.hasMatch()) {
        host = m.captured(1).trimmed();
        port = m.captured(2);
    }
    QString s = QStringLiteral("DRIVER={FreeTDS};SERVER=") + braced(host);
    if (!port.isEmpty())
        s += QStringLiteral(";PORT=") + port;
    s += QStringLiteral(";DATABASE=") + braced(login.database) + QStringLiteral(";UID=") + braced(login.user)
        + QStringLiteral(";PWD=") + braced(login.password) + QStringLiteral(";TDS_Version=7.4;ClientCharset=UTF-8");
    return s;
}

QSqlDatabase QtErpConnection::database() const
{
    // false keeps this look-up from opening a closed connection, which isOpen() relies on to
    // report the true state.
    return QSqlDatabase::database(m_name, false);
}

void QtErpConnection::open()
{
    if (isOpen())
        return;
    {
        QSqlDatabase db;
        if (m_dialect == ErpDialect::SqlServer) {
            db = QSqlDatabase::addDatabase(QStringLiteral("QODBC"), m_name);
            db.setDatabaseName(odbcConnectionString(m_login));
            db.setConnectOptions(QStringLiteral("SQL_ATTR_LOGIN_TIMEOUT=%1").arg(kLoginTimeoutSeconds));
        } else {
            db = QSqlDatabase::addDatabase(QStringLiteral("QIBASE"), m_name);
            db.setHostName(m_login.server);
            db.setDatabaseName(m_login.database);
            db.setUserName(m_login.user);
            db.setPassword(m_login.password);
            db.setConnectOptions(QStringLiteral("ISC_DPB_LC_CTYPE=UTF8"));
        }
        if (!db.isValid()) {
            // The handle must be let go before removeDatabase, which otherwise finds the
            // connection still in use. Removing the name lets a later open() start afresh.
            db = QSqlDatabase();
            QSqlDatabase::removeDatabase(m_name);
            throw AdapterError(QStringLiteral("the Qt SQL driver for the ERP database is not installed"));
        }
        if (!db.open()) {
            // The message is copied while the handle still exists; the next line gives up the
            // connection it comes from.
            const QString message = messageOf(db.lastError());
            db = QSqlDatabase();
            QSqlDatabase::removeDatabase(m_name);
            throw DatabaseError(
                QStringLiteral("cannot connect to the ERP database %1: %2").arg(m_login.database, message));
        }
    }
    // FreeTDS cuts text and image values at 64 KB unless the session asks
    // for more: stock pictures are often larger.
    if (m_dialect == ErpDialect::SqlServer)
        query(QStringLiteral("SET NOCOUNT ON SET TEXTSIZE 2147483647"));
}

void QtErpConnection::close()
{
    if (!QSqlDatabase::contains(m_name))
        return;
    {
        // The inner block ends this handle's life before removeDatabase runs below.
        QSqlDatabase db = database();
        // Work that was not committed is undone explicitly before the connection closes.
        if (m_inTransaction)
            db.rollback();
        db.close();
    }
    m_inTransaction = false;
    // The remembered columns describe what this connection saw; after a new open() they are read
    // again.
    m_columnsOfShape.clear();
    QSqlDatabase::removeDatabase(m_name);
}

bool QtErpConnection::isOpen() const
{
    return QSqlDatabase::contains(m_name) && database().isOpen();
}

QueryRows QtErpConnection::query(const QString& sql)
{
    return run(sql, QString());
}

QueryRows QtErpConnection::queryWithKeys(const QString& sql, const QList<qint64>& keys)
{
    // The text with its markers serves as the shape, so runs that differ only in their keys share
    // one column description.
    return run(withKeys(sql, keys), sql);
}

QueryRows QtErpConnection::run(const QString& sql, const QString& shape)
{
    if (!isOpen())
        throw AdapterError(QStringLiteral("the ERP database is not connected"));
    QSqlQuery q(database());
    q.setForwardOnly(true);
    if (!q.exec(sql))
        throw DatabaseError(messageOf(q.lastError()));
    QueryRows rows;
    bool haveRows = false;
    for (;;) {
        // Only the first result that has rows is returned. In a batch of an UPDATE and two
        // SELECTs, the first SELECT fills rows and the second is stepped over unread.
        if (!haveRows && q.isSelect()) {
            haveRows = true;
            QtErpCursor::readRows(q, describe(q, shape), -1, rows);
        }
        if (q.lastError().isValid())
            throw DatabaseError(messageOf(q.lastError()));
        // Only a SQL Server batch has further results; their errors count.
        if (m_dialect != ErpDialect::SqlServer || !q.nextResult())
            break;
    }
    // nextResult() answers false both at the end and on failure, so the error is asked for once
    // more after the loop.
    if (q.lastError().isValid())
        throw DatabaseError(messageOf(q.lastError()));
    return rows;
}

std::unique_ptr<ErpCursor> QtErpConnection::openCursor(const QString& sql, const QList<qint64>& keys)
{
    // A null answer is not an error: PageCursors::page passes it on as nullopt, and its caller
    // runs the limited query.
    if (m_dialect == ErpDialect::SqlServer || m_inTransaction)
        return nullptr;
    if (!isOpen())
        throw AdapterError(QStringLiteral("the ERP database is not connected"));
    QSqlQuery q(database());
    q.setForwardOnly(true);
    if (!q.exec(withKeys(sql, keys)))
        throw DatabaseError(messageOf(q.lastError()));
    if (!q.isSelect())
        throw AdapterError(QStringLiteral("a cursor is opened on a SELECT only"));
    // The cursor now owns the open query, so it has to be destroyed before close() removes the
    // connection.
    return std::make_unique<QtErpCursor>(std::move(q));
}

QSqlRecord QtErpConnection::describe(const QSqlQuery& q, const QString& shape)
{
    // The columns are described once per result, and once per shape for the
    // statements run again with other keys: QIBASE reads the catalogue for
    // every decimal column each time record() is asked, which made a page of
    // rows take seconds, and still cost a page of customers a third of its
    // query time.
    if (shape.isEmpty())
        return q.record();
    const auto known = m_columnsOfShape.constFind(shape);
    if (known != m_columnsOfShape.cend())
        return *known;
    // When a 33rd shape arrives the whole store is emptied, which bounds its size; a dropped shape
    // is simply described again on its next run.
    if (m_columnsOfShape.size() >= kShapesKept)
        m_columnsOfShape.clear();
    return *m_columnsOfShape.insert(shape, q.record());
}

void QtErpConnection::beginTransaction()
{
    if (!isOpen())
        throw AdapterError(QStringLiteral("the ERP database is not connected"));
    QSqlDatabase db = database();
    if (!db.transaction())
        throw DatabaseError(QStringLiteral("cannot start a transaction: ") + messageOf(db.lastError()));
    // Set only once the driver has started the transaction, so a failed start leaves the flag
    // false.
    m_inTransaction = true;
}

void QtErpConnection::commit()
{
    QSqlDatabase db = database();
    // Cleared before the outcome is known: after a failed commit inTransaction() is false as well.
    // rollback does the same.
    m_inTransaction = false;
    if (!db.commit())
        throw DatabaseError(QStringLiteral("cannot commit: ") + messageOf(db.lastError()));
}

void QtErpConnection::rollback()
{
    QSqlDatabase db = database();
    m_inTransaction = false;
    if (!db.rollback())
        throw DatabaseError(QStringLiteral("cannot roll back: ") + messageOf(db.lastError()));
}

} // namespace vl::server
