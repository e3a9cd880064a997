#pragma once

// One zlib stream (RFC 1950, deflate at level 9) made on several cores, as
// parallel gzip tools make theirs: the input is cut into blocks deflated at
// the same time, each primed with the 32 KiB before it (deflateSetDictionary)
// so its matches reach back across the cut as in one run, each but the last
// ending on a byte boundary (a sync flush); the Adler-32 of the whole is
// combined from the blocks'. Any inflater reads the result as one stream;
// an input of one block gives exactly the bytes of compress2.
//
// The calling thread deflates blocks itself; helpers come from a pool of
// this class's own with one thread fewer than the machine has cores, and
// join only when idle, so a busy server never queues work behind them.
// Thread-safe: any number of threads may compress at once.

#include <QByteArray>

namespace vl::records {

class ParallelDeflate {
public:
    // Large enough that priming with the previous 32 KiB costs little, small
    // enough that a page of records spreads over several cores.
    static constexpr qsizetype kBlockSize = 64 * 1024;

    // Throws WireError when zlib fails (out of memory).
    static QByteArray compress(const QByteArray& plain, qsizetype blockSize = kBlockSize);
    // The whole input in one run on the calling thread: exactly the bytes of
    // compress2. Throws as compress.
    static QByteArray compressHere(const QByteArray& plain);

    // The most helper threads that ever work beside the callers.
    static int helperThreads();
};

} // namespace vl::records
