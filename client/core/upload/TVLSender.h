#pragma once

// The upload engine: sends what the salesperson recorded on the device and
// the server does not have yet, one document (or row) per remote call, and
// marks a row sent only after its call returned success. New customers and
// stock cards go first; the keys the server gives them replace the device's
// negative keys everywhere (KeyExchange), and nothing is ever sent while it
// still refers to a negative key.
//
// Failures: a call the server answers with an error (a refused document)
// leaves its row unsent, shows the message in the status line and keeps it
// in VELMORA.ERR; the operation goes on with the next row. A server that
// cannot be reached (or a refused API key) ends the operation with that
// RemoteError after the same report, so the caller stops its pass. A
// document without lines, a collection without items and a request without
// lines are never sent (the server refuses them): they stay unsent and are
// reported once. DbError from the local database ends the operation.
//
// Threads: every operation may run on any thread and blocks on its remote
// calls. All operations of every sender in the process are serialised by
// runLock(): the background sender and the manual send never run at the
// same time. The database is locked only around each read and mark, never
// across a remote call.

#include "client/core/kinds/TFaturaType.h"
#include "client/core/remote/TvlClient.h"

#include <QByteArray>
#include <QSet>
#include <QString>

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

namespace vl::client {

class TvlDM;

class TVLSender {
public:
    struct Options {
        // Folder of VELMORA.ERR; empty: the public Downloads folder.
        QString errorFolder;
        int timeoutMs = TvlClient::kDefaultTimeoutMs;
    };

    // dm must outlive the sender. Reads the server's address once (LoadFromXML).
    explicit TVLSender(TvlDM& dm);
    TVLSender(TvlDM& dm, Options options);
    ~TVLSender();
    TVLSender(const TVLSender&) = delete;
    TVLSender& operator=(const TVLSender&) = delete;

    // Host, port and API key of the signed-in user's server, from the
    // settings file when it exists.
    void LoadFromXML();

    // Held by each operation; a caller that runs several holds it across them.
    static std::unique_lock<std::recursive_mutex> runLock();

    // One kind of unsent data each.
    void SendFatura(TFaturaType tip);
    void SendSevkiyat();
    void SendDepoHareket();
    void SendCariGiris();
    void SendSayim();
    void SendTalep();
    void sendZiyaret();
    void sendGPSData();
    void sendLOGData();
    void SendMendilSiparis();
    // True when every card could be exchanged or none was waiting.
    bool sendYeniCari();
    bool sendYeniStok();

    // Writes E as the only line of VELMORA.ERR.
    void saveError(const QString& E);
    QString errorFile() const;

    // Calls that failed since the last call of this (the sender backs off).
    int takeFailureCount() { return m_failures.exchange(0); }
    // Raised from any thread: operations stop before their next row.
    void requestStop() { m_stop.store(true); }
    bool stopRequested() const { return m_stop.load(); }

private:
    using Call = std::function<void(TvlServerMethodsClient&, const QByteArray&)>;

    // A kind of document kept as a header table and a line table.
    struct DocumentKind {
        QString head;
        QString lines;
        QString lineKey;   // the line column naming its header
        QString headerKey; // the header column it names
        QString sentFlag;  // the header column set to 1 once sent
        // Further condition on the header (alias H); empty: none.
        QString condition{};
        // The lines of the header whose key is :KEY, in their order.
        QString lineSql{};
        // Follows the number of documents in the status line; empty: none.
        QString status{};
        // Names a document, before its ID, in the report of one that cannot be sent.
        QString rowLabel{};
    };
    // The trade documents of a stem and the transfers: TBL<stem>BASLIK with
    // its lines in TBL<stem>HAREKET (FATURAID = KARTNO), sent once ENTEGRE.
    static DocumentKind tradeDocument(const QString& stem, const QString& condition, const QString& status);

    // The client, made on first use; throws RemoteError when the settings
    // named no usable server.
    TvlClient& CreateVLClient();
    // Runs one remote call; true when the server accepted it. A refusal is
    // reported and gives false; a transport failure is reported and thrown.
    bool deliver(const std::function<void(TvlServerMethodsClient&)>& call);
    // Reports a row that could not even be made into a stream.
    void noteFailure(const QString& message);
    // The stream build writes; nothing when build finds nothing to send any
    // more (false) or when a value does not fit its record, which is
    // reported as "label: message". label is read only after build ran, so
    // build may complete it.
    std::optional<QByteArray> buildStream(const QString& label, const std::function<bool(QByteArray&)>& build);
    // Unsent headers of the kind without a line, reported once.
    void reportEmpty(const DocumentKind& kind, const QString& unsent);
    // Opens the ids of the rows to send.
    QList<int> selectIds(const QString& sql);
    // Every row sql gives, each filled into a zeroed record.
    template <class Rec, class Fill>
    std::vector<Rec> readAll(const QString& sql, const QVariantMap& params, Fill fill);
    // Sends each unsent document of the kind that has lines, none with a
    // negative key, as its header and its lines.
    template <class Header, class Line, class FillHeader, class FillLine>
    void sendDocuments(const DocumentKind& kind, FillHeader fillHeader, FillLine fillLine, const Call& call);
    // Sends each unsent row of table meeting condition as one record of Rec;
    // status, when not empty, follows the row count in the status line.
    template <class Rec, class Fill>
    void sendRows(const QString& table, const QString& condition, const QString& status, Fill fill, const Call& call);
    void mark(const QString& sql, const QVariantMap& params);

    TvlDM& m_dm;
    Options m_options;
    QString m_host;
    int m_port = TvlClient::kDefaultPort;
    QString m_apiKey;
    // Why the settings give no usable server; empty when they do.
    QString m_settingsProblem;
    std::unique_ptr<TvlClient> senderClient;
    std::atomic_int m_failures{0};
    std::atomic_bool m_stop{false};
    // Rows already reported as never sendable, so the status line is not
    // flooded every pass. Guarded by runLock().
    QSet<QString> m_reported;
};

// The engine of the open main menu (null when none); the manual send uses it.
std::shared_ptr<TVLSender> activeSender();
void setActiveSender(std::shared_ptr<TVLSender> sender);

} // namespace vl::client
