#pragma once

// One basket line chosen in a stock list and handed to the document form.
// Amounts are doubles: 32-bit reals lose cents above about 100,000.

namespace vl::client {

struct TSiparisObject {
    int FStokKartNo = 0;
    int FBirimKartNo = 0;
    double Isk1 = 0;
    double Isk2 = 0;
    double Isk3 = 0;
    double Isk4 = 0;
    double KDV = 0;
    double KDVT = 0;
    double Fiyati = 0;
    double FMiktar = 0;
};

} // namespace vl::client
