#pragma once

// The names of VEGA's tables. VEGA keeps every firm and every period in one
// database and tells them apart by prefix: a firm table is "F" + the firm's
// key in four digits + its name (F0012TBLCARI), a period table adds "D" +
// the period's key in four digits (F0012D0003TBLSATFATBASLIK). A value type;
// pure and thread-safe.

#include <QString>

namespace vl::server {

class VegaTables {
public:
    VegaTables() = default;
    // The prefixes as the adapter holds them ("F0012", "D0003").
    VegaTables(QString firma, QString donem);

    // "F" or "D" and the key fitted to four characters: a longer key keeps
    // its first four, a shorter one is left-filled with '0' (12 gives F0012,
    // 12345 F1234, none F0000).
    static QString prefix(QChar letter, const QString& key);

    const QString& firma() const { return m_firma; }
    const QString& donem() const { return m_donem; }
    // F0012 + name.
    QString firm(const char* name) const;
    // F0012D0003 + name.
    QString period(const char* name) const;
    QString period(const QString& name) const;

private:
    QString m_firma;
    QString m_donem;
};

} // namespace vl::server
