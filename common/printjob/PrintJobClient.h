#pragma once

// Sends one print job to vlPrint and waits for its reply: connect, write the
// command line (and the three warehouse lines of PRINTDEPOHAREKET), the size
// line and the block, read the 8-byte reply, close. One job per connection.
//
// Blocking and callable from any thread that has no other use for the
// socket (it makes its own). Every step has a time limit, so a print server
// that is gone or stalled fails the job instead of freezing the caller.
// Throws PrintJobError carrying the message the device shows.

#include "printjob/PrintCommands.h"

#include <QByteArray>
#include <QString>

namespace vl::print {

class PrintJobClient {
public:
    static constexpr quint16 kPort = 1455;
    static constexpr int kConnectTimeoutMs = 5000;
    static constexpr int kReplyTimeoutMs = 30000;

    // The devices always use port 1455; tests name another.
    explicit PrintJobClient(QString host, quint16 port = kPort);

    // connectMs limits the connection; replyMs every later wait (each part
    // of the block written, the reply read).
    void setTimeouts(int connectMs, int replyMs);

    // Sends a label or document job; returns the byte count the server
    // reports having received (not compared with what was sent).
    qint64 send(PrintCommandId command, const QByteArray& block) const;
    // Sends a warehouse movement job with its three lines.
    qint64 sendDepoHareket(const QString& girisDepo, const QString& cikisDepo, const QString& personel,
                           const QByteArray& block) const;

    // The message shown for a failed job: the fixed text, a carriage return
    // and the error's own text.
    static QString failureMessage(const QString& detail);

private:
    qint64 exchange(const QByteArray& head, const QByteArray& block) const;

    QString m_host;
    quint16 m_port;
    int m_connectMs = kConnectTimeoutMs;
    int m_replyMs = kReplyTimeoutMs;
};

} // namespace vl::print
