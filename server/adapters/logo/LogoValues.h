#pragma once

// The value forms every LOGO batch shares. LOGO keeps a time of day as one
// integer, hour × 2^24 + minute × 2^16 + second × 2^8 (TIME_, FTIME);
// amounts go into the batches with exactly three decimals; dates as
// 'dd.mm.yyyy' and record times as 'dd.mm.yyyy hh:nn:ss' under
// SET DATEFORMAT DMY; texts as N'...'. Pure, locale-independent and
// thread-safe; a value that cannot be written (NaN, an invalid date) throws
// AdapterError.

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QTime>

namespace vl::server {

class LogoValues {
public:
    static qint32 time(const QTime& t);
    // 12.5 -> "12.500".
    static QString amount(double value);
    static QString date(const QDateTime& t);
    static QString dateTime(const QDateTime& t);
    static QString text(const QString& value);

    // The batch lines that set @Saat, @Dakika, @Saniye and @Time from
    // @KayitTarihi.
    static QStringList timeLines();
    // The same time worked out from a row's creation columns, for comparing
    // with @Time: (CAPIBLOCK_CREATEDHOUR * 256 * 256 * 256) + ...
    static QString creationTime(const QString& alias);

    // The sale or purchase price of the LOGO price row `price` (an alias of
    // PRCLIST) without VAT, rounded to two decimals: a price stored with VAT
    // included (INCVAT 1) is divided by 1 + the stock card's VAT rate `vat`.
    static QString netPrice(const QString& price, const QString& vat);

    // "Set " variable " = " the next key of table: one above its largest
    // LOGICALREF, read under UPDLOCK and HOLDLOCK so that no other writer
    // can take the same key before the batch's transaction ends.
    static QString keyLine(const QString& table, const QString& variable = QStringLiteral("@LR"));
    // The key a LOGO GO 2 batch gave the row just inserted (its LOGICALREF
    // variable), otherwise the identity the insert made.
    static QString insertedKey(bool logoGO2, const QString& variable = QStringLiteral("@LR"));
    // The number in `expression` as text, padded with zeros to `width`
    // digits; a longer number is written whole.
    static QString padded(const QString& expression, int width);
};

} // namespace vl::server
