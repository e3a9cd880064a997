#pragma once

// Scale barcodes: a flag code (KOD of TBLBAYRAKKODLARI) at the start, then 5
// characters of item code, then 5 digits of weight read as NN.NNN, then
// anything (the check digit), which is not read. Pure logic.
//
//     const ScaleBarcode s = ParseScaleBarcode("2712345012503", {"27"}, 1);
//     // s.searchText "12345", s.quantity 1.25, s.weighed true

#include <QString>
#include <QStringList>

namespace vl::client {

class TvlDM;

struct ScaleBarcode {
    // The item code of a scale barcode, else the whole code.
    QString searchText;
    double quantity = 0;
    // The code began with a flag code.
    bool weighed = false;
};

// The first flag code, in list order, with which code begins; empty when none.
QString scaleFlagOf(const QString& code, const QStringList& flagCodes);

// A code without a flag code keeps its text and gets quantity. Throws
// ConvertError, naming the digits, when the weight after the flag code and
// the item code is not 5 digits.
ScaleBarcode ParseScaleBarcode(const QString& code, const QStringList& flagCodes, double quantity);

// The flag codes of the device, in table order. Throws DbError.
QStringList readScaleFlags(TvlDM& dm);

} // namespace vl::client
