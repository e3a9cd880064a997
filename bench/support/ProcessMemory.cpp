/*
 * Reads memory figures from the text files the Linux kernel keeps under /proc, and resets the peak
 * by writing to clear_refs. The calls for the own process pass its pid or use /proc/self.
 */
#include "ProcessMemory.h"

#include <QByteArray>
#include <QFile>
#include <QString>

#include <unistd.h>

namespace vl::bench {

namespace {

// The name includes its colon. A line "VmHWM:    1234 kB" loses the name and the blanks around the
// rest, and the first word left gives 1234.
long statusFigureKb(const QString& statusFile, const QByteArray& name)
{
    QFile f(statusFile);
    // The open fails once the process is gone, which callers see as -1.
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : f.readAll().split('\n')) {
        if (line.startsWith(name))
            return line.mid(name.size()).trimmed().split(' ').front().toLong();
    }
    return -1;
}

} // namespace

long ProcessMemory::peakKb(qint64 pid)
{
    return statusFigureKb(QStringLiteral("/proc/%1/status").arg(pid), "VmHWM:");
}

long ProcessMemory::ownPeakKb()
{
    return peakKb(::getpid());
}

long ProcessMemory::ownResidentKb()
{
    return statusFigureKb(QStringLiteral("/proc/self/status"), "VmRSS:");
}

bool ProcessMemory::resetOwnPeak()
{
    return resetPeak(::getpid());
}

bool ProcessMemory::resetPeak(qint64 pid)
{
    // "5" resets the peak resident set size (proc(5), clear_refs).
    QFile f(QStringLiteral("/proc/%1/clear_refs").arg(pid));
    return f.open(QIODevice::WriteOnly) && f.write("5") == 1;
}

} // namespace vl::bench
