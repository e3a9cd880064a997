/*
 * Writes each message to the Qt log as one warning, with noquote so that QDebug adds no quotes or
 * escapes.
 */
#include "client/core/messages/LogMessageSink.h"

#include <QDebug>

namespace vl::client {

void LogMessageSink::showMessage(const QString& text)
{
    qWarning().noquote() << text;
}

void LogMessageSink::showMessageBox(const QString& title, const QString& text)
{
    qWarning().noquote() << title << ':' << text;
}

} // namespace vl::client
