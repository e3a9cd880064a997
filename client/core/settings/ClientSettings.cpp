/*
 * Keeps an XML settings document in memory as an ordered list of name and text pairs. load() fills
 * the list, the lookups and setValue() scan it from the front, and save() writes the whole list
 * back. Edits live only in memory until save() runs, and another load() discards them. Secrets may
 * sit in the list in clear or in protected form: reading accepts both, and save() converts the
 * clear ones. modify() joins load, change and save under a lock per file, so writers in the
 * process do not undo each other's keys.
 */
#include "client/core/settings/ClientSettings.h"

#include "client/core/settings/ClientPaths.h"
#include "secrets/PasswordHash.h"
#include "secrets/SecretBox.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMutex>
#include <QSaveFile>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <memory>

namespace vl::client {

namespace {

constexpr char kRoot[] = "VELMORA";
constexpr char kWebAttribute[] = "WEB";
constexpr char kDefaultWeb[] = "http://www.velmora.com";

// Returns the one mutex that belongs to a settings file, made at the first request. Entries are
// not removed, and the map holds shared pointers, so growth of the map moves the pointers but not
// the mutexes and the returned reference stays valid.
QMutex& writerLock(const QString& path)
{
    static QMutex registryLock;
    static QHash<QString, std::shared_ptr<QMutex>> locks;
    // Covers only the map lookup. It is released on return, before the caller locks the file's own
    // mutex, so a slow write to one file does not hold up writers of another.
    QMutexLocker guard(&registryLock);
    auto& slot = locks[QFileInfo(path).absoluteFilePath()];
    if (!slot)
        slot = std::make_shared<QMutex>();
    return *slot;
}

} // namespace

ClientSettings::ClientSettings(QString filePath)
    : m_path(std::move(filePath))
    , m_web(QString::fromLatin1(kDefaultWeb))
{
}

QString ClientSettings::fileIn(const QString& folder)
{
    return QDir(folder).filePath(QString::fromLatin1(kSettingsFileName));
}

void ClientSettings::modify(const QString& path, const std::function<void(ClientSettings&)>& change)
{
    // Held until the function returns. The mutex is not recursive, so a change() that calls
    // modify() for the same path would wait for itself forever.
    QMutexLocker guard(&writerLock(path));
    ClientSettings settings(path);
    // The false for a missing file can be ignored: change() then starts from an empty list. An
    // exception here or in change() skips the save.
    settings.load();
    change(settings);
    settings.save();
}

bool ClientSettings::exists() const
{
    return QFileInfo::exists(m_path);
}

bool ClientSettings::load()
{
    // Reset before anything can fail, so no value of an earlier load outlives a failed one.
    m_elements.clear();
    m_web = QString::fromLatin1(kDefaultWeb);
    QFile file(m_path);
    if (!file.exists())
        return false;
    if (!file.open(QIODevice::ReadOnly))
        throw SettingsError(QStringLiteral("%1 okunamadı: %2").arg(m_path, file.errorString()));
    QXmlStreamReader xml(&file);
    if (!xml.readNextStartElement() || xml.name() != QLatin1String(kRoot))
        throw SettingsError(QStringLiteral("%1 bir Velmora ayar dosyası değil").arg(m_path));
    // The default set above holds only until a valid root is found: a root without the attribute
    // leaves m_web empty.
    m_web = xml.attributes().value(QLatin1String(kWebAttribute)).toString();
    while (xml.readNextStartElement()) {
        const QString name = xml.name().toString();
        // This also consumes the element's end tag, which puts the reader in place for the next
        // sibling.
        const QString text = xml.readElementText(QXmlStreamReader::IncludeChildElements);
        m_elements.append({name, text});
    }
    // The loop ends in the same way at the root's end tag and at malformed XML; only this check
    // tells the two apart. Elements read before the damage are still in the list when it throws.
    if (xml.hasError())
        throw SettingsError(QStringLiteral("%1 bozuk: %2").arg(m_path, xml.errorString()));
    return true;
}

bool ClientSettings::contains(const QString& key) const
{
    for (const auto& e : m_elements) {
        if (e.first == key)
            return true;
    }
    return false;
}

QString ClientSettings::ReadSetting(const QString& key, const QString& defaultValue) const
{
    // The first match wins, as in setValue(), so a later duplicate is kept in the file but has no
    // effect on lookups.
    for (const auto& e : m_elements) {
        if (e.first == key)
            return e.second;
    }
    return defaultValue;
}

void ClientSettings::setValue(const QString& key, const QString& value)
{
    for (auto& e : m_elements) {
        if (e.first == key) {
            e.second = value;
            return;
        }
    }
    m_elements.append({key, value});
}

vl::SecretBox ClientSettings::secretBox() const
{
    // The key file lives beside the settings file, whose folder may not exist yet.
    const QString folder = QFileInfo(m_path).absolutePath();
    if (!QDir().mkpath(folder))
        throw SettingsError(QStringLiteral("%1 klasörü oluşturulamadı").arg(folder));
    try {
        return vl::SecretBox(vl::SecretBox::keyFileFor(m_path));
    } catch (const vl::SecretError& e) {
        throw SettingsError(e.message());
    }
}

QString ClientSettings::revealedSetting(const char* key, const char* what) const
{
    const QString stored = ReadSetting(QString::fromLatin1(key), QString());
    // Text that is not marked as protected is returned as it is, so the key file is needed only
    // for protected values.
    if (!vl::SecretBox::isProtected(stored))
        return stored;
    const vl::SecretBox box = secretBox();
    try {
        return box.reveal(stored);
    } catch (const vl::SecretError& e) {
        throw SettingsError(QStringLiteral("%1 okunamadı: %2").arg(QString::fromLatin1(what), e.message()));
    }
}

QString ClientSettings::rememberedPassword() const
{
    return revealedSetting(kSecretKey, "Hatırlanan şifre");
}

void ClientSettings::setRememberedPassword(const QString& password)
{
    // Encrypted at once instead of being left to save(), so this call puts no clear password into
    // m_elements.
    setValue(QString::fromLatin1(kSecretKey), secretBox().protect(password));
}

QString ClientSettings::apiKey() const
{
    return revealedSetting(kApiKeyKey, "Sunucunun API anahtarı");
}

void ClientSettings::setApiKey(const QString& key)
{
    setValue(QString::fromLatin1(kApiKeyKey), secretBox().protect(key));
}

bool ClientSettings::hasAdminPassword() const
{
    return !ReadSetting(QString::fromLatin1(kAdminPasswordKey), QString()).isEmpty();
}

bool ClientSettings::verifyAdminPassword(const QString& typed) const
{
    const QString stored = ReadSetting(QString::fromLatin1(kAdminPasswordKey), QString());
    // Without this test an empty stored value would equal an empty typed text in the comparison at
    // the end.
    if (stored.isEmpty())
        return false;
    if (vl::looksLikePasswordHash(stored))
        return vl::verifyLoginPassword(stored, typed);
    // A clear password of an older file; the next save hashes it.
    return stored.compare(typed, Qt::CaseInsensitive) == 0;
}

void ClientSettings::setAdminPassword(const QString& password)
{
    setValue(QString::fromLatin1(kAdminPasswordKey), vl::hashLoginPassword(password));
}

void ClientSettings::save()
{
    const QString secretKey = QString::fromLatin1(kSecretKey);
    const QString apiKeyKey = QString::fromLatin1(kApiKeyKey);
    const QString adminKey = QString::fromLatin1(kAdminPasswordKey);
    // Converts the list itself, so memory and file agree after saving. The format tests keep a
    // value that is already protected from being encrypted or hashed again at each save.
    for (auto& e : m_elements) {
        // An empty value means that no secret is set; hashing it would make hasAdminPassword()
        // report a password.
        if (e.second.isEmpty())
            continue;
        if ((e.first == secretKey || e.first == apiKeyKey) && !vl::SecretBox::isProtected(e.second)) {
            e.second = secretBox().protect(e.second);
        } else if (e.first == adminKey && !vl::looksLikePasswordHash(e.second)) {
            e.second = vl::hashLoginPassword(e.second);
        }
    }

    const QString folder = QFileInfo(m_path).absolutePath();
    if (!QDir().mkpath(folder))
        throw SettingsError(QStringLiteral("%1 klasörü oluşturulamadı").arg(folder));
    // QSaveFile writes to a temporary file and replaces the target only in commit(), so the old
    // settings stay in place if anything fails earlier.
    QSaveFile file(m_path);
    if (!file.open(QIODevice::WriteOnly))
        throw SettingsError(QStringLiteral("%1 yazılamadı: %2").arg(m_path, file.errorString()));
    // Requested before the first write, so that the content does not first land in a file with
    // wider permissions.
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    QXmlStreamWriter xml(&file);
    xml.setAutoFormatting(true);
    xml.writeStartDocument(QStringLiteral("1.0"));
    xml.writeStartElement(QLatin1String(kRoot));
    xml.writeAttribute(QLatin1String(kWebAttribute), m_web);
    for (const auto& e : m_elements)
        xml.writeTextElement(e.first, e.second);
    xml.writeEndElement();
    xml.writeEndDocument();
    // The order matters: after a writer error commit() is not called, and the unfinished temporary
    // file is discarded with the QSaveFile.
    if (xml.hasError() || !file.commit())
        throw SettingsError(QStringLiteral("%1 yazılamadı: %2").arg(m_path, file.errorString()));
}

} // namespace vl::client
