// The client's XML settings file as anyone could leave it in the user's
// folder. A file the client loads must give its keys and secrets (or the
// documented refusal), and must read the same after the client saves it.

#include "FuzzFailure.h"
#include "FuzzFolder.h"
#include "FuzzTargets.h"

#include "client/core/settings/ClientSettings.h"
#include "secrets/SecretBox.h"

namespace vl::fuzz {

namespace {

const QString kClientFolder = QStringLiteral("client");

using vl::client::ClientSettings;
using vl::client::SettingsError;

const char* const kPlainKeys[] = {"ADMINUSER",    "EKRANFIYAT", "LOGO",  "PORT",        "PRINTSERVERIP",
                                  "SIFREHATIRLA", "STOKGRUP",   "STYLE", "USEBINAICIIP"};

struct Secrets {
    QString password;
    QString apiKey;
};

// The secrets in clear; an empty one stands for a secret of another installation.
Secrets revealed(const ClientSettings& settings)
{
    Secrets s;
    try {
        s.password = settings.rememberedPassword();
    } catch (const SettingsError&) {
    }
    try {
        s.apiKey = settings.apiKey();
    } catch (const SettingsError&) {
    }
    return s;
}

} // namespace

void fuzzClientSettings(const QByteArray& input)
{
    const QString path = writeFuzzFile(kClientFolder, QStringLiteral("VELMORA.DAT"), input);
    ClientSettings settings(path);
    try {
        settings.load();
    } catch (const SettingsError& e) {
        expect(e.what()[0] != '\0', "a refused settings file without a message");
        return;
    }
    settings.hasAdminPassword();
    const Secrets secrets = revealed(settings);
    settings.setRememberedPassword(secrets.password);
    settings.setApiKey(secrets.apiKey);
    settings.save();

    ClientSettings again(path);
    expect(again.load(), "the saved settings file is gone");
    expect(again.web() == settings.web(), "the web address changed on saving");
    for (const char* key : kPlainKeys) {
        const QString name = QLatin1String(key);
        expect(again.ReadSetting(name, QStringLiteral("-")) == settings.ReadSetting(name, QStringLiteral("-")),
               std::string("the key ") + key + " changed on saving");
    }
    const Secrets after = revealed(again);
    expect(after.password == secrets.password && after.apiKey == secrets.apiKey, "a secret changed on saving");
}

} // namespace vl::fuzz
