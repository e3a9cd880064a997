#pragma once

// Files the server writes from what devices send: script logs, stock counts,
// order PDFs. Names that come from a device are reduced to plain names so a
// file always lies in its folder, and no file ever replaces another.

#include <QByteArray>
#include <QString>

#include <optional>

namespace vl::server {

// name as one plain file or folder name: path separators, the characters
// Windows forbids in names (<>:"|?*) and control characters become '_', and
// so do leading dots (no hidden files). nullopt when the name is empty, "."
// or "..".
std::optional<QString> plainFileName(const QString& name);

// Writes bytes into dir (created when missing) as stem + suffix, or when
// that name is taken as stem + "_2" + suffix, "_3" and so on. With
// sameContentIsWritten, a taken name that already holds exactly these bytes
// counts as written (a resend) and no new file is made. Returns the path.
// Throws AdapterError when the folder or the file cannot be written.
QString writeNewFile(const QString& dir, const QString& stem, const QString& suffix, const QByteArray& bytes,
                     bool sameContentIsWritten = false);

} // namespace vl::server
