#pragma once

// The device-wide settings the administrator edits in TayarlarForm: one
// entry per settings key with its caption, kind, list items and the value
// shown when the key is missing. Values are read when the form is made and
// written, every key in table order, when it is closed with "Kapat". QtCore
// only.
//
// The administrator password is never shown: the field starts empty, and
// only a typed password replaces the stored hash.

#include "core/TypedNumber.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

namespace vl::client {

class SettingsFormLogic {
public:
    enum class Kind { Text, Password, List, Number };

    struct Field {
        QString key;
        QString caption;
        Kind kind;
        // The list's items, in index order.
        QStringList items;
        // Shown when the key is missing: the text, or the index / number.
        QString defaultText;
        int defaultValue;
    };

    static constexpr int kNumberMaximum = 10000;
    // Numbers are whole: seconds, columns, copies.
    static constexpr TypedNumber::Kind kNumberKind{.whole = true};

    static const QList<Field>& fields();
    // Throws std::out_of_range for a key that is not in the table.
    static const Field& field(const QString& key);

    explicit SettingsFormLogic(QString settingsPath);

    // False, leaving the values of the table, when the file does not exist.
    // Throws ConvertError for a list or number key that is not a decimal
    // integer (the keys before it are read), SettingsError for a file that
    // cannot be read.
    bool load();

    QString text(const QString& key) const;
    void setText(const QString& key, const QString& text);
    // A list's index (-1: nothing chosen) or a number.
    int value(const QString& key) const;
    void setValue(const QString& key, int value);
    // A typed number: cut to an integer within 0 to 10000.
    void setNumber(const QString& key, double number);
    // "" keeps the stored administrator password.
    void setAdminPassword(const QString& password);

    // Writes every key, creating the file when missing. Throws SettingsError.
    void save() const;

private:
    QString m_path;
    QHash<QString, QString> m_texts;
    QHash<QString, int> m_values;
    QString m_adminPassword;
};

} // namespace vl::client
