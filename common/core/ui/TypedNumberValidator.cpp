#include "core/ui/TypedNumberValidator.h"

namespace vl {

TypedNumberValidator::TypedNumberValidator(TypedNumber::Kind kind, QObject* parent)
    : QValidator(parent)
    , m_kind(kind)
{
}

QValidator::State TypedNumberValidator::validate(QString& input, int& pos) const
{
    const std::optional<QString> text = TypedNumber::entryText(input, m_kind);
    if (!text) {
        m_doubt.refused(input);
        return Invalid;
    }
    // Only grouping commas are ever removed: the cursor moves back by those before it.
    if (text->size() != input.size())
        pos -= int(input.left(pos).count(u','));
    input = *text;
    // The doubt ends with the separator it doubts (TypedNumberDoubt::taken).
    const bool doubted = m_doubt.active() && input.contains(u'.');
    return doubted ? Intermediate : Acceptable;
}

} // namespace vl
