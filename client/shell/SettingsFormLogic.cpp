/*
 * Holds the values of a settings form between reading and writing the settings file. One field
 * list drives it: the constructor takes the defaults from the list, load() overwrites them with
 * what the file holds, the setters change them and save() writes them back according to each
 * field's kind. Texts and numbers live in separate maps by key. The admin password stands apart:
 * it is taken in and written, but not read back.
 */
#include "client/shell/SettingsFormLogic.h"

#include "client/core/settings/ClientSettings.h"
#include "client/core/texts/ConvertError.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace vl::client {

namespace {

using K = SettingsFormLogic::Kind;

QStringList ozelKodlar()
{
    return {QStringLiteral("Özel Kod 1"), QStringLiteral("Özel Kod 2"), QStringLiteral("Özel Kod 3"),
            QStringLiteral("Özel Kod 4"), QStringLiteral("Özel Kod 5")};
}

QStringList keyboards()
{
    return {QStringLiteral("Orjinal"), QStringLiteral("Sayısal")};
}

// Each entry gives key, label, kind, choices, default text and default value, in that order. Text
// fields use the default text; list and number fields use the default value and are stored as
// whole numbers, not as the chosen caption. So a fresh CARISIRALAMA holds 1, with a list of 4 + 5
// + 3 = 12 choices.
QList<SettingsFormLogic::Field> makeFields()
{
    return {
        {QStringLiteral("ADMINUSER"),
         QStringLiteral("Yönetici Kullanıcı Adı"),
         K::Text,
         {},
         QStringLiteral("ADMIN"),
         0},
        {QStringLiteral("ADMINPASS"), QStringLiteral("Yönetici Şifresi"), K::Password, {}, QString(), 0},
        {QStringLiteral("SERVERIP"), QStringLiteral("Bina Dışı Server IP"), K::Text, {}, QString(), 0},
        {QStringLiteral("SERVERICIP"), QStringLiteral("Bina İçi Server IP"), K::Text, {}, QString(), 0},
        {QStringLiteral("PRINTSERVERIP"), QStringLiteral("Printer Server IP"), K::Text, {}, QString(), 0},
        {QStringLiteral("PORT"), QStringLiteral("Server Port"), K::Text, {}, QStringLiteral("1453"), 0},
        {QStringLiteral("STOKGRUP"), QStringLiteral("Stok Gruplama"), K::List,
         QStringList{QStringLiteral("Grup Adı")} + ozelKodlar(), QString(), 0},
        {QStringLiteral("CARISIRALAMA"), QStringLiteral("Cari Sıralama"), K::List,
         QStringList{QStringLiteral("Firma Kodu"), QStringLiteral("Firma Adı"), QStringLiteral("Firma Ünvanı"),
                     QStringLiteral("Grup Adı")}
             + ozelKodlar()
             + QStringList{QStringLiteral("Şehir"), QStringLiteral("İlçe"), QStringLiteral("ROOT SIRASI")},
         QString(), 1},
        {QStringLiteral("STOKSIRALAMA"), QStringLiteral("Stok Sıralama"), K::List,
         QStringList{QStringLiteral("Stok Kodu"), QStringLiteral("Cinsi"), QStringLiteral("Grup Adı")} + ozelKodlar(),
         QString(), 1},
        {QStringLiteral("CARIBASLIK"),
         QStringLiteral("Cari Listeleme Başlığı"),
         K::List,
         {QStringLiteral("FIRMAADI"), QStringLiteral("FIRMAUNVANI")},
         QString(),
         0},
        {QStringLiteral("STYLE"),
         QStringLiteral("Renk Düzeni"),
         K::List,
         {QStringLiteral("Orjinal"), QStringLiteral("Coral Crystal"), QStringLiteral("Diamond"), QStringLiteral("Jet"),
          QStringLiteral(" Sterling"), QStringLiteral("Vapor")},
         QString(),
         -1},
        {QStringLiteral("STOKSORGU"),
         QStringLiteral("Hızlı Eklemelerde Kullanılacak Alan"),
         K::List,
         {QStringLiteral("BARKOD"), QStringLiteral("STOKKODU"), QStringLiteral("CİNSİ")},
         QString(),
         0},
        {QStringLiteral("BARKODKLAVYE"), QStringLiteral("Barkod Alanı Klavye Tipi"), K::List, keyboards(), QString(),
         0},
        {QStringLiteral("NUMERICKLAVYE"), QStringLiteral("Miktar Alanı Klavye Tipi"), K::List, keyboards(), QString(),
         0},
        {QStringLiteral("FIYATKLAVYE"), QStringLiteral("Fiyat Alanı Klavye Tipi"), K::List, keyboards(), QString(), 0},
        {QStringLiteral("YAZICIBEKLEME"), QStringLiteral("Yazdırma Bekleme Süresi"), K::Number, {}, QString(), 0},
        {QStringLiteral("YAZICIKOLONSAYISI"), QStringLiteral("Yazıcı Kolon Sayısı"), K::Number, {}, QString(), 0},
        {QStringLiteral("FIYATGRUBU"),
         QStringLiteral("Fiyat Grubu"),
         K::List,
         {QStringLiteral("1. Fiyat"), QStringLiteral("2. Fiyat"), QStringLiteral("3. Fiyat"),
          QStringLiteral("4. Fiyat")},
         QString(),
         0},
        {QStringLiteral("FATURAKOPYASAYISI"), QStringLiteral("Fatura Kopya Sayısı"), K::Number, {}, QString(), 1},
    };
}

bool holdsText(K kind)
{
    return kind == K::Text || kind == K::Password;
}

} // namespace

