#pragma once

// The icon of a tray program's window and tray entry: its letter in white
// on the house blue, 32 x 32. Needs the application object (it paints).

#include <QChar>
#include <QIcon>

namespace vl {

QIcon trayIcon(QChar letter);

} // namespace vl
