#pragma once

// The two report functions that write an amount in Turkish words, with the
// words run together: SayiYaziIle(1100) is "BinYüz", TLYaziIle(12.45) is
// "Onİki TL KırkBeş KR". Pure; any thread.

#include "Currency.h"

#include <QString>

namespace vl::print {

// The words of one group of three digits (hundreds, tens, ones); 0 gives "".
QString SayiGrubuYaziIle(int group);

// The amount rounded to a whole number (a half away from zero) in words;
// a negative amount gives the words of its absolute value, zero "".
QString SayiYaziIle(Currency amount);

// Lira and kuruş: the amount rounded to two decimals (exactly half a kuruş
// goes down), then the lira's words and " TL " when there are any, then the
// kuruş's words and " KR" when there are any.
QString TLYaziIle(Currency amount);

} // namespace vl::print
