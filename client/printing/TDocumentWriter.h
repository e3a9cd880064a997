#pragma once

// Where a finished page goes: a document printer hands every page (text
// lines, ZPL or TSPL commands) to its writer through Write, once per copy.
// Writers run on the thread that prints (the UI thread) and block it while
// they send.

#include <QStringList>

namespace vl::client {

class TDocumentWriter {
public:
    virtual ~TDocumentWriter() = default;

    // Pause in milliseconds after each line sent (Bluetooth).
    int FWaitTime = 0;
    // Lines of the document, set by callers for information.
    int FLineCount = 0;

    // Sends every line of Doc; P is the page number. False when the page did
    // not go out (the writer has told the user why), so no further copies
    // are sent.
    virtual bool Write(const QStringList& Doc, int P) = 0;
    virtual void Init() { FWaitTime = 0; }
};

} // namespace vl::client
