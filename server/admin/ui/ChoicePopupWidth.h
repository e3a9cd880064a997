#pragma once

// A drop-down cell's lists (the combo box's own and its completer's) show
// whole entries, "code - name" for the ERP's stock cards, even where the
// cell is narrow: they open as wide as the widest entry, within the room
// the screen leaves. GUI thread.

#include "admin/ChoiceList.h"

class QComboBox;

namespace vl::server {

// Widens combo's list and completer popup to the widest of choices.
void widenChoicePopups(QComboBox* combo, const ChoiceList& choices);

} // namespace vl::server
