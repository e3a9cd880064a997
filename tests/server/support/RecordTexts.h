#pragma once

// Every text field of a record set to one text, for the tests that feed
// hostile texts through an adapter's scripts (HostileTexts).

#include "records/FieldAccess.h"
#include "records/RecordTypes.h"

#include <QString>

namespace vl::test {

template <class Rec>
void fillTexts(Rec& rec, const QString& text)
{
    for (const vl::records::FieldDesc& f : vl::records::RecordTraits<Rec>::fields)
        if (f.type == vl::records::FieldType::Text255 || f.type == vl::records::FieldType::Text64)
            vl::records::setFieldValue(&rec, f, text);
}

} // namespace vl::test
