/*
 * Rewrites data values so that a printer prints their characters and does not read them as
 * commands. blankControls keeps the length and can run before a value is placed; the two escapes
 * lengthen it and belong after the field is cut to its width.
 */
#include "client/printing/PrinterEscapes.h"

namespace vl::client {

QString blankControls(const QString& value)
{
    QString out = value;
    for (QChar& c : out) {
        if (c.unicode() < 0x20)
            c = QLatin1Char(' ');
    }
    return out;
}

bool zplNeedsHex(const QString& value)
{
    return value.contains(QLatin1Char('^')) || value.contains(QLatin1Char('~'));
}

// A single pass keeps the inserted '_' from being escaped again: "A_^" becomes "A_5F_5E".
QString zplHexEscape(const QString& value)
{
    QString out;
    out.reserve(value.size());
    for (const QChar c : value) {
        if (c == QLatin1Char('_'))
            out += QStringLiteral("_5F");
        else if (c == QLatin1Char('^'))
            out += QStringLiteral("_5E");
        else if (c == QLatin1Char('~'))
            out += QStringLiteral("_7E");
        else
            out += c;
    }
    return out;
}

QString tsplEscape(const QString& value)
{
    QString out = value;
    return out.replace(QLatin1Char('"'), QStringLiteral("\\[\"]"));
}

} // namespace vl::client
