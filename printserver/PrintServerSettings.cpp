/*
 * Reads the settings file once, in the constructor, and answers queries from that loaded copy. The
 * three job getters differ only in the section and keys they pass to job(), which supplies the
 * default template.
 */
#include "PrintServerSettings.h"

#include <QDir>

namespace vl::print {

PrintServerSettings::PrintServerSettings(const QString& programDir)
    : m_programDir(programDir)
    , m_ini(std::make_unique<IniFile>(fileIn(programDir)))
{
    m_ini->load();
}

QString PrintServerSettings::fileIn(const QString& programDir)
{
    return programDir + QStringLiteral("VELMORA.DAT");
}

// The label default is a full path in the program folder, while the other two are bare names left
// for the caller to resolve. A section that is neither ETIKET nor DEPOHAREKET gets the Fatura
// default.
QString PrintServerSettings::defaultTemplate(const QString& section) const
{
    if (section.compare(QLatin1String("ETIKET"), Qt::CaseInsensitive) == 0)
        return m_programDir + QStringLiteral("Etiket.Fr3");
    if (section.compare(QLatin1String("DEPOHAREKET"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("DepoHareket.Fr3");
    return QStringLiteral("Fatura.Fr3");
}

PrintServerSettings::Job PrintServerSettings::job(const QString& section, const QString& templateKey,
                                                  const QString& printerKey) const
{
    return Job{m_ini->value(section, templateKey, defaultTemplate(section)), m_ini->value(section, printerKey)};
}

PrintServerSettings::Job PrintServerSettings::etiket() const
{
    return job(QStringLiteral("ETIKET"), QStringLiteral("DOSYAADI"), QStringLiteral("YAZICI"));
}

PrintServerSettings::Job PrintServerSettings::depoHareket() const
{
    return job(QStringLiteral("DEPOHAREKET"), QStringLiteral("DOSYAADI"), QStringLiteral("YAZICI"));
}

PrintServerSettings::Job PrintServerSettings::fatura(const QString& prefix) const
{
    return job(QStringLiteral("FATURA"), prefix + QStringLiteral("DIZAYN"), prefix + QStringLiteral("YAZICI"));
}

QString PrintServerSettings::reportDir() const
{
    const QString dir = m_ini->value(QStringLiteral("GENEL"), QStringLiteral("RAPORDIZINI"));
    if (dir.trimmed().isEmpty())
        return m_programDir;
    // A relative folder counts from the program folder: "Raporlar" under "/opt/vl/" gives
    // "/opt/vl/Raporlar/". An absolute one is kept. cleanPath() drops a trailing slash, so the
    // next line restores it.
    const QString clean = QDir::cleanPath(QDir(m_programDir).absoluteFilePath(dir));
    return clean.endsWith(QLatin1Char('/')) ? clean : clean + QLatin1Char('/');
}

qint64 PrintServerSettings::maxBlockBytes() const
{
    int mb = m_ini->intValue(QStringLiteral("GENEL"), QStringLiteral("MAXBLOCKMB"), kDefaultMaxBlockMb);
    if (mb <= 0)
        mb = kDefaultMaxBlockMb;
    // Widened before multiplying, since 2048 MB is 2147483648 bytes, one more than a 32-bit int
    // holds. The default 64 gives 67108864.
    return qint64(mb) * 1024 * 1024;
}

// An absent key and a present but empty one are told apart, because the listener falls back to the
// local networks only for the absent key.
std::optional<QString> PrintServerSettings::allowedClients() const
{
    if (!m_ini->contains(QStringLiteral("GENEL"), QStringLiteral("ALLOWEDCLIENTS")))
        return std::nullopt;
    return m_ini->value(QStringLiteral("GENEL"), QStringLiteral("ALLOWEDCLIENTS"));
}

} // namespace vl::print
