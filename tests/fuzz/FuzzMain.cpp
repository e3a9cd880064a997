// The libFuzzer program: VL_FUZZ_TARGET names the fuzz target it runs (see
// FuzzTargets.h); ./run.sh fuzz runs it once per target.

#include "FuzzTargets.h"

#include <QCoreApplication>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

const vl::fuzz::FuzzTarget* g_target = nullptr;

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    const char* name = std::getenv("VL_FUZZ_TARGET");
    g_target = name ? vl::fuzz::findFuzzTarget(name) : nullptr;
    if (!g_target) {
        std::fprintf(stderr, "VL_FUZZ_TARGET must name one of:");
        for (const vl::fuzz::FuzzTarget& t : vl::fuzz::fuzzTargets())
            std::fprintf(stderr, " %s", t.name);
        std::fprintf(stderr, "\n");
        std::exit(2);
    }
    // Never destroyed: the readers may use Qt services until the very end.
    new QCoreApplication(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    g_target->run(QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)));
    return 0;
}
