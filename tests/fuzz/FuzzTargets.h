#pragma once

// Every fuzz target: a name (its corpus is tests/fuzz/corpus/<name>/) and a
// plain entry point that feeds one input to a reader of outside bytes. The
// same entry points are linked into the libFuzzer programs and into the
// corpus replay test, so every input once found stays checked by CTest.
//
// An entry point swallows only the refusal its reader documents (a
// malformed stream's WireError and the like). Anything else escapes: a
// crash, an unexpected exception type, or a FuzzFailure for an accepted
// input that breaks what the reader promises.

#include <QByteArray>

#include <span>

namespace vl::fuzz {

struct FuzzTarget {
    const char* name;
    void (*run)(const QByteArray& input);
};

std::span<const FuzzTarget> fuzzTargets();
// nullptr for an unknown name.
const FuzzTarget* findFuzzTarget(const char* name);

void fuzzUploadStreams(const QByteArray& input);
void fuzzHttpRequestFramer(const QByteArray& input);
void fuzzTcpFrames(const QByteArray& input);
void fuzzZlibInflate(const QByteArray& input);
void fuzzDownloadPages(const QByteArray& input);
void fuzzHeadPerCall(const QByteArray& input);
void fuzzPictureStream(const QByteArray& input);
void fuzzKeyAnswers(const QByteArray& input);
void fuzzClientSettings(const QByteArray& input);
void fuzzServerSettings(const QByteArray& input);
void fuzzAdminTextFiles(const QByteArray& input);
void fuzzPrintJob(const QByteArray& input);

} // namespace vl::fuzz
