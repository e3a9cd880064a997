#pragma once

// The validator of an entry field for a number typed by a person: each edit
// goes through TypedNumber::entryText, so a typed ',' shows as the decimal
// point and an edit that would make no number is refused whole. Every text
// it takes is Acceptable, so Return and leaving the field work on "" and
// "12." alike; reading the number is the reader's (TypedNumber::read).
//
// A refused second separator leaves the number in doubt (TypedNumberDoubt);
// while it lasts the field's text is Intermediate, so neither Return nor an
// item view's editor takes it.

#include "core/TypedNumber.h"
#include "core/TypedNumberDoubt.h"

#include <QValidator>

namespace vl {

class TypedNumberValidator : public QValidator {
    Q_OBJECT
public:
    explicit TypedNumberValidator(TypedNumber::Kind kind, QObject* parent = nullptr);

    TypedNumber::Kind kind() const { return m_kind; }
    bool inDoubt() const { return m_doubt.active(); }

    // The field now holds text (its textChanged, a text set by the program included).
    void taken(const QString& text) { m_doubt.taken(text); }
    // An edit made otherwise than by typing (a number pad's key) was refused:
    // attempted is the text it would have made.
    void refused(const QString& attempted) { m_doubt.refused(attempted); }

    State validate(QString& input, int& pos) const override;

private:
    TypedNumber::Kind m_kind;
    // validate() is where a typed edit is refused, and it is const.
    mutable TypedNumberDoubt m_doubt;
};

} // namespace vl
