#pragma once

// One open-order line in the order dispatch form.

namespace vl::client {

struct TSevkData {
    int CariID = 0;
    int SatirID = 0;
    int BirimID = 0;
    int KDV = 0;
    int StokID = 0;
    double Fiyat = 0;
    // Quantity ordered, already dispatched, and read in this dispatch.
    double Siparis = 0;
    double Sevk = 0;
    double Okunan = 0;
};

} // namespace vl::client
