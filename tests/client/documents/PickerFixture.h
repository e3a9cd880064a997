#pragma once

// The stock of a small device for the picker, line editor, catalogue and
// depot tests, in a real client database:
//
//   stock  code      name          VAT  prices incl. VAT  units (KARTNO: name, CARPAN, barcode, sale lists)
//   10     SU-001    Su 0.5 L      18   no                100: ADET 1 8690000000101 (10, 9, 8.5, 8; buy 7, 6.5; discount 5)
//                                                         101: KOLI 12 8690000000118 (110, 100; buy 80)
//   20     CAY-100   Çay 1 kg      18   yes               200: PAKET 1 8690000000200 (118, 59; buy 70.8);
//                                                              alternative barcode 4006381333931
//   30     KAHVE-7   Kahve İthal   20   no                300: ADET 1 8690000000309 (2, 3 USD; buy 1.5 USD)
//   40     12345     Beyaz Peynir   8   no                400: KG 1 2712345000000 (200)
//   50     ZYT-9     Zeytin         8   no                500: KG 1 2754321000001 (80)
//   -1     YENI-1    Yeni Ürün     18   no                -1: ADET 1 5550000000001 (15), made on the device
//
// USD (EXTERNALID 2) sells at 30 and buys at 29. Groups (ETKENMADDE): İÇECEK
// (10, -1) and GIDA (20, 30, 40, 50). Scale flag code 27. Card totals
// (GIREN - CIKAN): 10: 80, 20: 45, 30: 10, 40: 30, 50: 5. Warehouse 1
// ("D1") counted 10 of stock 10 and sold 3 (a sales invoice), and counted 5
// of stock 20; warehouse 2 ("ARAC") counted 50 of stock 10. Protocol 1 (net
// prices): SU-001 fixed 8.5 less 10 %, CAY-100 at list 2 less 5 %. Protocol
// 2 (prices with VAT): CAY-100 fixed 118. Both valid all of 2024; the clock
// stands at 2024-06-15.

#include "client/core/ClientTestSupport.h"

#include <functional>
#include <memory>

namespace vl::test {

class PickerHome {
public:
    PickerHome();

    ClientHome& home() { return m_home; }
    vl::client::TvlDM& dm() { return m_home.dm(); }
    // Sets the settings file key (EKRANFIYAT, STOKGRUP, STOKSORGU, ...).
    void setSetting(const QString& key, const QString& value);
    void setUser(const std::function<void(vl::client::TActiveUser&)>& change);

private:
    ClientHome m_home;
    std::unique_ptr<ClockAt> m_clock;
};

} // namespace vl::test
