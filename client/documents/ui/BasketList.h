#pragma once

// The basket list of the two basket pickers and its two keys, shared by the
// picture catalogue and the bulk entry. GUI thread only.

#include <QString>

#include <functional>

class QListWidget;
class QWidget;

namespace vl::client {

class StokListLogic;

// Rebuilds list from the basket (name, right text, the bulk entry's detail
// line), keeping the selected row where it can.
void fillBasketList(QListWidget* list, const StokListLogic& logic);

// The delete key on the selected line: asks first, then removes it and runs changed.
void askDeleteSelectedLine(QListWidget* list, StokListLogic& logic, const std::function<void()>& changed,
                           QWidget* parent);

// The quantity key on the selected line: the number pad with caption, then
// the new quantity and changed.
void askSelectedLineQuantity(QListWidget* list, StokListLogic& logic, const QString& caption,
                             const std::function<void()>& changed, QWidget* parent);

} // namespace vl::client
