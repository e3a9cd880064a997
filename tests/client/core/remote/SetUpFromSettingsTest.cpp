// A client set up from the device's settings file: the address, port and
// key it names for the signed-in user, the caller's timeout, and a settings
// file that cannot serve reported as a server not reached, with its reason.

#include "client/core/remote/SetUpFromSettings.h"
#include "client/core/remote/RemoteError.h"
#include "client/core/remote/TvlClient.h"
#include "client/core/settings/ClientSettings.h"

#include "client/core/ClientTestSupport.h"
#include "secrets/SecretBox.h"

#include <QFile>

#include <gtest/gtest.h>

#include <functional>

namespace {

using vl::client::ClientSettings;
using vl::client::RemoteError;
using vl::client::setUpFromSettings;
using vl::client::TvlClient;

// The port is passed as text, so a value that is not a number can be stored too. Every call sets
// address, port and key again, which repairs the port an earlier case has spoiled.
void writeSettings(const QString& path, const QString& port)
{
    ClientSettings::modify(path, [&port](ClientSettings& s) {
        s.setValue(QStringLiteral("SERVERIP"), QStringLiteral("10.0.0.5"));
        s.setValue(QStringLiteral("PORT"), port);
        s.setApiKey(QStringLiteral("anahtar"));
    });
}

// The timeout is an argument and not a setting, so 1234 must arrive unchanged next to the values
// read from the file.
TEST(SetUpFromSettings, TakesTheAddressAndPortOfTheSettingsAndTheCallersTimeout)
{
    vl::test::ClientHome home(false);
    writeSettings(home.dm().settingsPath(), QStringLiteral("2024"));
    TvlClient client;
    setUpFromSettings(client, home.dm(), 1234);
    EXPECT_EQ(client.host(), QStringLiteral("10.0.0.5"));
    EXPECT_EQ(client.port(), 2024);
    EXPECT_EQ(client.timeout(), 1234);
}

// Callers handle one kind of error for a server they cannot use, so a bad port or an unreadable
// key must surface as RemoteError and not as the error of the settings code.
TEST(SetUpFromSettings, ASettingsFileThatCannotServeIsAServerNotReachedWithItsReason)
{
    vl::test::ClientHome home(false);
    const QString path = home.dm().settingsPath();
    struct Case {
        const char* what;
        std::function<void()> spoil;
        QString reason;
    };
    const Case cases[] = {
        {"a port that is not a number", [&path] { writeSettings(path, QStringLiteral("14x3")); },
         QStringLiteral("14x3")},
        {"a key protected with another installation's key file",
         [&path] {
             // Writing comes first, so that the key is stored under the key file of that moment.
             // Removing the file afterwards leaves a stored key that can no longer be opened.
             writeSettings(path, QStringLiteral("2024"));
             QFile::remove(vl::SecretBox::keyFileFor(path));
         },
         QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.spoil();
        TvlClient client;
        try {
            setUpFromSettings(client, home.dm(), 1234);
            // Reached only when the set-up accepted the spoiled file.
            ADD_FAILURE() << "no error";
        } catch (const RemoteError& e) {
            EXPECT_EQ(e.kind(), RemoteError::Kind::Unreachable);
            EXPECT_FALSE(e.message().isEmpty());
            // For the bad port the message has to quote the text 14x3, so that the user can find
            // the wrong entry.
            EXPECT_TRUE(e.message().contains(c.reason)) << e.message().toStdString();
        }
    }
}

} // namespace
