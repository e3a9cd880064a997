#pragma once

// Amounts in Turkish words for printed documents: the words of each group
// joined without spaces, then " TL " and the kuruş with " KR".
// 1234.56 -> "BİNİKİYÜZOTUZDÖRT TL ELLİALTI KR"; 100 -> "YÜZ TL "; 0 -> "".

#include <QString>

namespace vl::client {

// g from 0 to 999 followed by word ("BİN", "MİLYON", "MİLYAR" or empty);
// empty for 0, "BİN" alone for one thousand. Throws std::out_of_range
// outside 0..999.
QString GroupToWords(int g, const QString& word);

// v from 0 to 999,999,999,999. Throws std::out_of_range outside.
QString NumberToWords(qint64 v);

// x rounded with RoundToDecimals(2, x); nothing for a zero lira or kuruş part.
QString AmountToWords(double x);

} // namespace vl::client
