#pragma once

// Names in the order a Turkish reader expects them ("Çay" between "C" and
// "D", "Işık" before "İnci", "Ş" after "S"), for the tests of the device's
// ordering and searching of names.

#include <QStringList>

#include <array>

namespace vl::test {

inline constexpr std::array<const char*, 10> kTurkishOrder = {"Armut", "Ceviz", "Çay",   "Dut",   "Gıda",
                                                              "Işık",  "İnci",  "Sabun", "Şeker", "Zeytin"};

inline QStringList turkishOrder()
{
    QStringList names;
    for (const char* name : kTurkishOrder)
        names.append(QString::fromUtf8(name));
    return names;
}

} // namespace vl::test
