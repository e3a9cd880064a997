#pragma once

// Opens the window that fills a basket from the stock list: the plain
// quantity list (TbasitTopluGirisForm) where the salesperson's setting asks
// for it, the full list (TstokListFrm) otherwise. take gets the basket on
// "Tamam". The window is modal over parent and deletes itself. GUI thread only.

#include "client/core/kinds/TSiparisObject.h"
#include "client/documents/StokListLogic.h"

#include <QList>

#include <functional>

class QWidget;

namespace vl::client {

void openStokListWindow(const StokListOptions& options, bool basit,
                        std::function<void(const QList<TSiparisObject>&)> take, QWidget* parent);

} // namespace vl::client
