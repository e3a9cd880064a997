#pragma once

// Refilling a list after a command without losing the salesperson's place:
// the row selected before stays selected (found again by its key), so the
// commands that act on it work at once. GUI thread only.

#include <functional>

class QListWidget;

namespace vl::client {

// Runs fill, which clears list and adds its rows again, then makes the row
// whose keyRole data equals that of the row selected before current and
// selected; none is selected when that row is gone or none was selected.
void refillKeepingSelection(QListWidget* list, int keyRole, const std::function<void()>& fill);

} // namespace vl::client
