/*
 * Holds the protocol's commands in one constant table, reached by id through printCommand or by
 * received text through findPrintCommand. Both hand out entries of the table itself, which stay
 * valid while the program runs.
 */
#include "printjob/PrintCommands.h"

#include <array>

namespace vl::print {

namespace {

using L = QLatin1String;

// Rows must stand in the order of PrintCommandId, because printCommand uses the id as the index.
const std::array<PrintCommand, 8> kCommands = {{
    {PrintCommandId::PrintEtiket, L("PRINTETIKET"), PrintJobKind::Etiket, L(""), 0},
    {PrintCommandId::PrintDepoHareket, L("PRINTDEPOHAREKET"), PrintJobKind::DepoHareket, L(""), 3},
    {PrintCommandId::PrintFatura, L("PRINTFATURA"), PrintJobKind::Fatura, L("SATIS"), 0},
    {PrintCommandId::PrintAlisFatura, L("PRINTALISFATURA"), PrintJobKind::Fatura, L("ALIS"), 0},
    {PrintCommandId::PrintSatisIrsaliye, L("PRINTSATISIRSALIYE"), PrintJobKind::Fatura, L("SATISIRSALIYE"), 0},
    {PrintCommandId::PrintAlisIrsaliye, L("PRINTALISIRSALIYE"), PrintJobKind::Fatura, L("ALISIRSALIYE"), 0},
    {PrintCommandId::PrintSatisIade, L("PRINTSATISIADE"), PrintJobKind::Fatura, L("SATISIADE"), 0},
    {PrintCommandId::PrintAlisIade, L("PRINTALISIADE"), PrintJobKind::Fatura, L("ALISIADE"), 0},
}};

// Independent of the locale: 'i' becomes 'I' even under Turkish rules.
char asciiUpper(char c)
{
    return c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c;
}

bool sameAscii(QByteArrayView line, QLatin1String name)
{
    // The line must come without its line break: "PRINTFATURA\r\n" has 13 characters against 11
    // and matches nothing.
    if (line.size() != name.size())
        return false;
    // Only the line is raised to upper case, so names in the table have to be upper case already.
    for (qsizetype i = 0; i < line.size(); ++i)
        if (asciiUpper(line.at(i)) != name.at(i).toLatin1())
            return false;
    return true;
}

} // namespace

std::span<const PrintCommand> printCommands()
{
    return kCommands;
}

const PrintCommand& printCommand(PrintCommandId id)
{
    return kCommands.at(std::size_t(id));
}

const PrintCommand* findPrintCommand(QByteArrayView line)
{
    for (const PrintCommand& c : kCommands)
        if (sameAscii(line, c.name))
            return &c;
    return nullptr;
}

} // namespace vl::print
