#pragma once

// A writer that keeps the pages in memory, for saving and showing them: every
// Write appends the page's lines, so a page written with copies 1 stands in
// FStringList twice.

#include "client/printing/TDocumentWriter.h"

namespace vl::client {

class TDocumentToStringList : public TDocumentWriter {
public:
    QStringList FStringList;

    bool Write(const QStringList& Doc, int P) override;
};

} // namespace vl::client
