#pragma once

// The print server's reading of one connection, as pure logic: bytes go in
// as they arrive (any split), complete jobs come out.
//
// A job is a command line, for PRINTDEPOHAREKET three more lines (two ASCII
// warehouse names, the salesperson in UTF-8), a size line and that many
// bytes. Lines end in LF (a CR before it is dropped). A line that names no
// command is skipped. A size of 0 or less ends the job with no block and no
// reply, and the connection goes on. The caller sends printReply() for
// every Job event before it prints the job.
//
// Failures end the connection without a reply: a size that is not a
// decimal number fitting 32 bits, a block larger than the limit, a line
// longer than the limit. After a Failure event the reader takes no more.
// One reader per connection; not thread-safe.

#include "printjob/PrintCommands.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <optional>

namespace vl::print {

class PrintJobReader {
public:
    struct Limits {
        qint64 maxBlockBytes = 64LL * 1024 * 1024;
        qsizetype maxLineBytes = 4096; // without the CR LF
    };

    struct Job {
        const PrintCommand* command = nullptr;
        QString girisDepo; // PRINTDEPOHAREKET only
        QString cikisDepo;
        QString personel;
        QByteArray block;
    };

    struct Event {
        enum class Kind {
            Job,      // a whole job: reply, then print
            EmptyJob, // a size of 0 or less: no reply, nothing to print
            Failure,  // close the connection without a reply
        };
        Kind kind = Kind::Job;
        Job job;         // Job and EmptyJob
        qint64 size = 0; // the size line's value
        QString reason;  // Failure: why, for the log
    };

    PrintJobReader();
    explicit PrintJobReader(Limits limits);

    void feed(QByteArrayView bytes);
    // The next complete event from what has been fed, if any.
    std::optional<Event> next();
    bool failed() const { return m_failed; }
    // A job begun and not whole yet, after next() gave all it could: what
    // the log names when the peer closes in its middle.
    struct Unfinished {
        QString command;
        qint64 received = 0;
        qint64 size = -1; // -1: its size line has not arrived
    };
    std::optional<Unfinished> unfinishedJob() const;

private:
    enum class State { Command, Extra, Size, Block };

    std::optional<QByteArray> takeLine();
    Event fail(const QString& reason);
    std::optional<Event> onLine(const QByteArray& line);

    Limits m_limits;
    QByteArray m_buffer;
    qsizetype m_pos = 0;
    State m_state = State::Command;
    Job m_job;
    int m_extraRead = 0;
    qint64 m_size = 0;
    bool m_failed = false;
    QString m_failure;
};

} // namespace vl::print
