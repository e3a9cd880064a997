#pragma once

// The ERP lists of the administration windows (salespeople, customers,
// stock cards), each read by the adapter's own SQL text with openQ in one
// job on the adapter thread. The GUI thread never waits: the answer comes
// back later on the window's thread, and not at all when the window is gone
// by then. Without an adapter, or when the adapter's ERP lacks the list,
// the answer carries no rows and says why.
//
// Construct and call on the GUI thread; the host (may be null) must outlive
// the object.

#include "adapters/base/ErpConnection.h"

#include <QList>
#include <QString>

#include <functional>

class QObject;

namespace vl::server {

class AdapterHost;
class TvlUniversalDataMod;

struct ErpList {
    QueryRows rows;
    // Why there are no rows; empty when the list was read.
    QString unavailable;
    // true when reading failed for another reason than the ERP lacking the
    // list (the window reports it as an error).
    bool failed = false;
};

class AdminErp {
public:
    using Done = std::function<void(const ErpList&)>;

    explicit AdminErp(AdapterHost* host);

    bool hasAdapter() const { return m_host != nullptr; }

    // KARTNO, ADSOYAD.
    void salespeople(QObject* context, Done done);
    // The customers without the keys of leaveOut: KARTNO, ISSEL, FIRMAKODU,
    // FIRMAADI, FIRMAUNVANI, KOD1..KOD5.
    void customers(const QList<qint32>& leaveOut, QObject* context, Done done);
    // The customers of keys: KARTNO, FIRMAKODU, FIRMAADI, FIRMAUNVANI.
    void readCustomers(const QList<qint32>& keys, QObject* context, Done done);
    // Every stock card: KARTNO, STOKKODU, CINSI.
    void stockCards(QObject* context, Done done);

    // "1,2,3": keys as the adapters' SQL texts take them.
    static QString keyList(const QList<qint32>& keys);

private:
    void fetch(std::function<QString(TvlUniversalDataMod&)> sql, QObject* context, Done done);

    AdapterHost* m_host;
};

} // namespace vl::server
