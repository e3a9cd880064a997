#pragma once

// What each download step shows: its label (with its first text and, at the
// end, the word after the count or a text of its own), the word of the status text every 128
// records and after each page, the count of TSendData that is its progress
// bar's maximum, whether the status text first takes the label's text, and
// whether its records count towards the overall percentage. Pure data.

#include "client/core/download/DownloadEngine.h"

#include "records/RecordLayouts.h"

#include <span>

namespace vl::client {

struct DownloadStepTexts {
    DownloadEngine::Step step;
    const char* name;
    const char16_t* label;               // null: the step has no label
    const char16_t* endWord;             // the label's end text is n followed by it; null: endText
    const char16_t* endText;             // the label's end text of a step that shows no count
    const char16_t* word;                // every 128 records: n "/" maximum and it; null: no bar texts
    const char16_t* pageWord;            // after each page: n "/" maximum and it; null: none
    qint32 records::TSendData::*maximum; // the bar's maximum; null: no counted bar
    bool labelAsStatus;                  // the status text takes the label's text at the start
    bool counts;                         // each record counts towards the overall percentage
};

std::span<const DownloadStepTexts> downloadStepTexts();
const DownloadStepTexts& stepTexts(DownloadEngine::Step step);

} // namespace vl::client
