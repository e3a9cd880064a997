#pragma once

// How an adapter makes its ERP connections. The SQL Server adapters make
// more than one (a catalogue, then the database they work in), so they take
// a factory instead of a finished connection: the program passes the real
// one, tests pass one whose connections answer from prepared rows.
//
// A factory only builds a connection; the caller opens it (on the adapter
// thread) and owns it.

#include "adapters/base/ErpConnection.h"
#include "adapters/base/QtErpConnection.h"

#include <functional>
#include <memory>

namespace vl::server {

using ErpConnectionFactory = std::function<std::unique_ptr<ErpConnection>(ErpDialect dialect, const ErpLogin& login)>;

// Connections over Qt Sql (QtErpConnection): QODBC with FreeTDS for SQL
// Server, QIBASE for Firebird.
ErpConnectionFactory qtErpConnections();

} // namespace vl::server
