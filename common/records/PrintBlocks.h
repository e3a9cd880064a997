#pragma once

// The data blocks of print jobs and how the print server reads them:
//   label block:     whole TFiyatGor records back to back;
//   movement block:  whole TSDepoHareketDetay records back to back;
//   document block:  FaturaPrintStream below.
// In every block a tail shorter than one record is ignored.

#include "records/PrintRecords.h"
#include "records/RecordStream.h"

#include <QByteArray>

#include <vector>

namespace vl::records {

inline std::vector<TFiyatGor> readEtiketBlock(const QByteArray& block)
{
    return readRecords<TFiyatGor>(block);
}

inline std::vector<TSDepoHareketDetay> readDepoHareketBlock(const QByteArray& block)
{
    return readRecords<TSDepoHareketDetay>(block);
}

// The block of a document print job: the customer, the header, the VAT
// bases and the lines, back to back with no header and no count. As written
// it holds exactly five VAT entries, so its size is 3008 + 568 x lines.
struct FaturaPrintStream {
    static constexpr int kKdvEntries = 5;
    static constexpr qsizetype kFixedBytes = 3008; // customer, header and five VAT entries

    TSCariKart cari = zeroed<TSCariKart>();
    TSFatura fatura = zeroed<TSFatura>();
    std::vector<TSKDVMatrahlari> kdvMatrahlari; // at most five; the rest are written as zero entries
    std::vector<TSFaturaDetay> satirlar;

    // The block as the client sends it. Throws WireError for more than five
    // VAT entries.
    QByteArray toBytes() const;

    // Reads a block: the customer and the header (WireError when the block
    // is too short to hold them), then up to five VAT entries, stopping early
    // when fewer than 12 bytes remain, then every whole line. VAT entries are
    // kept as they arrive, zero entries included.
    static FaturaPrintStream read(const QByteArray& block);
};

} // namespace vl::records
