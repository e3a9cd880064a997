#pragma once

// Numbers typed by a person, on the devices and in the administration
// windows alike. Their keyboards are Turkish, whose decimal key types ',', so
// a ',' is read as the decimal point, never dropped and never taken as
// grouping (a typed "12,5" is 12.5, not 125). Two readings of one rule:
//
// - entryText(): what an entry field holds after an edit (a keystroke or a
//   paste). A ',' becomes '.', one decimal point per number; the edit is
//   refused when it would bring a second one, a sign the field does not take,
//   or anything but digits. A pasted "1,234.5" (both marks) loses its grouping.
// - read(): a whole text from elsewhere (a paste, a file, a field once
//   finished). With both ',' and '.', ',' groups thousands before the point
//   ("1,234.5"); with ',' alone it is the decimal point ("12,5"); anything
//   else is no number ("1.234,5", "12,5,3", "abc").
//
// Independent of the process's locale; QtCore only, no state.

#include <QString>

#include <optional>

namespace vl {

// What a field takes: a sign, and decimals or whole numbers only.
struct TypedNumberKind {
    bool negative = false;
    bool whole = false;
};

class TypedNumber {
public:
    using Kind = TypedNumberKind;

    // The field's text after the edit, with '.' as its only decimal mark;
    // nullopt when the edit is refused. Texts on the way to a number ("",
    // "-", "12.") are taken.
    static std::optional<QString> entryText(const QString& edited, Kind kind);
    // What a refused edit is told, in the words of the field's kind, naming
    // the field by its caption ("Bu alana" when it has none).
    static QString entryHint(Kind kind, const QString& caption = {});
    // What a field is told while a refused second separator leaves its
    // number in doubt (TypedNumberDoubt).
    static QString doubtHint(const QString& caption);
    // What a field of whole numbers from minimum to maximum tells of a refused edit.
    static QString rangeHint(const QString& caption, int minimum, int maximum);

    // The number in a text, spaces around it ignored; an empty text is 0.
    // nullopt when it is no number, or no number of this kind.
    static std::optional<double> read(const QString& text, Kind kind = {});
    // The refusal of a text read() refuses, naming the field it came from.
    static QString refusal(const QString& field, const QString& text, Kind kind = {});
};

} // namespace vl
