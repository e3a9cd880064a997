#include "TayarlarLogic.h"

#include "PrintServerSettings.h"

#include "settings/IniFile.h"

namespace vl::print {

const std::array<TayarlarLogic::Tab, 8>& TayarlarLogic::tabs()
{
    static const std::array<Tab, 8> kTabs = {{
        {"Etiket", "etiketDizayn", "etiketYazici", "ETIKET", "DOSYAADI", "YAZICI", "Etiket.Fr3"},
        {"Depo Hareket", "depoDizayn", "depoYAzici", "DEPOHAREKET", "DOSYAADI", "YAZICI", "DepoHareket.Fr3"},
        {"Satış Faturası", "satfatDizayn", "satfatYazici", "FATURA", "SATISDIZAYN", "SATISYAZICI", "Satis.Fr3"},
        {"Alış Faturası", "alFatDizayn", "alFatYazici", "FATURA", "ALISDIZAYN", "ALISYAZICI", "Alis.Fr3"},
        {"Satış İrsaliyesi", "satIrsDizayn", "satIrsYazici", "FATURA", "SATISIRSALIYEDIZAYN", "SATISIRSALIYEYAZICI",
         "SatIrs.Fr3"},
        {"Alış İrsaliyesi", "alIrsDizayn", "alIrsYazici", "FATURA", "ALISIRSALIYEDIZAYN", "ALISIRSALIYEYAZICI",
         "AlIrs.Fr3"},
        {"Satış İade", "SatFatIadeDizayn", "satFatIadeYazici", "FATURA", "SATISIADEDIZAYN", "SATISIADEYAZICI",
         "SatIade.Fr3"},
        {"Alış İade", "alFatIadeDizayn", "alFatIadeYazici", "FATURA", "ALISIADEDIZAYN", "ALISIADEYAZICI", "AlIAde.Fr3"},
    }};
    return kTabs;
}

TayarlarLogic::Values TayarlarLogic::load(const QString& programDir, const QString& defaultPrinter)
{
    IniFile ini(PrintServerSettings::fileIn(programDir));
    ini.load();
    Values v;
    for (std::size_t i = 0; i < tabs().size(); ++i) {
        const Tab& t = tabs()[i];
        const QString section = QString::fromLatin1(t.section);
        v.templates[i] =
            ini.value(section, QString::fromLatin1(t.templateKey), programDir + QString::fromLatin1(t.defaultTemplate));
        v.printers[i] = ini.value(section, QString::fromLatin1(t.printerKey), defaultPrinter);
    }
    return v;
}

void TayarlarLogic::save(const QString& programDir, const Values& values)
{
    IniFile ini(PrintServerSettings::fileIn(programDir));
    ini.load();
    for (std::size_t i = 0; i < tabs().size(); ++i) {
        const Tab& t = tabs()[i];
        const QString section = QString::fromLatin1(t.section);
        ini.setValue(section, QString::fromLatin1(t.templateKey), values.templates[i]);
        ini.setValue(section, QString::fromLatin1(t.printerKey), values.printers[i]);
    }
    ini.save();
}

QStringList TayarlarLogic::printerChoices(const QStringList& installed, const QString& stored)
{
    QStringList choices = installed;
    if (!stored.isEmpty() && !choices.contains(stored))
        choices.prepend(stored);
    return choices;
}

QString TayarlarLogic::fileFilter()
{
    return QStringLiteral("Rapor Dosyaları (*.fr3 *.Fr3 *.FR3);;Tüm Dosyalar (*)");
}

} // namespace vl::print
