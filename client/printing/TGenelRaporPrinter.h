#pragma once

// Prints a list from any query on the local database with a list layout (998,
// or 999 for the activity report): a header with the report's title, one
// detail line per row (BELGETARIH, ISLEM, ACIKLAMA, GIREN, CIKAN, BELGENO)
// and a summary with the running totals of GIREN and CIKAN. The page is also
// saved as VELMORA.TXT in the Downloads folder, and stays with the printer so
// that the caller can take its lines (CreateStrings) and send them itself.
//
// Use: make one per print, set FDizayn and FRaporAdi, CreateData(sql), Print,
// CreateStrings. A text page keeps its size (80 lines unless the layout's
// code 0 says otherwise): rows below its last line are lost. UI thread;
// throws DbError for query errors and ConvertError for a BELGETARIH that is
// no date.

#include "client/printing/TDocGenerator.h"

#include <memory>

namespace vl::client {

class Query;

class TGenelRaporPrinter : public TDocGenerator {
public:
    static constexpr char kSaveFileName[] = "VELMORA.TXT";

    // FPlasiyer from the active salesperson. dm must outlive the printer.
    explicit TGenelRaporPrinter(TvlDM& dm);
    ~TGenelRaporPrinter() override;

    // The report's title (code 201).
    QString FRaporAdi;

    // Opens SQ when it is not blank.
    void CreateData(const QString& SQ);
    // Does nothing without an open query.
    void Print() override;
    // SL receives the page's lines (each ending with CR LF), emptied first;
    // nothing after a Print that printed nothing.
    void CreateStrings(QStringList& SL) const;

    void PrintHeader() override;
    void PrintDetail() override;
    void PrintSummary() override;

private:
    int FStartDetayLine = 0;
    double FGiren = 0;
    double FCikan = 0;
    std::unique_ptr<Query> FQuery;
    QString FPlasiyer;
};

} // namespace vl::client
