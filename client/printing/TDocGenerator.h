#pragma once

// The base of the document printers: reads a print layout, lays fields out
// on a page in one of three dialects (a fixed text page, ZPL or TSPL
// commands) and hands finished pages to a writer. Subclasses gather their
// data block (CreateData), then print header, lines and summary through
// PutText, PutNumber and PutLogo.
//
// Use: make one per print, set FDizayn, FKopyaSayisi and FDocumentWriter,
// fill the data block, call Print. Data values are escaped in ZPL and TSPL
// so that no value can run as a printer command. The layout's item-text
// errors go to the data module's message sink. UI thread; the data module
// must outlive the generator. Database errors are thrown as DbError.

#include "client/printing/TDizaynList.h"
#include "client/printing/TPrinterLineData.h"
#include "client/printing/TPrinterStrings.h"
#include "records/PrintRecords.h"

#include <QByteArray>
#include <QString>

#include <memory>

namespace vl::client {

class TDocumentWriter;
class TvlDM;

class TDocGenerator {
public:
    // Pause after each copy of a page.
    static constexpr int kCopyPauseMs = 500;

    // FLogoStr from the LOGO setting.
    explicit TDocGenerator(TvlDM& dm);
    virtual ~TDocGenerator();
    TDocGenerator(const TDocGenerator&) = delete;
    TDocGenerator& operator=(const TDocGenerator&) = delete;

    // Set by the caller before Print.
    int FDizayn = 0;
    int FKopyaSayisi = 1;
    TDocumentWriter* FDocumentWriter = nullptr;

    virtual void LoadDesign();
    virtual void CreatePage();
    virtual void AfterSummary() {}
    virtual void PrintHeader() = 0;
    virtual void PrintDetail() = 0;
    virtual void PrintSummary() = 0;
    // Finishes the page in its dialect and writes it FKopyaSayisi + 1 times
    // (copies brought into 1..16), pausing after each; a write that fails
    // stops the copies.
    virtual void FlushPage();
    virtual void PutText(const records::TDizaynRecord& item, const QString& text, int lineOffset);
    virtual void PutNumber(const records::TDizaynRecord& item, int lineOffset, double value);
    virtual void PutLogo(const records::TDizaynRecord& item);
    virtual void Print() = 0;

    const QByteArray& dataStream() const { return FDataStream; }
    // The page as it stands (after Print, until the next one).
    const TPrinterStrings* page() const { return FPage.get(); }
    bool generatesZPL() const { return FGenerateZPL; }
    bool generatesTSPL() const { return FGenerateTSPL; }

protected:
    // Puts the customer field an item names (codes 3 to 8: code, name, title,
    // address, tax office, tax number) from FCari; false for other codes.
    bool PutCariText(const records::TDizaynRecord& item);
    // The item's text parsed, with the summary relocation applied.
    TPrinterLineData placed(const records::TDizaynRecord& item) const;
    TPrinterLineData parse(const records::TDizaynRecord& item) const;
    bool labelDialect() const { return FGenerateZPL || FGenerateTSPL; }
    TvlDM& dm() const { return m_dm; }

    QString FLogoStr;
    bool FOzetSatirBitince = false;
    int FLastLine = 0;
    int FSatirFark = 0;
    TDizaynList FDizaynList;
    records::TSCariKart FCari = records::zeroed<records::TSCariKart>();
    std::unique_ptr<TPrinterStrings> FPage;
    bool FGenerateZPL = false;
    bool FGenerateTSPL = false;
    int FLineCount = 15;
    int FColCount = 40;
    int FCurPage = 0;
    int FSatirNo = 0;
    int FCurLine = 0;
    int FSatirYuksekligi = 20;
    int FZPLPageHeight = 0;
    QByteArray FDataStream;

private:
    TvlDM& m_dm;
};

} // namespace vl::client
