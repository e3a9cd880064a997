/*
 * Fetches raw record streams from the server, with a fresh connection for each fetch. fetch and
 * faturaDetay wrap their remote method in a lambda and hand it to call, which sets up and tests a
 * client before running it. The bytes go back as received, except past prices, which are inflated
 * first.
 */
#include "client/accounts/ServerListFetch.h"

#include "client/core/db/TvlDM.h"
#include "client/core/remote/RemoteError.h"
#include "client/core/remote/SetUpFromSettings.h"
#include "client/core/remote/StreamTools.h"
#include "client/core/remote/TvlClient.h"

#include "records/WireError.h"

namespace vl::client {

ServerListFetch::ServerListFetch(TvlDM& dm, int timeoutMs)
    : m_dm(dm)
    , m_timeoutMs(timeoutMs)
{
}

template <class Call>
QByteArray ServerListFetch::call(Call&& method) const
{
    // Local to the call, so the connection ends once the lambda has returned its bytes.
    TvlClient client;
    setUpFromSettings(client, m_dm, m_timeoutMs);
    client.testConnection();
    return method(client.vlServerMethodsClient());
}

QByteArray ServerListFetch::fetch(Kind kind, int key, int birimID) const
{
    return call([kind, key, birimID](TvlServerMethodsClient& proxy) {
        switch (kind) {
        case Kind::Ekstre: return proxy.CreateEkstreStream(key);
        case Kind::DetayEkstre: return proxy.CreateDetayEkstreStream(key);
        case Kind::VadesiGecen: return proxy.createVadesiGecenFaturaStream(key);
        case Kind::SatisFiyatlari: break;
        }
        // Only SatisFiyatlari gets here, by breaking out of the switch; an empty reply skips the
        // inflating.
        const QByteArray packed = proxy.createStokSatisFiyatlariStream(key, birimID);
        if (packed.isEmpty())
            return packed;
        try {
            return DecompressStream(packed);
        } catch (const records::WireError& e) {
            // Keeps RemoteError the one error type callers must handle.
            throw RemoteError(RemoteError::Kind::BadReply, e.message());
        }
    });
}

QByteArray ServerListFetch::faturaDetay(int T, int kartNo) const
{
    return call([T, kartNo](TvlServerMethodsClient& proxy) { return proxy.CreateFaturaDetayStream(T, kartNo); });
}

} // namespace vl::client
