/*
 * Keeps one constant table that pairs each target name with its entry point. One function hands
 * out the whole table for callers that loop over the targets, the other searches the same table by
 * exact name.
 */
#include "FuzzTargets.h"

#include <cstring>

namespace vl::fuzz {

namespace {

constexpr FuzzTarget kTargets[] = {
    {"upload_streams", fuzzUploadStreams},
    {"http_request_framer", fuzzHttpRequestFramer},
    {"tcp_frames", fuzzTcpFrames},
    {"zlib_inflate", fuzzZlibInflate},
    {"download_pages", fuzzDownloadPages},
    {"head_per_call", fuzzHeadPerCall},
    {"picture_stream", fuzzPictureStream},
    {"key_answers", fuzzKeyAnswers},
    {"client_settings", fuzzClientSettings},
    {"server_settings", fuzzServerSettings},
    {"admin_text_files", fuzzAdminTextFiles},
    {"print_job", fuzzPrintJob},
};

} // namespace

std::span<const FuzzTarget> fuzzTargets()
{
    // The span points into the static table, so it stays valid after the call.
    return kTargets;
}

const FuzzTarget* findFuzzTarget(const char* name)
{
    for (const FuzzTarget& t : kTargets)
        if (std::strcmp(t.name, name) == 0)
            return &t;
    return nullptr;
}

} // namespace vl::fuzz
