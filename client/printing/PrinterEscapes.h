#pragma once

// Data values placed into label-printer commands. A value (a stock name, an
// address) is never allowed to end its field and run as a command: control
// characters become blanks in every dialect, ZPL takes '^', '~' and '_' as
// hex escapes behind ^FH, and TSPL takes '"' as \["]. The layout's own
// texts (raw commands typed by the administrator) are not passed through
// here. Pure functions, any thread.

#include <QString>

namespace vl::client {

// Characters below 0x20 become blanks; the length stays the same.
QString blankControls(const QString& value);

// True when the value needs ^FH in front of its ^FD.
bool zplNeedsHex(const QString& value);
// '^' -> _5E, '~' -> _7E, '_' -> _5F (meaningful only behind ^FH).
QString zplHexEscape(const QString& value);

// '"' -> \["].
QString tsplEscape(const QString& value);

// The text field F with the value's part (valueLength units from valueStart,
// clipped to F) replaced by escape(that part); the rest stays as it is.
template <class Escape>
QString escapeValuePart(const QString& field, qsizetype valueStart, qsizetype valueLength, Escape escape)
{
    const qsizetype start = qMin(valueStart, field.size());
    const qsizetype length = qMin(valueLength, field.size() - start);
    return field.left(start) + escape(field.mid(start, length)) + field.mid(start + length);
}

} // namespace vl::client
