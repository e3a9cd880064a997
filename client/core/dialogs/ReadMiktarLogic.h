#pragma once

// What the number pad does apart from its widgets: the text its keys build,
// the typed text it accepts, and the number it gives on confirm. The window
// (TreadMiktarFrm) binds its keys and entry field to this. QtCore only.
//
// Keys and typing follow the one rule of typed numbers (core/TypedNumber.h):
// the entry holds digits and at most one decimal point, a ',' being that
// point (a typed "12,5" is 12.5); what the salesperson sees is the number
// confirmed, and zeros among the decimals stay (1 . 0 5 gives 1.05).

#include "core/TypedNumber.h"

#include <QString>

namespace vl::client {

class ReadMiktarLogic {
public:
    static constexpr char kCaption[] = "Ödeme Tutarı";
    static constexpr char kPrompt[] = "Tutar";
    // The decimal key's text, whatever the system's locale says.
    static constexpr char kDecimalKey[] = ".";
    // The pad takes amounts and quantities: no sign.
    static constexpr TypedNumber::Kind kKind{};

    const QString& text() const { return m_text; }

    // A digit key "0".."9" or a decimal key: a first digit replaces a lone
    // "0". false, keeping the text, for a key the number cannot take (a
    // second decimal point, anything but a digit).
    bool press(const QString& key);
    // "C".
    void clear() { m_text.clear(); }
    // The entry field's text after the salesperson typed in it; false,
    // keeping the text, when it would be no number.
    bool type(const QString& typed);

    // The entry read as a number; empty (or a lone '.') gives 0.
    double value() const;

private:
    QString m_text;
};

} // namespace vl::client
