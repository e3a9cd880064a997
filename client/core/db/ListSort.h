#pragma once

// The ORDER BY column of stock and customer lists for the sort index the
// salesperson chose (TActiveUser::FStokSirala, FCariSirala). Throws
// std::out_of_range for an index outside the list.

#include <QString>

namespace vl::client {

// 0 STOKKODU, 1 CINSI, 2 ETKENMADDE, 3..7 KOD1..KOD5.
QString StokSortField(int index);
// 0 FIRMAKODU, 1 FIRMAADI, 2 FIRMAUNVANI, 3 GRUPADI, 4..8 KOD1..KOD5,
// 9 SEHIR, 10 ILCE, 11 SIRANO.
QString CariSortField(int index);

} // namespace vl::client
