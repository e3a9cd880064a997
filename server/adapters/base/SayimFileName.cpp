/*
 * Measures in UTF-8 bytes how much of a count's name fits beside the minute and the room for a
 * number, and shortens the name only when it does not fit.
 */
#include "adapters/base/SayimFileName.h"

#include "adapters/base/FileNames.h"
#include "records/WireError.h"

#include <QCryptographicHash>

namespace vl::server {

namespace {

// Hex digits of the whole name's digest that mark a cut name.
constexpr qsizetype kSayimDigestDigits = 8;

} // namespace

SayimFileName sayimFileName(const QString& Adi, const QDateTime& received)
{
    const std::optional<QString> name = plainFileName(Adi);
    if (!name)
        throw records::WireError(
            QStringLiteral("the stock count name \"%1\" cannot name a file; give the count another name").arg(Adi));
    const QString minute = QLatin1Char('_') + received.toString(QStringLiteral("dd_MM_yyyy_HH_mm"));
    const qsizetype room = kMostFileNameBytes - kNewFileNumberRoom - minute.toUtf8().size();
    if (name->toUtf8().size() <= room)
        return {*name + minute, false};
    const QString digest = QString::fromLatin1(
        QCryptographicHash::hash(Adi.toUtf8(), QCryptographicHash::Sha256).toHex().left(kSayimDigestDigits));
    // The kept part gives up 13 more bytes: 4 for the suffix of the file with the whole name, 1
    // for "~" and 8 for the digest digits.
    const qsizetype partRoom = room - kSayimFullNameSuffix.size() - 1 - kSayimDigestDigits;
    return {cutToBytes(*name, partRoom) + QLatin1Char('~') + digest + minute, true};
}

} // namespace vl::server
