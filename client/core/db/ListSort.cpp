/*
 * Turns a sort index into a column name from a fixed list, the same way for stock and customers.
 */
#include "client/core/db/ListSort.h"

#include <array>
#include <stdexcept>

namespace vl::client {

namespace {

// N is the size written in the caller's array and must equal the number of names: a surplus place
// would hold a null pointer.
template <std::size_t N>
QString pick(const std::array<const char*, N>& columns, int index, const char* what)
{
    // With the 8 stock columns, 7 gives KOD5, while -1 and 8 throw.
    if (index < 0 || std::size_t(index) >= N)
        throw std::out_of_range(what);
    return QString::fromLatin1(columns[std::size_t(index)]);
}

} // namespace

QString StokSortField(int index)
{
    static constexpr std::array<const char*, 8> kColumns = {
        "STOKKODU", "CINSI", "ETKENMADDE", "KOD1", "KOD2", "KOD3", "KOD4", "KOD5",
    };
    return pick(kColumns, index, "stock sort index out of range");
}

QString CariSortField(int index)
{
    static constexpr std::array<const char*, 12> kColumns = {
        "FIRMAKODU", "FIRMAADI", "FIRMAUNVANI", "GRUPADI", "KOD1", "KOD2",
        "KOD3",      "KOD4",     "KOD5",        "SEHIR",   "ILCE", "SIRANO",
    };
    return pick(kColumns, index, "customer sort index out of range");
}

} // namespace vl::client
