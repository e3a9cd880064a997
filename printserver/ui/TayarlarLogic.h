#pragma once

// What the settings dialog shows and saves: for each of its eight tabs the
// template file and the printer of one kind of job, sixteen keys of
// VELMORA.DAT in all. A tab shows the file that kind of job prints with, by
// the jobs' own rule (PrintServerSettings, TemplateResolver), so a missing
// key shows the jobs' default and saving unchanged settings changes no
// job; a missing printer key shows the system's default printer.
// QtCore only; main thread.

#include <QString>
#include <QStringList>

#include <array>
#include <optional>

namespace vl::print {

class TemplateResolver;

class TayarlarLogic {
public:
    struct Tab {
        const char* title;         // "Satış Faturası"
        const char* templateField; // object name of the file field: "satfatDizayn"
        const char* printerField;  // object name of the printer list: "satfatYazici"
        const char* section;       // "FATURA"
        const char* templateKey;   // "SATISDIZAYN"
        const char* printerKey;    // "SATISYAZICI"
    };
    static const std::array<Tab, 8>& tabs();

    struct Values {
        // The file each tab shows.
        std::array<QString, 8> templates;
        // What "Kaydet" writes: the name the settings hold (or the jobs'
        // default) until another file is chosen.
        std::array<QString, 8> names;
        std::array<QString, 8> printers;

        void chooseTemplate(std::size_t tab, const QString& file) { templates[tab] = names[tab] = file; }
    };

    // programDir ends with '/'; resolver is the jobs' own. Throws IniError
    // when the file exists but cannot be read.
    static Values load(const QString& programDir, const TemplateResolver& resolver, const QString& defaultPrinter);
    // The first tab whose template does not exist, which "Kaydet" refuses.
    static std::optional<std::size_t> missingTemplate(const Values& values, const TemplateResolver& resolver);
    // The refusal, naming the tab and the file.
    static QString missingTemplateMessage(const Values& values, std::size_t tab);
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
