#pragma once

// What the manual send "Verileri Gönder" does apart from its widgets: the
// kinds it offers with their unsent counts, and the sending of the ticked
// kinds through the active upload engine: first the new stock cards and
// customers, then each ticked kind in the table's order, with a pause
// between the operations. The sending holds the engine's run lock for its
// whole length, so the background sender's steps never interleave with it.
// QtCore only; count() on any thread, send() on a worker thread.

#include <QList>
#include <QString>

#include <atomic>
#include <functional>
#include <vector>

namespace vl::client {

class TVLSender;
class TvlDM;

class DataSendLogic {
public:
    struct Kind {
        const char* box;     // the check box's name
        const char* column;  // its column in the count query
        const char* caption; // UTF-8
        std::function<void(TVLSender&)> send;
    };

    static constexpr char kTitle[] = "Verileri Gönder";
    static constexpr char kErrorTitle[] = "Hata";
    // Heads the list of ticked kinds that still hold unsent items after the send.
    static constexpr char kLeftUnsentText[] = "Gönderilemeyen Veriler Var";

    // In the order shown and sent.
    static const std::vector<Kind>& kinds();
    // caption + " (" + n + " Adet)".
    static QString boxText(const Kind& kind, qint64 count);

    // waitMs: the pause before each operation (1000 ms on the device).
    explicit DataSendLogic(TvlDM& dm, int waitMs = 1000);

    // Unsent items per kind, in the order of kinds(). Throws DbError.
    QList<qint64> count();

    // Runs the sequence for the ticked kinds (indexes into kinds()). Returns
    // the text of the error box: why the sequence stopped, or, when every
    // operation ran, the ticked kinds that still hold unsent items (a row the
    // server refused or one still waiting for a card's key); empty when
    // everything ticked went. cancel, when raised, stops the sequence before
    // its next operation.
    QString send(const QList<int>& ticked, const std::atomic_bool* cancel = nullptr);

private:
    // kLeftUnsentText and the ticked kinds with unsent items; empty when none.
    QString leftUnsent(const QList<int>& ticked);

    // False when cancelled.
    bool pause(const std::atomic_bool* cancel) const;

    TvlDM& m_dm;
    int m_waitMs;
};

} // namespace vl::client
