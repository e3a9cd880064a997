#pragma once

// The three downloads answered from the server's own SQLite store
// (VELMORA.DB in the program folder) rather than by the ERP adapter. Each
// call opens its own connection, so they never wait for the adapter queue
// and may run on any thread.

#include <QByteArray>
#include <QString>

namespace vl::server {

// Every print-layout row as a TDizaynRecord, in the store's row order.
QByteArray CreateDizaynStream(const QString& storeFile);
// The first region whose ID is greater than afterId with its customer rows;
// empty when there is none.
QByteArray CreateBolgeCarilerStream(const QString& storeFile, qint32 afterId);
// The first protocol whose ID is greater than afterId with its rules and
// campaigns; empty when there is none.
QByteArray CreateProtokolStream(const QString& storeFile, qint32 afterId);

} // namespace vl::server
