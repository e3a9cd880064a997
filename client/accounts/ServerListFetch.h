#pragma once

// One fetch of a record stream from the server for the statement, detailed
// statement, overdue invoices, past sale prices and invoice lines: a new
// connection set up from the settings file and the signed-in user (the
// server's address, PORT and API key), tested, the remote method called,
// the price reply inflated, and the connection released. Nothing is cached.
//
// Blocks on the network: call it on a worker thread, never on the GUI
// thread. Errors: RemoteError for any failure (a settings value that cannot
// be read, a server that cannot be reached, a method that failed, a reply
// that cannot be unpacked).

#include <QByteArray>
#include <QString>

namespace vl::client {

class TvlDM;

class ServerListFetch {
public:
    enum class Kind { Ekstre, DetayEkstre, VadesiGecen, SatisFiyatlari };

    // dm must outlive this; it is read for the settings path and the user.
    explicit ServerListFetch(TvlDM& dm, int timeoutMs);

    // key: the customer; birimID: the stock unit (past prices only).
    QByteArray fetch(Kind kind, int key, int birimID = 0) const;
    // The lines of invoice kartNo (CreateFaturaDetayStream with kind T).
    QByteArray faturaDetay(int T, int kartNo) const;

private:
    template <class Call>
    QByteArray call(Call&& method) const;

    TvlDM& m_dm;
    int m_timeoutMs;
};

} // namespace vl::client
