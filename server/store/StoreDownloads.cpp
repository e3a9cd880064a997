#include "store/StoreDownloads.h"

namespace vl::server {

// The store itself is not built yet: every answer is that of an empty store.
QByteArray CreateDizaynStream(const QString&) { return {}; }
QByteArray CreateBolgeCarilerStream(const QString&, qint32) { return {}; }
QByteArray CreateProtokolStream(const QString&, qint32) { return {}; }

} // namespace vl::server
