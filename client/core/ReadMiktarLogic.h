#pragma once

// What the number pad does apart from its widgets: the text its keys build,
// the typed text it accepts, and the number it gives on confirm. The window
// (TreadMiktarFrm) binds its keys and entry field to this. QtCore only.
//
// The entry holds digits and at most one '.', whichever way it is filled, so
// what the salesperson sees is the number confirmed: a typed "12,5" is
// refused rather than read as 125, and zeros among the decimals stay
// (1 . 0 5 gives 1.05).

#include <QString>

namespace vl::client {

class ReadMiktarLogic {
public:
    static constexpr char kCaption[] = "Ödeme Tutarı";
    static constexpr char kPrompt[] = "Tutar";
    // The decimal key's text, whatever the system's locale says.
    static constexpr char kDecimalKey[] = ".";
    // What the entry field accepts as typed: digits and one '.'.
    static constexpr char kEntryPattern[] = "[0-9]*\\.?[0-9]*";

    const QString& text() const { return m_text; }

    // A digit key "0".."9" or the decimal key: a first digit replaces a lone
    // "0", and a second decimal point is dropped. Any other text is ignored.
    void press(const QString& key);
    // "C".
    void clear() { m_text.clear(); }
    // Text typed on the system keyboard; false, keeping the text, unless it
    // matches kEntryPattern.
    bool type(const QString& typed);
    static bool acceptable(const QString& text);

    // The entry read as a number; empty (or a lone '.') gives 0.
    double value() const;

private:
    QString m_text;
};

} // namespace vl::client
