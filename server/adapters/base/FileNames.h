#pragma once

// Files the server writes from what devices send: script logs, stock counts,
// order PDFs. Names that come from a device are reduced to plain names so a
// file always lies in its folder, and no file ever replaces another.

#include <QByteArray>
#include <QString>

#include <optional>

namespace vl::server {

// The most bytes one file or folder name may take on the file systems the
// server writes to, counted in UTF-8 as the names are stored.
inline constexpr qsizetype kMostFileNameBytes = 255;
// What writeNewFile may add to a stem to keep it from replacing another
// file ("_100000").
inline constexpr qsizetype kNewFileNumberRoom = 7;

// name cut at a character boundary (never inside a letter with its accents
// or a surrogate pair) so that its UTF-8 form takes at most maxBytes.
QString cutToBytes(const QString& name, qsizetype maxBytes);

// name as one plain file or folder name: path separators, the characters
// Windows forbids in names (<>:"|?*) and control characters become '_', and
// so do leading dots (no hidden files). nullopt when the name is empty, "."
// or "..".
std::optional<QString> plainFileName(const QString& name);

// Writes bytes into dir (created when missing) as stem + suffix, or when
// that name is taken as stem + "_2" + suffix, "_3" and so on. With
// sameContentIsWritten, a taken name that already holds exactly these bytes
// counts as written (a resend) and no new file is made. stem + suffix must
// leave kNewFileNumberRoom bytes of kMostFileNameBytes. Returns the path.
// Throws ServerFileError when the folder or the file cannot be written.
QString writeNewFile(const QString& dir, const QString& stem, const QString& suffix, const QByteArray& bytes,
                     bool sameContentIsWritten = false);

} // namespace vl::server
