#pragma once

// The basket list of the two basket pickers and its two keys, shared by the
// picture catalogue and the bulk entry. GUI thread only.

#include <QString>

#include <functional>
#include <memory>

class QAbstractButton;
class QListWidget;
class QWidget;

namespace vl::client {

class StokListLogic;

// Rebuilds list from the basket (name, right text, the bulk entry's detail
// line), keeping the selected row where it can.
void fillBasketList(QListWidget* list, const StokListLogic& logic);

// Wires the basket's delete key (asks first, then removes the selected
// line) and quantity key (the number pad titled as window, then the new
// quantity) to the selected line of list in window; changed runs after each
// change. logic may stay empty when the window could not open
// the stock; the keys do nothing then.
void connectBasketKeys(QAbstractButton* deleteKey, QAbstractButton* quantityKey, QListWidget* list,
                       const std::unique_ptr<StokListLogic>& logic, const std::function<void()>& changed,
                       QWidget* window);

} // namespace vl::client
