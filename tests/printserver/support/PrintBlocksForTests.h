#pragma once

// Record blocks as a device sends them, for the print server's tests.

#include "records/PrintBlocks.h"

#include <QByteArray>
#include <QString>

namespace vl::test {

// One label record.
records::TFiyatGor etiket(const QString& stokKodu, const QString& barkod, float fiyati, float kdv, int kopya);
QByteArray etiketBlock(const std::vector<records::TFiyatGor>& labels);
// A sales document of the customer "Çınar Gıda" with lines "Ürün 1" ... at
// 10 x 3 at 18%, and one VAT base.
QByteArray faturaBlock(int lines);

} // namespace vl::test
