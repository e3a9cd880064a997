#pragma once

// What the settings dialog shows and saves: for each of its eight tabs the
// template file and the printer of one kind of job, sixteen keys of
// VELMORA.DAT in all. A missing key shows the dialog's default (the program
// folder and the kind's own file name; the system's default printer).
// QtCore only; main thread.

#include <QString>
#include <QStringList>

#include <array>

namespace vl::print {

class TayarlarLogic {
public:
    struct Tab {
        const char* title;           // "Satış Faturası"
        const char* templateField;   // object name of the file field: "satfatDizayn"
        const char* printerField;    // object name of the printer list: "satfatYazici"
        const char* section;         // "FATURA"
        const char* templateKey;     // "SATISDIZAYN"
        const char* printerKey;      // "SATISYAZICI"
        const char* defaultTemplate; // "Satis.Fr3", in the program folder
    };
    static const std::array<Tab, 8>& tabs();

    struct Values {
        std::array<QString, 8> templates;
        std::array<QString, 8> printers;
    };

    // programDir ends with '/'. Throws IniError when the file exists but
    // cannot be read.
    static Values load(const QString& programDir, const QString& defaultPrinter);
    // Writes the sixteen keys, tab by tab (template, then printer); the
    // file's other keys stay. Throws IniError when it cannot be written.
    static void save(const QString& programDir, const Values& values);

    // The choices of a printer list: the installed printers, and the stored
    // one first when it is not installed (so saving does not lose it).
    static QStringList printerChoices(const QStringList& installed, const QString& stored);

    // The chooser's filter and default extension.
    static QString fileFilter();
    static QString defaultSuffix() { return QStringLiteral("fr3"); }
};

} // namespace vl::print
