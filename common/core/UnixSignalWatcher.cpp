/*
 * Carries SIGTERM and SIGINT out of signal context through a socket pair: forwardSignal writes the
 * signal number as one byte to end 0, and the notifier on end 1 wakes the event loop, where
 * readSignal emits terminationRequested. The pair is global because a signal handler is given no
 * object to work with.
 */
#include "core/UnixSignalWatcher.h"

#include <QSocketNotifier>

#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

namespace vl {

namespace {

// The handler may only write to a descriptor; the notifier reads it on the
// watcher's thread.
int gSignalPipe[2] = {-1, -1};

extern "C" void forwardSignal(int signalNumber)
{
    const unsigned char byte = static_cast<unsigned char>(signalNumber);
    [[maybe_unused]] const ssize_t written = ::write(gSignalPipe[0], &byte, 1);
}

} // namespace

UnixSignalWatcher::UnixSignalWatcher(QObject* parent)
    : QObject(parent)
{
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, gSignalPipe) != 0)
        return;
    m_notifier = new QSocketNotifier(gSignalPipe[1], QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &UnixSignalWatcher::readSignal);
    struct sigaction action = {};
    action.sa_handler = forwardSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    // Both handlers go in last, once the pair and its notifier exist to receive what they write.
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
}

UnixSignalWatcher::~UnixSignalWatcher()
{
    if (gSignalPipe[0] < 0)
        return;
    // The default actions return before the descriptors close, so a later signal does not write to
    // a closed or reused descriptor.
    std::signal(SIGTERM, SIG_DFL);
    std::signal(SIGINT, SIG_DFL);
    ::close(gSignalPipe[0]);
    ::close(gSignalPipe[1]);
    gSignalPipe[0] = gSignalPipe[1] = -1;
}

void UnixSignalWatcher::readSignal()
{
    unsigned char byte = 0;
    if (::read(gSignalPipe[1], &byte, 1) == 1)
        emit terminationRequested(byte);
}

} // namespace vl
