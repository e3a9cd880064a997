/*
 * Maps the settings file to the values of the dialog's tabs and back. tabs() supplies the section
 * and key names, and load() and save() walk it in the same order, so an index means the same tab
 * in Values as in the table. Values keeps two texts per template: the name as stored, which is
 * checked and written, and the resolved file, which is only shown.
 */
#include "TayarlarLogic.h"

#include "PrintServerSettings.h"
#include "TemplateResolver.h"

#include "settings/IniFile.h"

namespace vl::print {

// The position of a row is its tab index. Titles hold Turkish letters and are read as UTF-8; the
// other texts are plain ASCII and are read as Latin-1. Six rows share the section FATURA, so their
// keys must differ.
const std::array<TayarlarLogic::Tab, 8>& TayarlarLogic::tabs()
{
    static const std::array<Tab, 8> kTabs = {{
        {"Etiket", "etiketDizayn", "etiketYazici", "ETIKET", "DOSYAADI", "YAZICI"},
        {"Depo Hareket", "depoDizayn", "depoYAzici", "DEPOHAREKET", "DOSYAADI", "YAZICI"},
        {"Satış Faturası", "satfatDizayn", "satfatYazici", "FATURA", "SATISDIZAYN", "SATISYAZICI"},
        {"Alış Faturası", "alFatDizayn", "alFatYazici", "FATURA", "ALISDIZAYN", "ALISYAZICI"},
        {"Satış İrsaliyesi", "satIrsDizayn", "satIrsYazici", "FATURA", "SATISIRSALIYEDIZAYN", "SATISIRSALIYEYAZICI"},
        {"Alış İrsaliyesi", "alIrsDizayn", "alIrsYazici", "FATURA", "ALISIRSALIYEDIZAYN", "ALISIRSALIYEYAZICI"},
        {"Satış İade", "SatFatIadeDizayn", "satFatIadeYazici", "FATURA", "SATISIADEDIZAYN", "SATISIADEYAZICI"},
        {"Alış İade", "alFatIadeDizayn", "alFatIadeYazici", "FATURA", "ALISIADEDIZAYN", "ALISIADEYAZICI"},
    }};
    return kTabs;
}

TayarlarLogic::Values TayarlarLogic::load(const QString& programDir, const TemplateResolver& resolver,
                                          const QString& defaultPrinter)
{
    const PrintServerSettings settings(programDir);
    Values v;
    for (std::size_t i = 0; i < tabs().size(); ++i) {
        const Tab& t = tabs()[i];
        const PrintServerSettings::Job job = settings.job(
            QString::fromLatin1(t.section), QString::fromLatin1(t.templateKey), QString::fromLatin1(t.printerKey));
        // The name is kept unresolved so that saving does not turn it into a path: a stored
        // "etiket" is shown as "etiket.fr3" inside the report folder but written back as "etiket".
        v.names[i] = job.templateName;
        const QString file = resolver.fileFor(job.templateName);
        // A name that gives no path, such as one pointing outside the report folder, is shown as
        // it is stored.
        v.templates[i] = file.isEmpty() ? job.templateName : file;
        v.printers[i] = job.printer.isEmpty() ? defaultPrinter : job.printer;
    }
    return v;
}

std::optional<std::size_t> TayarlarLogic::missingTemplate(const Values& values, const TemplateResolver& resolver)
{
    for (std::size_t i = 0; i < values.names.size(); ++i)
        if (resolver.resolve(values.names[i]).isEmpty())
            return i;
    return std::nullopt;
}

QString TayarlarLogic::missingTemplateMessage(const Values& values, std::size_t tab)
{
    const QString file = values.templates[tab].isEmpty() ? QStringLiteral("(boş)") : values.templates[tab];
    // Both texts go in with one arg() call, so a "%1" inside a file name is not taken for a place
    // to fill.
    return QStringLiteral("\"%1\" sekmesinin dizayn dosyası bulunamadı:\n%2\n\nAyarlar kaydedilmedi.")
        .arg(QString::fromUtf8(tabs()[tab].title), file);
}

void TayarlarLogic::save(const QString& programDir, const Values& values)
{
    IniFile ini(PrintServerSettings::fileIn(programDir));
    // Loading first is what keeps the file's other keys; if it throws, nothing has been written.
    ini.load();
    for (std::size_t i = 0; i < tabs().size(); ++i) {
        const Tab& t = tabs()[i];
        const QString section = QString::fromLatin1(t.section);
        ini.setValue(section, QString::fromLatin1(t.templateKey), values.names[i]);
        ini.setValue(section, QString::fromLatin1(t.printerKey), values.printers[i]);
    }
    ini.save();
}

QStringList TayarlarLogic::printerChoices(const QStringList& installed, const QString& stored)
{
    QStringList choices = installed;
    // With "A" and "B" installed and "C" stored, the list becomes C, A, B; an empty stored name
    // adds no entry.
    if (!stored.isEmpty() && !choices.contains(stored))
        choices.prepend(stored);
    return choices;
}

QString TayarlarLogic::fileFilter()
{
    return QStringLiteral("Rapor Dosyaları (*.fr3 *.Fr3 *.FR3);;Tüm Dosyalar (*)");
}

} // namespace vl::print
