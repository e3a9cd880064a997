/*
 * Runs list queries on the adapter's thread and hands the result back through a callback. Each
 * public call supplies only a function that asks the adapter for its SQL text; the shared fetch
 * posts the job, runs that text and turns rows or an exception into one ErpList.
 */
#include "admin/AdminErp.h"

#include "adapters/base/NotSupportedError.h"
#include "core/Error.h"
#include "remote/AdapterHost.h"

#include <QObject>
#include <QStringList>

#include <memory>

namespace vl::server {

AdminErp::AdminErp(AdapterHost* host)
    : m_host(host)
{
}

// An empty list gives an empty text.
QString AdminErp::keyList(const QList<qint32>& keys)
{
    QStringList parts;
    parts.reserve(keys.size());
    for (qint32 k : keys)
        parts.append(QString::number(k));
    return parts.join(QLatin1Char(','));
}

void AdminErp::salespeople(QObject* context, Done done)
{
    fetch([](TvlUniversalDataMod& a) { return a.SelectPersonelSQL(); }, context, std::move(done));
}

void AdminErp::customers(const QList<qint32>& leaveOut, QObject* context, Done done)
{
    // Turned into text now and captured by value, because the SQL is built later on another
    // thread, when the caller's list may be gone.
    const QString keys = keyList(leaveOut);
    fetch([keys](TvlUniversalDataMod& a) { return a.SelectCariSQL(keys, true); }, context, std::move(done));
}

void AdminErp::readCustomers(const QList<qint32>& keys, QObject* context, Done done)
{
    const QString list = keyList(keys);
    fetch([list](TvlUniversalDataMod& a) { return a.ReadCariSQL(list); }, context, std::move(done));
}

void AdminErp::stockCards(QObject* context, Done done)
{
    fetch([](TvlUniversalDataMod& a) { return a.SelectStokSQL(-1); }, context, std::move(done));
}

void AdminErp::fetch(std::function<QString(TvlUniversalDataMod&)> sql, QObject* context, Done done)
{
    // Even without a host the answer is queued, so the callback does not run before this call
    // returns and callers see the same order as with a real read.
    if (!m_host) {
        QMetaObject::invokeMethod(
            context,
            [done] {
                done({{}, QStringLiteral("ERP bağlantısı tanımlı değil; ERP listesi alınamıyor."), false});
            },
            Qt::QueuedConnection);
        return;
    }
    // Filled on the adapter thread, read on the window's thread after the job.
    auto rows = std::make_shared<QueryRows>();
    m_host->post([sql = std::move(sql), rows](TvlUniversalDataMod& adapter) { *rows = adapter.openQ(sql(adapter)); },
                 context,
                 [rows, done](std::exception_ptr error) {
                     if (!error) {
                         // The job has finished by now, so the rows can be moved out instead of
                         // copied.
                         done({std::move(*rows), {}, false});
                         return;
                     }
                     // The first matching handler wins, so the specific types stand before
                     // std::exception. Only a list the ERP lacks leaves failed false.
                     try {
                         std::rethrow_exception(error);
                     } catch (const NotSupportedError& e) {
                         done({{}, QStringLiteral("ERP listesi alınamıyor: %1").arg(e.message()), false});
                     } catch (const AdapterError& e) {
                         done({{}, QStringLiteral("ERP listesi okunamadı: %1").arg(e.message()), true});
                     } catch (const std::exception& e) {
                         done({{}, QStringLiteral("ERP listesi okunamadı: %1").arg(vl::messageOf(e)), true});
                     }
                 });
}

} // namespace vl::server
