/*
 * Sets the generator's inherited fields directly, in place of a stored layout. The page is created
 * again after the line and column counts change, so a test sets the size before it puts anything
 * on the page.
 */
#include "GeneratorFixture.h"

namespace vl::test {

TestGenerator::TestGenerator(vl::client::TvlDM& dm, Dialect dialect)
    : TDocGenerator(dm)
{
    FGenerateZPL = dialect == Dialect::ZPL;
    FGenerateTSPL = dialect == Dialect::TSPL;
    CreatePage();
}

const vl::records::TDizaynRecord& TestGenerator::item(int islem, const QString& text)
{
    FDizaynList.add(FDizayn, islem, text);
    return FDizaynList.at(FDizaynList.count() - 1);
}

void TestGenerator::relocate(int lastLine, int satirFark)
{
    FOzetSatirBitince = true;
    FLastLine = lastLine;
    FSatirFark = satirFark;
}

void TestGenerator::setPageSize(int lines, int cols)
{
    FLineCount = lines;
    FColCount = cols;
    CreatePage();
}

} // namespace vl::test
