#pragma once

// Prints the receipt of one collection with its layout (5 from the print
// dialog): customer, header, one line per payment and the breakdown by cash,
// cheque, promissory note and card. Only on the device (a writer), never on
// the print server. The receipt prints the collection's amounts as the
// database holds them, which CreateData keeps beside the block, not the
// block's Singles. UI thread; throws DbError.

#include "client/printing/TDocGenerator.h"
#include "client/printing/TahsilatAmounts.h"

namespace vl::client {

class TTahsilatPrinter : public TDocGenerator {
public:
    // dm must outlive the printer.
    explicit TTahsilatPrinter(TvlDM& dm);

    // The block of collection KartNo: the customer (zero when none), then,
    // when the collection exists, its header and its payment lines.
    void CreateData(int KartNo);
    void PrintHeader() override;
    void PrintDetail() override;
    void PrintSummary() override;
    // Does nothing without a block.
    void Print() override;

private:
    int FOzetStart = 0;
    records::TSTahsilat FBaslik = records::zeroed<records::TSTahsilat>();
    records::TSTahsilatDetay m_line = records::zeroed<records::TSTahsilatDetay>();
    // The block's money as the database holds it, set with the block.
    TahsilatAmounts m_amounts;
    double m_lineAmount = 0;
    bool m_hasLineItems = false;
};

} // namespace vl::client
