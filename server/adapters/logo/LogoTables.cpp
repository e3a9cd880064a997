/*
 * Turns a firm and a period number into the table names and name prefixes of one LOGO
 * installation. firmaText() and donemText() bring a raw number to its fixed width, the constructor
 * refuses another width, and the name methods then join the parts without checking them again.
 */
#include "logo/LogoTables.h"

#include "adapters/base/SqlText.h"
#include "store/AdapterError.h"

#include <QRegularExpression>

namespace vl::server {

namespace {

// Compares with '0' to '9' rather than using QChar::isDigit(), which would also accept the digits
// of other scripts.
bool digits(const QString& text, int count)
{
    if (text.size() != count)
        return false;
    for (const QChar c : text) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    }
    return true;
}

// The number as `width` digits; refuses what does not fit instead of
// keeping its first digits.
QString fitted(const QVariant& number, int width, const QString& what, const QString& source)
{
    if (number.isNull())
        return QString(width, QLatin1Char('0'));
    // Nine digits at most, so toLongLong() below cannot overflow; a sign, a decimal point or a
    // letter is refused.
    static const QRegularExpression whole(QStringLiteral("^[0-9]{1,9}$"));
    const QString text = number.toString().trimmed();
    if (text.isEmpty())
        return QString(width, QLatin1Char('0'));
    if (!whole.match(text).hasMatch())
        throw AdapterError(QStringLiteral("%1 gives the LOGO %2 number '%3', which is no whole number")
                               .arg(source, what, text.left(32)));
    const qint64 value = text.toLongLong();
    // Going through the number drops surplus zeros: with width 3, "0012" becomes 12 and then
    // "012". rightJustified() does not cut here, so 1234 keeps its four characters and is refused
    // below.
    const QString padded = QString::number(value).rightJustified(width, QLatin1Char('0'));
    if (padded.size() > width)
        throw AdapterError(QStringLiteral("%1 gives the LOGO %2 number %3, which has more than %4 digits;"
                                          " its tables cannot be named")
                               .arg(source, what)
                               .arg(value)
                               .arg(width));
    return padded;
}

} // namespace

LogoTables::LogoTables(const QString& firma, const QString& donem, bool logoGO2)
    : m_firma(firma)
    , m_donem(donem)
    , m_logoGO2(logoGO2)
{
    if (!digits(firma, 3) || !digits(donem, 2))
        throw AdapterError(QStringLiteral("the LOGO firm and period numbers are not known ('%1', '%2');"
                                          " the adapter has not connected")
                               .arg(firma.left(8), donem.left(8)));
}

QString LogoTables::firm(const QString& name) const
{
    return sqlIdentifier(QStringLiteral("LG_") + m_firma + QLatin1Char('_') + name);
}

QString LogoTables::period(const QString& name) const
{
    return sqlIdentifier(QStringLiteral("LG_") + m_firma + QLatin1Char('_') + m_donem + QLatin1Char('_') + name);
}

QString LogoTables::totals(const QString& name) const
{
    // With LOGO GO 2 this gives the same name as period().
    const QString kind = m_logoGO2 ? QStringLiteral("LG_") : QStringLiteral("LV_");
    return sqlIdentifier(kind + m_firma + QLatin1Char('_') + m_donem + QLatin1Char('_') + name);
}

QString LogoTables::firmNr() const
{
    // "001" becomes "1"; after the constructor's check toInt() cannot fail.
    return QString::number(m_firma.toInt());
}

QString LogoTables::prefix(bool addDonem, bool addFirmaPrefix) const
{
    // Firm 001 and period 01 give "001", "001_01", "LG_001_" or "LG_001_01_"; the closing
    // underscore comes only with "LG_".
    QString p = m_firma;
    if (addDonem)
        p += QLatin1Char('_') + m_donem;
    if (addFirmaPrefix)
        p = QStringLiteral("LG_") + p + QLatin1Char('_');
    return p;
}

QString LogoTables::firmaText(const QVariant& number, const QString& source)
{
    return fitted(number, 3, QStringLiteral("firm"), source);
}

QString LogoTables::donemText(const QVariant& number, const QString& source)
{
    return fitted(number, 2, QStringLiteral("period"), source);
}

} // namespace vl::server
