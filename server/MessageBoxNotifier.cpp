/*
 * Logs each message in the calling thread, then has show() open a box in the thread this object
 * lives in.
 */
#include "MessageBoxNotifier.h"

#include "core/ServerLog.h"

#include <QMessageBox>

namespace vl::server {

MessageBoxNotifier::MessageBoxNotifier(ServerLog& log, QObject* parent)
    : QObject(parent)
    , m_log(log)
{
}

void MessageBoxNotifier::information(const QString& text)
{
    m_log.add(text);
    show(false, text);
}

void MessageBoxNotifier::error(const QString& text)
{
    m_log.error(text);
    show(true, text);
}

void MessageBoxNotifier::show(bool isError, const QString& text)
{
    // The lambda holds its own copy of text, since a queued call may run after the caller has
    // returned.
    QMetaObject::invokeMethod(this, [isError, text] {
        auto* box = new QMessageBox(isError ? QMessageBox::Critical : QMessageBox::Information,
                                    QStringLiteral("VELMORA Server"), text, QMessageBox::Ok);
        box->setAttribute(Qt::WA_DeleteOnClose);
        box->open();
    });
}

} // namespace vl::server
