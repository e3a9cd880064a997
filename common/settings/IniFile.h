#pragma once

// An INI settings file (VELMORA.DAT of the server and the print server).
// Sections and keys are matched without regard to case, order and comments
// are kept, values are UTF-8. Saving is atomic (a temporary file renamed over
// the old one) with mode 0600, and only one writer per file at a time in the
// process. Not thread-safe itself: each thread uses its own IniFile.

#include "core/Error.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

namespace vl {

class IniError : public Error {
public:
    using Error::Error;
};

class IniFile {
public:
    explicit IniFile(QString path);
    ~IniFile();
    IniFile(const IniFile&) = delete;
    IniFile& operator=(const IniFile&) = delete;

    // A missing file reads as empty and returns false; an unreadable one throws IniError.
    bool load();
    const QString& path() const { return m_path; }

    bool contains(const QString& section, const QString& key) const;
    QString value(const QString& section, const QString& key, const QString& defaultValue = {}) const;
    // The key as a strict integer; the default when absent, empty or not a number.
    int intValue(const QString& section, const QString& key, int defaultValue) const;
    // nullopt when absent or not a strict integer.
    std::optional<int> strictInt(const QString& section, const QString& key) const;
    QStringList sections() const;
    QStringList keys(const QString& section) const;

    void setValue(const QString& section, const QString& key, const QString& value);
    void remove(const QString& section, const QString& key);

    // Throws IniError when the file cannot be written; the old file is then untouched.
    void save() const;

private:
    struct Impl;
    QString m_path;
    std::unique_ptr<Impl> m_impl;
};

} // namespace vl
