/*
 * Splits a scanned code into item code and weight when it begins with one of the flag codes, and
 * hands any other code back whole with the caller's quantity. The flag list is passed in, so
 * parsing itself does not touch the database.
 */
#include "client/documents/ScaleBarcode.h"

#include "client/core/db/Query.h"
#include "client/core/db/TvlDM.h"
#include "client/core/texts/ConvertError.h"
#include "client/core/texts/NumberTexts.h"

namespace vl::client {

namespace {

constexpr int kItemCodeLength = 5;
constexpr int kWeightLength = 5;

bool allDigits(const QString& text)
{
    for (const QChar c : text) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    }
    return true;
}

} // namespace

QString scaleFlagOf(const QString& code, const QStringList& flagCodes)
{
    // An empty flag is skipped because every code starts with it, which would turn plain barcodes
    // into scale barcodes.
    for (const QString& flag : flagCodes) {
        if (!flag.isEmpty() && code.startsWith(flag))
            return flag;
    }
    return {};
}

ScaleBarcode ParseScaleBarcode(const QString& code, const QStringList& flagCodes, double quantity)
{
    const QString flag = scaleFlagOf(code, flagCodes);
    if (flag.isEmpty())
        return {code, quantity, false};
    const QString item = code.mid(flag.size(), kItemCodeLength);
    const QString weight = code.mid(flag.size() + kItemCodeLength, kWeightLength);
    // The size test is needed because mid() gives a short or empty text near the end of the code,
    // and allDigits accepts an empty one.
    if (weight.size() != kWeightLength || !allDigits(weight))
        throw ConvertError(QStringLiteral("\"%1\" geçerli bir sayı değil").arg(weight));
    return {item, StrToFloatDot(weight.left(2) + QLatin1Char('.') + weight.mid(2)), true};
}

QStringList readScaleFlags(TvlDM& dm)
{
    Query q;
    dm.openQ(QStringLiteral("Select KOD from TBLBAYRAKKODLARI ORDER BY ID"), &q);
    QStringList flags;
    for (; !q.eof(); q.next())
        flags.append(q.asString(QStringLiteral("KOD")));
    return flags;
}

} // namespace vl::client
