#pragma once

// A document generator for tests of the layout interpreter: its layout
// items are given by the test, its dialect and relocation are set directly,
// and its header, lines and summary are empty.

#include "client/printing/TDocGenerator.h"

namespace vl::test {

class TestGenerator : public vl::client::TDocGenerator {
public:
    enum class Dialect { Text, ZPL, TSPL };

    explicit TestGenerator(vl::client::TvlDM& dm, Dialect dialect = Dialect::Text);

    // Adds a layout item and returns it.
    const vl::records::TDizaynRecord& item(int islem, const QString& text);
    void relocate(int lastLine, int satirFark);
    void setCurLine(int line) { FCurLine = line; }
    void setPageSize(int lines, int cols);
    QStringList lines() const { return page()->lines(); }
    int itemCount() const { return FDizaynList.count(); }
    int lineHeight() const { return FSatirYuksekligi; }

    void PrintHeader() override {}
    void PrintDetail() override {}
    void PrintSummary() override {}
    void Print() override {}
};

} // namespace vl::test
