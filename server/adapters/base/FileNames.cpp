/*
 * Makes names that are safe to use as one path part, and stores bytes under a name that is still
 * free. The three functions do not call each other: writeNewFile uses stem and suffix exactly as
 * given, so cleaning with plainFileName and shortening with cutToBytes come before it.
 */
#include "adapters/base/FileNames.h"

#include "store/ServerFileError.h"

#include <QDir>
#include <QFile>
#include <QTextBoundaryFinder>

namespace vl::server {

namespace {

// Far more than one folder ever needs for one name in one second;
// kNewFileNumberRoom holds "_" and its digits.
constexpr int kMaxNameTries = 100000;

bool forbidden(QChar c)
{
    static const QString set = QStringLiteral("/\\<>:\"|?*");
    return c.unicode() < 0x20 || c.unicode() == 0x7F || set.contains(c) || c.category() == QChar::Other_Control;
}

} // namespace

QString cutToBytes(const QString& name, qsizetype maxBytes)
{
    QTextBoundaryFinder letters(QTextBoundaryFinder::Grapheme, name);
    qsizetype kept = 0;
    qsizetype bytes = 0;
    for (qsizetype at = letters.toNextBoundary(); at > 0; at = letters.toNextBoundary()) {
        // Each letter is measured alone and added up. With maxBytes 4, "aé€" counts 1, then 3,
        // then 6, so kept stays at 2 and "aé" is returned.
        bytes += QStringView(name).sliced(kept, at - kept).toUtf8().size();
        if (bytes > maxBytes)
            break;
        kept = at;
    }
    return name.first(kept);
}

std::optional<QString> plainFileName(const QString& name)
{
    QString out;
    out.reserve(name.size());
    for (const QChar c : name)
        out += forbidden(c) ? QLatin1Char('_') : c;
    // Tested before leading dots are replaced, since ".." would otherwise turn into "__" and pass.
    if (out.isEmpty() || out == QLatin1String(".") || out == QLatin1String(".."))
        return std::nullopt;
    // A leading dot would hide the file from the administrator's listings.
    for (qsizetype i = 0; i < out.size() && out.at(i) == QLatin1Char('.'); ++i)
        out[i] = QLatin1Char('_');
    return out;
}

QString writeNewFile(const QString& dir, const QString& stem, const QString& suffix, const QByteArray& bytes,
                     bool sameContentIsWritten)
{
    if (!QDir().mkpath(dir))
        throw ServerFileError(QStringLiteral("cannot create the folder %1").arg(dir),
                              QStringLiteral("cannot create the folder for the file %1%2").arg(stem, suffix));
    for (int k = 1; k <= kMaxNameTries; ++k) {
        const QString name = k == 1 ? stem + suffix : QStringLiteral("%1_%2%3").arg(stem).arg(k).arg(suffix);
        const QString path = QDir(dir).filePath(name);
        QFile f(path);
        // NewOnly makes the creation itself the test for a free name, so two writers cannot both
        // take it.
        if (f.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
            // flush brings out errors still hidden by Qt's buffer, such as a full disk, while the
            // partial file can still be removed.
            if (f.write(bytes) != bytes.size() || !f.flush()) {
                const QString why = f.errorString();
                f.close();
                f.remove();
                throw ServerFileError(QStringLiteral("cannot write %1: %2").arg(path, why),
                                      QStringLiteral("cannot write the file %1: %2").arg(name, why));
            }
            f.close();
            return path;
        }
        // Opening failed although nothing has this name, so the cause is not a taken name and a
        // higher number would not help.
        if (!f.exists())
            throw ServerFileError(QStringLiteral("cannot create %1: %2").arg(path, f.errorString()),
                                  QStringLiteral("cannot create the file %1: %2").arg(name, f.errorString()));
        // A file that differs or cannot be read counts as taken, and the search goes on with the
        // next number.
        if (sameContentIsWritten && f.open(QIODevice::ReadOnly) && f.readAll() == bytes)
            return path;
    }
    throw ServerFileError(QStringLiteral("no free file name for %1%2 in %3").arg(stem, suffix, dir),
                          QStringLiteral("no free file name for %1%2").arg(stem, suffix));
}

} // namespace vl::server
