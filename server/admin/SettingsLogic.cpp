/*
 * Moves the server port and the database connection settings between an INI file and a plain
 * struct of strings. Both load and save open the file anew and keep no parsed copy; what stays
 * between calls is the path and m_hasStoredPassword, which is false until one of them has run.
 */
#include "admin/SettingsLogic.h"

#include "ServerPort.h"
#include "admin/SettingsRefusedError.h"
#include "secrets/SecretBox.h"
#include "settings/IniFile.h"

#include <QDir>

namespace vl::server {

namespace {

const QString kServer = QStringLiteral("SERVER");
const QString kDatabase = QStringLiteral("DATABASE");
const QString kPassword = QStringLiteral("PASSWORD");

} // namespace

SettingsLogic::SettingsLogic(const QString& exeDir)
    : m_file(QDir(exeDir).filePath(QStringLiteral("VELMORA.DAT")))
{
}

ServerSettingsValues SettingsLogic::load()
{
    IniFile ini(m_file);
    ini.load();
    ServerSettingsValues v;
    v.port = ini.value(kServer, QStringLiteral("PORT"), QStringLiteral("1453"));
    v.server = ini.value(kDatabase, QStringLiteral("SERVER"));
    v.user = ini.value(kDatabase, QStringLiteral("USER"));
    v.database = ini.value(kDatabase, QStringLiteral("DATABASE"));
    v.firmaAdi = ini.value(kDatabase, QStringLiteral("FIRMAADI"));
    v.donemAdi = ini.value(kDatabase, QStringLiteral("DONEMADI"));
    // Only the fact that a password exists is passed on; v.password stays empty, so a save of
    // unchanged values keeps the stored one.
    m_hasStoredPassword = !ini.value(kDatabase, kPassword).isEmpty();
    return v;
}

QString SettingsLogic::refusal(const ServerSettingsValues& values)
{
    return ServerPort::refusal(QStringLiteral("Server Port"), values.port);
}

void SettingsLogic::save(const ServerSettingsValues& values)
{
    // Checked before the file is opened, so a refused port leaves no partial change.
    const QString refused = refusal(values);
    if (!refused.isEmpty())
        throw SettingsRefusedError(refused);
    // Read again: the running server may have written the file since the window opened.
    IniFile ini(m_file);
    ini.load();
    ini.setValue(kServer, QStringLiteral("PORT"), values.port);
    ini.setValue(kDatabase, QStringLiteral("SERVER"), values.server);
    ini.setValue(kDatabase, QStringLiteral("USER"), values.user);
    // Three cases: a typed password replaces the stored one in protected form, an empty field
    // leaves an existing key untouched, and a missing key is created empty.
    if (!values.password.isEmpty())
        ini.setValue(kDatabase, kPassword, SecretBox(SecretBox::keyFileFor(m_file)).protect(values.password));
    else if (!ini.contains(kDatabase, kPassword))
        ini.setValue(kDatabase, kPassword, QString());
    ini.setValue(kDatabase, QStringLiteral("DATABASE"), values.database);
    ini.setValue(kDatabase, QStringLiteral("FIRMAADI"), values.firmaAdi);
    ini.setValue(kDatabase, QStringLiteral("DONEMADI"), values.donemAdi);
    ini.save();
    // Taken from the values just saved, so the flag is right without another load.
    m_hasStoredPassword = !ini.value(kDatabase, kPassword).isEmpty();
}

} // namespace vl::server
