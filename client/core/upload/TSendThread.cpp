/*
 * Loops over the upload steps on its own thread and reacts to pause and stop requests from others.
 * FWait and m_stop carry the requests, m_state reports back, and one condition variable signals
 * both directions; sleepFor is where the loop rests between steps and after failures. Failures
 * reach run in two ways: an exception, which ends the pass, or the sender's failure counter, which
 * lets the remaining steps run.
 */
#include "client/core/upload/TSendThread.h"

#include "client/core/sending/SendStatus.h"
#include "client/core/upload/TVLSender.h"
#include "core/Clock.h"

#include <chrono>

namespace vl::client {

const std::vector<TSendThread::Step>& TSendThread::steps()
{
    // With the default pause of 500 ms, a full pass over these 19 steps takes at least 9.5
    // seconds, even with nothing to send.
    static const std::vector<Step> kSteps = {
        [](TVLSender& s) { s.sendYeniStok(); },
        [](TVLSender& s) { s.sendYeniCari(); },
        [](TVLSender& s) { s.SendFatura(TFaturaType::ftSatis); },
        [](TVLSender& s) { s.SendFatura(TFaturaType::ftStokCikis); },
        [](TVLSender& s) { s.SendFatura(TFaturaType::ftAlis); },
        [](TVLSender& s) { s.SendFatura(TFaturaType::ftSatisIade); },
        [](TVLSender& s) { s.SendFatura(TFaturaType::ftAlisIade); },
        [](TVLSender& s) { s.SendFatura(TFaturaType::ftSatisIrsaliye); },
        [](TVLSender& s) { s.SendFatura(TFaturaType::ftAlisIrsaliye); },
        [](TVLSender& s) { s.SendFatura(TFaturaType::ftAlinanSiparis); },
        [](TVLSender& s) { s.SendFatura(TFaturaType::ftVerilenSiparis); },
        [](TVLSender& s) { s.SendSayim(); },
        [](TVLSender& s) { s.sendZiyaret(); },
        [](TVLSender& s) { s.sendGPSData(); },
        [](TVLSender& s) { s.sendLOGData(); },
        [](TVLSender& s) { s.SendTalep(); },
        [](TVLSender& s) { s.SendDepoHareket(); },
        [](TVLSender& s) { s.SendCariGiris(); },
        [](TVLSender& s) { s.SendSevkiyat(); },
    };
    return kSteps;
}

TSendThread::TSendThread(TVLSender& sender)
    : TSendThread(sender, Timing())
{
}

TSendThread::TSendThread(TVLSender& sender, Timing timing)
    : m_sender(sender)
    , m_timing(timing)
{
}

TSendThread::~TSendThread()
{
    // wait() is QThread's join; run uses members of this class, so it must have returned before
    // they are destroyed.
    stop();
    wait();
}

void TSendThread::setWait(bool wait)
{
    {
        // The flag is atomic, but it is set under the mutex so that a waiter which has just tested
        // its condition and is about to block cannot miss the notification.
        std::lock_guard guard(m_mutex);
        FWait.store(wait);
    }
    m_changed.notify_all();
}

void TSendThread::stop()
{
    {
        std::lock_guard guard(m_mutex);
        m_stop.store(true);
    }
    m_sender.requestStop();
    m_changed.notify_all();
}

TSendThread::State TSendThread::state() const
{
    std::lock_guard guard(m_mutex);
    return m_state;
}

void TSendThread::waitForState(State s) const
{
    std::unique_lock guard(m_mutex);
    m_changed.wait(guard, [&] { return m_state == s || m_state == State::Finished; });
}

void TSendThread::setState(State s)
{
    {
        std::lock_guard guard(m_mutex);
        m_state = s;
    }
    m_changed.notify_all();
}

bool TSendThread::sleepFor(int ms, bool onPause)
{
    std::unique_lock guard(m_mutex);
    m_changed.wait_for(guard, std::chrono::milliseconds(ms),
                       [&] { return m_stop.load() || (onPause && FWait.load()); });
    // True also when a pause cut the sleep short; run finds out about the pause itself.
    return !m_stop.load();
}

bool TSendThread::mayRunStep() const
{
    return !m_stop.load() && !FWait.load();
}

void TSendThread::run()
{
    int backoff = 0;
    // The last pass ran whole without a failure: its text stands.
    bool done = false;
    while (!m_stop.load()) {
        if (FWait.load())
            SetSendStatus(QString::fromUtf8(kWaitingText));
        else if (!done)
            SetSendStatus(QString::fromUtf8(kSendingText));
        {
            std::unique_lock guard(m_mutex);
            if (FWait.load()) {
                // Set directly, because setState would lock the mutex this thread already holds.
                m_state = State::Paused;
                m_changed.notify_all();
                m_changed.wait(guard, [&] { return m_stop.load() || !FWait.load(); });
            }
            if (m_stop.load())
                break;
            m_state = State::Running;
            m_changed.notify_all();
        }
        // Drops failures counted before this pass, so that they do not cause a back-off here.
        m_sender.takeFailureCount();
        bool failed = false;
        bool whole = true;
        try {
            for (const Step& step : steps()) {
                if (!mayRunStep()) {
                    whole = false;
                    break;
                }
                step(m_sender);
                if (!sleepFor(m_timing.stepPauseMs, true)) {
                    whole = false;
                    break;
                }
            }
        } catch (...) {
            // The step reported what went wrong; the pass ends here and the
            // next one starts over with the new cards.
            failed = true;
        }
        // The counter is read first so that it is emptied even when an exception has already set
        // failed.
        failed = m_sender.takeFailureCount() > 0 || failed;
        done = whole && !failed;
        if (done)
            SetSendStatus(QString::fromUtf8(kDoneText) + QLatin1Char(' ')
                          + vl::Clock::now().toString(QStringLiteral("hh:mm")));
        ++m_passes;
        if (!failed) {
            backoff = 0;
            continue;
        }
        // With the defaults the waits are 5, 10, 20, 40, 80 and 160 seconds, then 300, since 320
        // is over the limit.
        backoff = backoff == 0 ? m_timing.backoffFirstMs : std::min(backoff * 2, m_timing.backoffMaxMs);
        setState(State::BackingOff);
        // A pause does not shorten this wait; it takes effect at the top of the loop afterwards.
        if (!sleepFor(backoff, false))
            break;
    }
    setState(State::Finished);
}

} // namespace vl::client
