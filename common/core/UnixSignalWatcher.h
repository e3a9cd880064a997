#pragma once

// Turns SIGTERM and SIGINT into a Qt signal on the thread that created the
// watcher, so a program stops through its normal path (listeners closed,
// work finished, the stop logged) instead of dying mid-call.
// One watcher per process.

#include <QObject>

class QSocketNotifier;

namespace vl {

class UnixSignalWatcher : public QObject {
    Q_OBJECT
public:
    explicit UnixSignalWatcher(QObject* parent = nullptr);
    ~UnixSignalWatcher() override;

signals:
    void terminationRequested(int signalNumber);

private:
    void readSignal();

    QSocketNotifier* m_notifier = nullptr;
};

} // namespace vl
