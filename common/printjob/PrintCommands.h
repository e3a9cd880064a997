#pragma once

// The commands of the print job protocol, in the order the print server
// compares a command line with them (without regard to the case of ASCII
// letters). Each names the kind of job it starts; the six document commands
// (document kinds 0-5 in this order) also name the prefix of the settings
// keys of their template and printer.

#include <QByteArrayView>
#include <QLatin1String>

#include <span>

namespace vl::print {

enum class PrintCommandId {
    PrintEtiket,
    PrintDepoHareket,
    PrintFatura,
    PrintAlisFatura,
    PrintSatisIrsaliye,
    PrintAlisIrsaliye,
    PrintSatisIade,
    PrintAlisIade,
};

enum class PrintJobKind { Etiket, DepoHareket, Fatura };

struct PrintCommand {
    PrintCommandId id;
    QLatin1String name; // as it travels: "PRINTFATURA"
    PrintJobKind kind;
    QLatin1String templatePrefix; // SATIS, ALIS, ... for documents, empty otherwise
    int extraLines;               // lines between the command and the size line
};

// All eight, in comparison order.
std::span<const PrintCommand> printCommands();
const PrintCommand& printCommand(PrintCommandId id);
// The first command the line names, without regard to the case of ASCII
// letters; nullptr for any other line.
const PrintCommand* findPrintCommand(QByteArrayView line);

} // namespace vl::print
