/*
 * Answers both look-ups by scanning small constant tables. Modules that share a header table are
 * told apart by the IADE value in their row, and the module found for a day-end kind can be passed
 * on to headerTable, which returns nullopt for -1.
 */
#include "vega/VegaModules.h"

#include <array>
#include <utility>

namespace vl::server {

namespace {

struct ModuleRow {
    qint32 modul;
    const char* stem;
    qint32 iade; // -1: the table holds one kind only
};

constexpr std::array<ModuleRow, 11> kModules{{
    {1, "CARGIR", -1},
    {2, "SATFAT", 0},
    {3, "ALFAT", 0},
    {4, "ALFAT", 1},
    {5, "SATFAT", 1},
    {6, "ALSIP", -1},
    {7, "VERSIP", -1},
    {18, "DEPOHAR", -1},
    {157, "SATIRS", -1},
    {158, "ALIRS", -1},
    {9996, "STKCIK", 0},
}};

} // namespace

std::optional<VegaModules::HeaderTable> VegaModules::headerTable(qint32 modul)
{
    for (const ModuleRow& row : kModules) {
        if (row.modul != modul)
            continue;
        HeaderTable table{QLatin1String(row.stem), QString(), modul == kDepoHareket};
        // Module 4 gives ALFAT with IADE = 1 and module 3 the same table with 0; ISNULL counts a
        // NULL there as 0.
        if (row.iade >= 0)
            table.condition = QStringLiteral(" AND ISNULL(IADE, 0) = %1").arg(row.iade);
        return table;
    }
    return std::nullopt;
}

qint32 VegaModules::gunSonuModul(qint32 kind)
{
    static constexpr std::array<std::pair<qint32, qint32>, 10> kMap{
        {{1, 2}, {2, 4}, {3, 157}, {4, 3}, {5, 5}, {6, 158}, {7, 6}, {8, 7}, {9, 1}, {10, 9996}}};
    for (const auto& [k, modul] : kMap)
        if (k == kind)
            return modul;
    return -1;
}

} // namespace vl::server
