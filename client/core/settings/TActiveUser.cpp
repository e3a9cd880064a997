/*
 * Fills the signed-in user's record from two sources. readActiveUserSettings() walks a table of
 * rules, each tying a settings key to a conversion and a member, and apply() converts the text and
 * assigns it. readSalespersonRow() copies the personal values from a query row. The two write
 * different members, so neither overwrites what the other has read. Pointers to members let a
 * single loop serve bool, int and double fields.
 */
#include "client/core/settings/TActiveUser.h"

#include "client/core/db/Query.h"
#include "client/core/settings/ClientSettings.h"
#include "client/core/texts/ConvertError.h"

#include <QLocale>

#include <cmath>
#include <variant>

namespace vl::client {

namespace {

// How a key's text becomes a field.
enum class Conversion {
    // This conversion cannot fail: any other text, "01" and the empty one included, gives false.
    Switch,    // true exactly for "1"
    // Unlike Switch, a text that is not an integer throws here.
    IntSwitch, // true when the text is the integer 1 ("01" too)
    Integer,
    // A stored "0" therefore becomes price list 1 in the record.
    IntegerPlusOne, // the file keeps the price list 0-based
    Columns,        // an integer; below 1 means 40
    Real,           // '.' decimals, no grouping
};

// One row of the table. The kind of member must fit the conversion: bool for Switch and IntSwitch,
// int for Integer, IntegerPlusOne and Columns, double for Real. The compiler does not check this;
// a mismatch makes std::get throw std::bad_variant_access when the row is applied.
struct KeyRule {
    const char* key;
    // Used only when the key is missing, and converted like a stored text. An element that is
    // present but empty gives an empty text instead, which the numeric conversions reject.
    const char* absent;
    Conversion conversion;
    std::variant<bool TActiveUser::*, int TActiveUser::*, double TActiveUser::*> field;
};

using A = TActiveUser;
using C = Conversion;

// The order matters: a bad number stops the reading where it stands.
const KeyRule kRules[] = {
    {"KREDIKARTTAHSILATFIYATDEGISTIR", "0", C::Switch, &A::FKrediKartTahsilkatFiyatDegistir},
    {"KREDIKARTTAHSILATFIYATGRUBU", "1", C::Integer, &A::FKrediKartTahsilkatFiyatGrubu},
    {"KREDIKARTKOMISYONU", "0", C::Real, &A::FKKKomisyon},
    {"YENIKAYIT", "0", C::Switch, &A::FYeniStok},
    {"YENIKAYIT", "0", C::Switch, &A::FYeniCari},
    {"FATURAKAPAT", "0", C::Switch, &A::FFaturaKapat},
    {"TAHSILATKAPAT", "0", C::Switch, &A::FTahsilatKapat},
    {"YERDOGRULAMA", "0", C::Switch, &A::FYerDogrula},
    {"BASITTOPLUGIRIS", "0", C::Switch, &A::FBasitTopluGiris},
    {"GELISMISSTOKEKLE", "0", C::Switch, &A::FExtStokEkle},
    {"EKRANFIYAT", "0", C::Switch, &A::FKDVDahilFiyat},
    {"TAHSILATTAMAMLA", "0", C::Switch, &A::FFaturaTahsilatTamamla},
    {"AUTOSEND", "1", C::Switch, &A::FAutoSend},
    {"ENTEGREBUTTON", "1", C::Switch, &A::FEntegreVisible},
    {"SATIRBIRLESTIR", "1", C::Switch, &A::FSatirBirlestir},
    {"RISKLIMITISATISIPTAL", "0", C::Switch, &A::FRiskLimitiSatisIptal},
    {"CARIFIYATGRUBU", "1", C::Switch, &A::FCariFiyatGrubu},
    {"STOKINDIRIMYUZDE", "1", C::Switch, &A::FFaturaStokIndirimYuzde},
    {"FAZLATALEP", "1", C::Switch, &A::FFazlaTalep},
    {"BORCVADESI", "0", C::Switch, &A::FBorcVadesi},
    {"BORCVADEGUNU", "0", C::Integer, &A::FVadeGunu},
    {"TAHSILATSIL", "1", C::Switch, &A::FTahsilatSil},
    {"FATURASIL", "1", C::Switch, &A::FFaturaSil},
    {"FIYATGRUBU", "1", C::IntegerPlusOne, &A::FFiyatGrubu},
    {"ISKONTOYAP", "1", C::Switch, &A::FIskonto},
    {"FIYATDEGISTIR", "1", C::Switch, &A::FFiyatDegis},
    {"EKSISATISYAP", "1", C::Switch, &A::FEksiSatis},
    {"TARIHDEGISTIR", "1", C::Switch, &A::FTarihDegistir},
    {"BOLGECARILER", "0", C::Switch, &A::FBolgeCariler},
    {"ROOTGUNU", "0", C::Switch, &A::FRootGunu},
    {"ROOTSIRA", "0", C::Switch, &A::FRootSira},
    {"DEPOSTOK", "0", C::Switch, &A::FDepoStok},
    {"KARLILIKRAPOR", "1", C::Switch, &A::FKarlilikRapor},
    {"BARKODKLAVYE", "0", C::Integer, &A::FBarkodKB},
    {"FIYATKLAVYE", "0", C::Integer, &A::FFiyatKB},
    {"NUMERICKLAVYE", "0", C::Integer, &A::FMiktarKB},
    {"STOKSORGU", "0", C::Integer, &A::FSorguField},
    {"CARIBASLIK", "0", C::Integer, &A::FCariBaslik},
    {"CARISIRALAMA", "1", C::Integer, &A::FCariSirala},
    {"STOKSIRALAMA", "1", C::Integer, &A::FStokSirala},
    {"FATURALISTDETAY", "1", C::IntSwitch, &A::FFaturaListDetay},
    {"FATURAOPENKEYBOARD", "1", C::IntSwitch, &A::FFaturaOpenKeyboard},
    {"BARKODOPENKEYBOARD", "1", C::IntSwitch, &A::FBarkodKlavyeAc},
    {"SUREKLIGIRIS", "0", C::IntSwitch, &A::FSurekliGiris},
    {"LOCALPRINTER", "0", C::IntSwitch, &A::FLocalPrinter},
    {"YAZICIBEKLEME", "0", C::Integer, &A::FYaziciBekleme},
    {"YAZICIKOLONSAYISI", "40", C::Columns, &A::FYaziciKolonSayisi},
    {"STOKSECTUMSTOKLAR", "1", C::IntSwitch, &A::FStokSecTumStoklar},
    {"STOKSECFIYATGRUBU", "1", C::IntSwitch, &A::FStokSecFiyatGrubu},
    {"FATURAURUNLISTESI", "0", C::IntSwitch, &A::FFaturadaUrunListesi},
    {"KILOMETREKONTROL", "1", C::IntSwitch, &A::FKilometreKOntrol},
    {"FATURAKOPYASAYISI", "1", C::Integer, &A::FFaturaKopyaSayisi},
    {"SEPET", "1", C::IntSwitch, &A::FSepet},
};

// Reads base 10 only. A number beyond the range of int fails in the same way as a text without
// digits, and the message carries the key so that the faulty setting can be found.
int toInteger(const QString& key, const QString& text)
{
    bool ok = false;
    const int v = text.toInt(&ok, 10);
    if (!ok)
        throw ConvertError(QStringLiteral("Ayar %1: \"%2\" geçerli bir tam sayı değil").arg(key, text));
    return v;
}

double toReal(const QString& key, const QString& text)
{
    bool ok = false;
    // The C locale fixes the decimal point, so "2.5" reads the same whatever the language of the
    // device.
    const double v = QLocale::c().toDouble(text, &ok);
    // Qt also parses texts such as "inf" and "nan" successfully, so the ok flag alone would let
    // them into later calculations.
    if (!ok || !std::isfinite(v))
        throw ConvertError(QStringLiteral("Ayar %1: \"%2\" geçerli bir sayı değil").arg(key, text));
    return v;
}

// The conversion throws before the assignment takes place, so a bad text leaves its own member as
// it was.
void apply(const KeyRule& rule, const QString& text, TActiveUser& user)
{
    const QString key = QString::fromLatin1(rule.key);
    switch (rule.conversion) {
    case C::Switch: user.*std::get<bool A::*>(rule.field) = text == QLatin1String("1"); break;
    case C::IntSwitch: user.*std::get<bool A::*>(rule.field) = toInteger(key, text) == 1; break;
    case C::Integer: user.*std::get<int A::*>(rule.field) = toInteger(key, text); break;
    case C::IntegerPlusOne: user.*std::get<int A::*>(rule.field) = toInteger(key, text) + 1; break;
    case C::Columns: {
        const int columns = toInteger(key, text);
        // A stored "0" or "-5" gives 40, while "32" stays 32.
        user.*std::get<int A::*>(rule.field) = columns < 1 ? 40 : columns;
        break;
    }
    case C::Real: user.*std::get<double A::*>(rule.field) = toReal(key, text); break;
    }
}

} // namespace

// The settings must have been loaded before, otherwise the keys read as absent. Each rule writes
// its member whether or not the key exists, so reading again also resets an option whose key has
// gone. One key may feed several members: YENIKAYIT sets both FYeniStok and FYeniCari.
void readActiveUserSettings(const ClientSettings& settings, TActiveUser& user)
{
    // No rule covers this member. Setting it ahead of the loop clears it even when a bad number
    // ends the reading.
    user.FGunKapali = false;
    for (const KeyRule& rule : kRules) {
        const QString text = settings.ReadSetting(QString::fromLatin1(rule.key), QString::fromLatin1(rule.absent));
        apply(rule, text, user);
    }
}

// Neither reader here sets FBinaIci, so its initial false selects SERVERIP until a caller changes
// it.
QString ServerAddressKey(const TActiveUser& user)
{
    return user.FBinaIci ? QStringLiteral("SERVERICIP") : QStringLiteral("SERVERIP");
}

// There are no fallbacks as there are for the settings: what the query returns replaces the
// initial values, such as the 1 in FDepo and FPersonel. Members without a column here, FMaxIskonto
// and FSatisLimiti among them, keep what they held.
void readSalespersonRow(const Query& q, TActiveUser& user)
{
    user.FKasa = q.asInteger(QStringLiteral("KASAKARTNO"));
    user.FDepo = q.asInteger(QStringLiteral("DEPOKARTNO"));
    user.FPersonel = q.asInteger(QStringLiteral("KARTNO"));
    user.FPersonelAdi = q.asString(QStringLiteral("PERSONEL"));
    user.FAracKapasite = q.asDouble(QStringLiteral("ARACKAPASITE"));
    user.FBelgeBaslik = q.asString(QStringLiteral("BELGEBASLIK"));
    user.FFaturaNo = q.asInteger(QStringLiteral("FATURANO"));
    user.FTahsilatNo = q.asInteger(QStringLiteral("TAHSILATNO"));
}

} // namespace vl::client
