/*
 * Keeps an INI file in memory through SimpleIni, which stays hidden behind Impl. load() replaces
 * the memory with the file's content, the getters and setters work on the memory alone, and save()
 * writes all of it back. Changing an existing file therefore takes load(), the changes, then
 * save(); without the load() the file would end up holding just the new values.
 */
#include "settings/IniFile.h"

#include <QFile>
#include <QSaveFile>

#include <SimpleIni.h>

#include <map>
#include <mutex>

namespace vl {

namespace {

// One writer at a time per file: the settings window and an adapter may both
// save the server's settings.
std::mutex& writerLock(const QString& path)
{
    // mapLock guards the map only while a lock is looked up; the caller then locks the mutex it
    // gets for the write itself.
    static std::mutex mapLock;
    static std::map<QString, std::unique_ptr<std::mutex>> locks;
    std::lock_guard guard(mapLock);
    // Entries are not removed, and std::map does not move its nodes, so the returned reference
    // stays valid after mapLock is released.
    auto& m = locks[path];
    if (!m)
        m = std::make_unique<std::mutex>();
    return *m;
}

std::string utf8(const QString& s)
{
    return s.toUtf8().toStdString();
}

} // namespace

struct IniFile::Impl {
    // Without multi-key a key repeated in a section holds its last value; without multi-line a
    // value ends with its line.
    CSimpleIniA ini{true /*unicode*/, false /*multi-key*/, false /*multi-line*/};
};

IniFile::IniFile(QString path)
    : m_path(std::move(path))
    , m_impl(std::make_unique<Impl>())
{
    m_impl->ini.SetUnicode(true);
}

// Defined here because unique_ptr needs the complete Impl to delete it, and the header only
// declares that type.
IniFile::~IniFile() = default;

bool IniFile::load()
{
    // Comes before the check for the file, so that a missing file leaves the object empty and not
    // with values of an earlier load.
    m_impl->ini.Reset();
    QFile f(m_path);
    if (!f.exists())
        return false;
    if (!f.open(QIODevice::ReadOnly))
        throw IniError(QStringLiteral("cannot read %1: %2").arg(m_path, f.errorString()));
    const QByteArray data = f.readAll();
    if (m_impl->ini.LoadData(data.constData(), static_cast<size_t>(data.size())) < 0)
        throw IniError(QStringLiteral("cannot parse %1").arg(m_path));
    return true;
}

bool IniFile::contains(const QString& section, const QString& key) const
{
    return m_impl->ini.GetValue(utf8(section).c_str(), utf8(key).c_str(), nullptr) != nullptr;
}

QString IniFile::value(const QString& section, const QString& key, const QString& defaultValue) const
{
    // The nullptr default tells an absent key from an empty one: a key stored as empty gives an
    // empty text, not defaultValue.
    const char* v = m_impl->ini.GetValue(utf8(section).c_str(), utf8(key).c_str(), nullptr);
    return v ? QString::fromUtf8(v) : defaultValue;
}

std::optional<int> IniFile::strictInt(const QString& section, const QString& key) const
{
    const char* v = m_impl->ini.GetValue(utf8(section).c_str(), utf8(key).c_str(), nullptr);
    if (!v)
        return std::nullopt;
    bool ok = false;
    // Spaces around the number are allowed, and the whole text must fit an int: " 12 " gives 12,
    // while "12a", an empty value and "3000000000" give nullopt.
    const int n = QString::fromUtf8(v).trimmed().toInt(&ok);
    return ok ? std::optional<int>(n) : std::nullopt;
}

int IniFile::intValue(const QString& section, const QString& key, int defaultValue) const
{
    return strictInt(section, key).value_or(defaultValue);
}

QStringList IniFile::sections() const
{
    CSimpleIniA::TNamesDepend names;
    m_impl->ini.GetAllSections(names);
    // SimpleIni does not hand the names out in file order; this sort restores it.
    names.sort(CSimpleIniA::Entry::LoadOrder());
    QStringList out;
    for (const auto& n : names)
        out << QString::fromUtf8(n.pItem);
    return out;
}

QStringList IniFile::keys(const QString& section) const
{
    CSimpleIniA::TNamesDepend names;
    m_impl->ini.GetAllKeys(utf8(section).c_str(), names);
    names.sort(CSimpleIniA::Entry::LoadOrder());
    QStringList out;
    for (const auto& n : names)
        out << QString::fromUtf8(n.pItem);
    return out;
}

void IniFile::setValue(const QString& section, const QString& key, const QString& value)
{
    m_impl->ini.SetValue(utf8(section).c_str(), utf8(key).c_str(), utf8(value).c_str());
}

void IniFile::remove(const QString& section, const QString& key)
{
    // The last argument also drops the section once its last key is gone.
    m_impl->ini.Delete(utf8(section).c_str(), utf8(key).c_str(), true);
}

void IniFile::save() const
{
    // The text is made before the lock is taken, so other writers wait only for the disk work. The
    // false leaves out a UTF-8 byte order mark.
    std::string text;
    if (m_impl->ini.Save(text, false) < 0)
        throw IniError(QStringLiteral("cannot format %1").arg(m_path));
    // Held until the function returns, past commit(). Saves of one file follow each other, and the
    // last one replaces the whole content.
    std::lock_guard guard(writerLock(m_path));
    QSaveFile f(m_path);
    if (!f.open(QIODevice::WriteOnly))
        throw IniError(QStringLiteral("cannot write %1: %2").arg(m_path, f.errorString()));
    f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    // The result need not be checked here: after a failed write commit() returns false and the old
    // file stays.
    f.write(text.data(), static_cast<qint64>(text.size()));
    if (!f.commit())
        throw IniError(QStringLiteral("cannot write %1: %2").arg(m_path, f.errorString()));
}

} // namespace vl
