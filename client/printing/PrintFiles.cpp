/*
 * Turns lines into bytes and writes them through a QSaveFile, whose temporary file replaces the
 * target only at commit, so a failed write leaves an earlier file as it was.
 */
#include "client/printing/PrintFiles.h"

#include "client/core/messages/MessageSink.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

namespace vl::client {

QByteArray linesFileText(const QStringList& lines)
{
    QByteArray bytes;
    for (const QString& line : lines)
        bytes += line.toUtf8() + "\r\n";
    return bytes;
}

bool writePrintFile(const QString& path, const QByteArray& bytes, MessageSink& messages)
{
    // QSaveFile does not create missing folders.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) < 0 || !file.commit()) {
        messages.showMessageBox(QStringLiteral("Hata"), path + QStringLiteral("\r") + file.errorString());
        return false;
    }
    return true;
}

} // namespace vl::client
