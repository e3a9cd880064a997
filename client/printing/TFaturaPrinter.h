#pragma once

// Prints one trade document, warehouse transfer or the vehicle depot's
// stock: CreateData gathers it into the document block, Print lays the block
// out with the layout FDizayn in pages (a carried total "NAKLİ YEKUN" at
// the top of every page after the first) and hands them to the writer,
// printLocal sends the block unchanged to the print server (PRINTFATURA).
// The pages print the document's amounts as the database holds them, which
// CreateData keeps beside the block, not the block's Singles.
// UI thread. Throws DbError, PriceGroupError, AmountError (CreateData).

#include "client/core/kinds/TFaturaType.h"
#include "client/printing/FaturaAmounts.h"
#include "client/printing/TDocGenerator.h"

namespace vl::client {

class TFaturaPrinter : public TDocGenerator {
public:
    // dm must outlive the printer.
    explicit TFaturaPrinter(TvlDM& dm);

    // Replaces the block by the document of kind whose KARTNO is KartNo
    // (not used for the vehicle depot).
    void CreateData(TFaturaType FaturaType, int KartNo);
    void LoadDesign() override;
    void PrintHeader() override;
    void PrintDetail() override;
    void PrintSummary() override;
    // Does nothing without a block.
    void Print() override;
    // Sends the block to the print server at IP; on failure shows "Hata"
    // with the print server's message and returns false.
    bool printLocal(const QString& IP, quint16 Port);

private:
    void printCarriedTotal();
    void printKdvLine(const records::TDizaynRecord& item, const records::TSKDVMatrahlari& entry);

    records::TSFatura FBaslik = records::zeroed<records::TSFatura>();
    // The block's money as the database holds it, set with the block.
    FaturaAmounts m_amounts;
    records::TSKDVMatrahlari FKDVMatrah[5];
    records::TSFaturaDetay m_line = records::zeroed<records::TSFaturaDetay>();
    FaturaAmounts::Line m_lineAmounts;
    double FNakliYekun = 0;
    int FStartDetayLine = 0;
    int FStartDetayCol = 1;
    int FSatirBosBirak = 0;
    int FHareketSatir = 0;
};

} // namespace vl::client