const QList<SettingsFormLogic::Field>& SettingsFormLogic::fields()
{
    // Built on the first call and kept until the program ends, so the references that fields() and
    // field() hand out stay valid.
    static const QList<Field> kFields = makeFields();
    return kFields;
}

const SettingsFormLogic::Field& SettingsFormLogic::field(const QString& key)
{
    for (const Field& f : fields()) {
        if (f.key == key)
            return f;
    }
    // Unknown keys end here, which makes the lookup double as the key check in text(), setText(),
    // value() and setValue().
    throw std::out_of_range("no settings field " + key.toStdString());
}

SettingsFormLogic::SettingsFormLogic(QString settingsPath)
    : m_path(std::move(settingsPath))
{
    // Every field but the password gets its default here, so the form has values to show even when
    // load() finds no file.
    for (const Field& f : fields()) {
        if (f.kind == K::Text)
            m_texts.insert(f.key, f.defaultText);
        else if (!holdsText(f.kind))
            m_values.insert(f.key, f.defaultValue);
    }
}

bool SettingsFormLogic::load()
{
    ClientSettings settings(m_path);
    // Without a file the values held so far stay as they are.
    if (!settings.load())
        return false;
    for (const Field& f : fields()) {
        // The stored password isn't brought into the form; text() answers with an empty string for
        // it.
        if (f.kind == K::Password)
            continue;
        if (f.kind == K::Text) {
            m_texts.insert(f.key, settings.ReadSetting(f.key, f.defaultText));
            continue;
        }
        // An absent key means the default, but a present key must hold a whole number: "12a" or an
        // empty text throws ConvertError below, with the fields before it already taken over.
        if (!settings.contains(f.key)) {
            m_values.insert(f.key, f.defaultValue);
            continue;
        }
        const QString text = settings.ReadSetting(f.key, QString());
        bool ok = false;
        const int v = text.toInt(&ok, 10);
        if (!ok)
            throw ConvertError(QStringLiteral("Ayar %1: \"%2\" geçerli bir tam sayı değil").arg(f.key, text));
        m_values.insert(f.key, v);
    }
    return true;
}

QString SettingsFormLogic::text(const QString& key) const
{
    return field(key).kind == K::Password ? QString() : m_texts.value(key);
}

void SettingsFormLogic::setText(const QString& key, const QString& text)
{
    if (field(key).kind == K::Password)
        setAdminPassword(text);
    else
        m_texts.insert(key, text);
}

int SettingsFormLogic::value(const QString& key) const
{
    return m_values.value(key, field(key).defaultValue);
}

void SettingsFormLogic::setValue(const QString& key, int value)
{
    m_values.insert(field(key).key, value);
}

void SettingsFormLogic::setNumber(const QString& key, double number)
{
    // Infinity and NaN become 0 first, because converting them, or a double beyond the range of
    // int, to int is undefined in C++. Then 3.9 is cut to 3, and -2.5 to -2, which the clamp
    // raises to 0.
    if (!std::isfinite(number))
        number = 0;
    const double cut = std::trunc(number);
    setValue(key, int(std::clamp(cut, 0.0, double(kNumberMaximum))));
}

void SettingsFormLogic::setAdminPassword(const QString& password)
{
    m_adminPassword = password;
}

void SettingsFormLogic::save() const
{
    ClientSettings::modify(m_path, [this](ClientSettings& s) {
        for (const Field& f : fields()) {
            switch (f.kind) {
            case K::Password:
                // An empty password means none was entered, so none is written; a non-empty one
                // stays in m_adminPassword and is written again by a later save().
                if (!m_adminPassword.isEmpty())
                    s.setAdminPassword(m_adminPassword);
                break;
            case K::Text: s.setValue(f.key, m_texts.value(f.key)); break;
            case K::List:
            case K::Number: s.setValue(f.key, QString::number(value(f.key))); break;
            }
        }
    });
}

} // namespace vl::client
