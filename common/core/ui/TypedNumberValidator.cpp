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
    return m_doubt.doubts(input) ? Intermediate : Acceptable;
}

} // namespace vl
