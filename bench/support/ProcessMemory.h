#pragma once

// Peak resident memory of a process (VmHWM of /proc/<pid>/status), and the
// reset of this process's own peak, so a benchmark can measure one phase of
// its work without what came before (generating a back office, say).
// Linux only.

#include <QtGlobal>

namespace vl::bench {

class ProcessMemory {
public:
    // In kB; -1 when the process or the figure is not there.
    static long peakKb(qint64 pid);
    static long ownPeakKb();
    // The current resident memory (VmRSS) of this process, in kB.
    static long ownResidentKb();
    // Sets this process's peak to its current resident memory; false when
    // the kernel refuses (the peak then still includes earlier work).
    static bool resetOwnPeak();
    // The same for another process of this user.
    static bool resetPeak(qint64 pid);
};

} // namespace vl::bench
