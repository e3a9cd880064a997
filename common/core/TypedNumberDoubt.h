#pragma once

// A typed second decimal separator is refused (TypedNumber::entryText) and
// the typing goes on, so "1.234,5" would become 1.2345, a number 1,000 times
// smaller than the person meant, and "12,5,3" 12.53. After such a refusal
// the field's number is in doubt until the person takes out the separator
// that was already there (or empties the field); what is typed after that
// stands. While the doubt lasts the field's number is not to be taken.
// QtCore only; one per field.

#include <QString>

namespace vl {

class TypedNumberDoubt {
public:
    // An edit was refused; edited is the text it would have made. The doubt
    // begins when it was a second separator added to a number that had one.
    void refused(const QString& edited);
    // The field now holds text; the doubt ends once text has no separator.
    void taken(const QString& text);
    // Whether the field's number is in doubt.
    bool active() const { return m_active; }
    // Whether text, about to stand in the field, would still be in doubt: the
    // doubt ends with the separator it doubts.
    bool doubts(const QString& text) const;

private:
    // The field's text, to tell a second separator from other refusals.
    QString m_text;
    bool m_active = false;
};

} // namespace vl
