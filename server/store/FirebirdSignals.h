#pragma once

// The Firebird client library catches SIGINT and SIGTERM itself and shuts
// its engine down at once: the statement in progress fails with "connection
// shutdown" and a document being imported ends as a failed script. The
// program stops through its own path instead, which lets the adapter job in
// progress finish before the connection closes; this tells the library to
// leave those signals to the program (the program's handler still runs).
// Idempotent; any thread.

namespace vl::server {

void leaveSignalsToProgram();

} // namespace vl::server
