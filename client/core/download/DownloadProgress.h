#pragma once

// The download's overall progress: records counted so far against the total
// that StartSend announced, shown as a percent text and the end angle of the
// progress arc. The display changes only every 128 records and at the last
// one, so the screen is not redrawn per record. Steps that are not in the
// total (card agreements, debt due dates) still count, so the percent can
// pass 100. Not thread-safe; owned by the download.

#include <QString>

#include <optional>

namespace vl::client {

class DownloadProgress {
public:
    struct Display {
        QString percentText; // "%42"
        double arcEndAngle;  // -3.6 degrees per percent
    };

    static constexpr int kDisplayEvery = 128;

    // FProgress := 0 with FTotalRec := total.
    void reset(int total);
    int progress() const { return FProgress; }
    int total() const { return FTotalRec; }

    // Counts one record; the new display when it changes. Nothing at all
    // while the total is 0 or less.
    std::optional<Display> IncProgress();

private:
    int FProgress = 0;
    int FTotalRec = 0;
};

} // namespace vl::client
