#pragma once

// The Firebird client library catches SIGINT and SIGTERM itself and shuts
// its engine down at once: the statement in progress fails with "connection
// shutdown" and a document being imported ends as a failed script. A
// program that stops through a handler of its own (vlServer, which lets the
// adapter job in progress finish before the connection closes) calls this
// once at start, so the library leaves those signals to it; the program's
// handler still runs. Idempotent; any thread.

namespace vl::server {

void leaveSignalsToProgram();

} // namespace vl::server
