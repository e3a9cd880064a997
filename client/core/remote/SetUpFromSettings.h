#pragma once

// A client set up for the server the device's settings file names for the
// signed-in user (TvlClient::configure), with the caller's timeout. A
// settings file that cannot serve (a PORT that is not a number, an API key
// that cannot be read) is thrown as RemoteError Unreachable with its own
// message: to the user the server is not reached, and nothing has been
// called. A missing settings file leaves no address, which the first call
// reports. Testing the connection is left to the caller.

namespace vl::client {

class TvlClient;
class TvlDM;

void setUpFromSettings(TvlClient& client, const TvlDM& dm, int timeoutMs);

} // namespace vl::client
