#pragma once

// Processor time used by a process (user and system, /proc/<pid>/stat), so a
// benchmark can tell how many cores a phase of its work kept busy. Linux only.

#include <QtGlobal>

namespace vl::bench {

class ProcessCpu {
public:
    // Seconds of processor time the process has used so far; -1 when the
    // process or the figure is not there.
    static double seconds(qint64 pid);
    static double ownSeconds();
};

} // namespace vl::bench
