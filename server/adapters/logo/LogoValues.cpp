/*
 * Turns C++ values into the text a LOGO batch is made of, and builds the T-SQL expressions for
 * times, prices and keys. Nothing is run or stored here; a caller puts the results into its own
 * batch. timeLines and creationTime spell out in SQL the packing that time does in C++, so the
 * three must change together.
 */
#include "logo/LogoValues.h"

#include "adapters/base/SqlText.h"

namespace vl::server {

qint32 LogoValues::time(const QTime& t)
{
    // The lowest byte stays 0 and milliseconds are dropped: 14:30:15 gives 234881024 + 1966080 +
    // 3840 = 236850944.
    return (t.hour() << 24) + (t.minute() << 16) + (t.second() << 8);
}

QString LogoValues::amount(double value)
{
    return fixedSql(value, 3);
}

QString LogoValues::date(const QDateTime& t)
{
    return dateTimeLiteral(ErpDialect::SqlServer, t, TimePrecision::Date);
}

QString LogoValues::dateTime(const QDateTime& t)
{
    return dateTimeLiteral(ErpDialect::SqlServer, t, TimePrecision::Second);
}

QString LogoValues::text(const QString& value)
{
    return tsqlText(value);
}

QStringList LogoValues::timeLines()
{
    return {QStringLiteral("Set @Saat = convert(int, DatePart(hour, @KayitTarihi))"),
            QStringLiteral("Set @Dakika = convert(int, DatePart(minute, @KayitTarihi))"),
            QStringLiteral("Set @Saniye = convert(int, DatePart(second, @KayitTarihi))"),
            QStringLiteral("Set @Time = (@Saat * 256 * 256 * 256) + (@Dakika * 256 * 256) + (@Saniye * 256)")};
}

QString LogoValues::creationTime(const QString& alias)
{
    const QString a = alias.isEmpty() ? QString() : alias + QLatin1Char('.');
    return QStringLiteral("(%1CAPIBLOCK_CREATEDHOUR * 256 * 256 * 256 + %1CAPIBLOCK_CREATEDMIN * 256 * 256"
                          " + %1CAPIBLOCK_CREATEDSEC * 256)")
        .arg(a);
}

QString LogoValues::netPrice(const QString& price, const QString& vat)
{
    // The 100.0 keeps the division out of integer arithmetic: 118 with VAT 18 gives 118 / 1.18 =
    // 100.00.
    return QStringLiteral("CASE WHEN %1.INCVAT = 1 THEN ROUND(ISNULL(%1.PRICE, 0) / ((100.0 + ISNULL(%2, 1)) / 100.0),"
                          " 2) ELSE ROUND(ISNULL(%1.PRICE, 0), 2) END")
        .arg(price, vat);
}

QString LogoValues::keyLine(const QString& table, const QString& variable)
{
    // MAX over an empty table is NULL, so the first key there is 1.
    return QStringLiteral("Set %1 = ISNULL((SELECT MAX(LOGICALREF) FROM %2 WITH (UPDLOCK, HOLDLOCK)), 0) + 1")
        .arg(variable, table);
}

QString LogoValues::insertedKey(bool logoGO2, const QString& variable)
{
    // SCOPE_IDENTITY, not @@IDENTITY: LOGO's tables may carry triggers that insert rows of their own.
    return logoGO2 ? variable : QStringLiteral("SCOPE_IDENTITY()");
}

QString LogoValues::padded(const QString& expression, int width)
{
    const QString text = QStringLiteral("Convert(VarChar(20), %1)").arg(expression);
    // REPLICATE with a negative count is NULL and would make the whole text NULL, hence the CASE.
    // Width 6 turns 1234 into 001234.
    return QStringLiteral("REPLICATE('0', CASE WHEN LEN(%1) < %2 THEN %2 - LEN(%1) ELSE 0 END) + %1")
        .arg(text)
        .arg(width);
}

} // namespace vl::server
