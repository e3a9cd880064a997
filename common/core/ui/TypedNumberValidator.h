#pragma once

// The validator of an entry field for a number typed by a person: each edit
// goes through TypedNumber::entryText, so a typed ',' shows as the decimal
// point and an edit that would make no number is refused whole. Every text
// it takes is Acceptable, so Return and leaving the field work on "" and
// "12." alike; reading the number is the reader's (TypedNumber::read).

#include "core/TypedNumber.h"

#include <QValidator>

namespace vl {

class TypedNumberValidator : public QValidator {
    Q_OBJECT
public:
    explicit TypedNumberValidator(TypedNumber::Kind kind, QObject* parent = nullptr);

    TypedNumber::Kind kind() const { return m_kind; }

    State validate(QString& input, int& pos) const override;

private:
    TypedNumber::Kind m_kind;
};

} // namespace vl
