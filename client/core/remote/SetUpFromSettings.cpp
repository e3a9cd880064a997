#include "client/core/remote/SetUpFromSettings.h"

#include "client/core/db/TvlDM.h"
#include "client/core/remote/RemoteError.h"
#include "client/core/remote/TvlClient.h"
#include "client/core/settings/ClientSettings.h"
#include "client/core/texts/ConvertError.h"

namespace vl::client {

void setUpFromSettings(TvlClient& client, const TvlDM& dm, int timeoutMs)
{
    try {
        ClientSettings settings(dm.settingsPath());
        settings.load();
        client.configure(settings, dm.activeUser());
    } catch (const ConvertError& e) {
        throw RemoteError(RemoteError::Kind::Unreachable, e.message());
    } catch (const SettingsError& e) {
        throw RemoteError(RemoteError::Kind::Unreachable, e.message());
    }
    client.setTimeout(timeoutMs);
}

} // namespace vl::client
