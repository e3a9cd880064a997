#pragma once

// The text files printing leaves beside the printer: the saved page
// (VELMORA.TXT in the Downloads folder) and the list lines ("Yazici.Txt" in
// the program's folder). Files are written whole or not at all, as UTF-8.

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace vl::client {

class MessageSink;

// Every line followed by CR LF.
QByteArray linesFileText(const QStringList& lines);

// Writes bytes to path, creating its folder. A failure is shown as "Hata"
// with the file's name and the reason, and gives false.
bool writePrintFile(const QString& path, const QByteArray& bytes, MessageSink& messages);

} // namespace vl::client
