#pragma once

// The program's button icons, looked up by the numbers the screens use
// (2 "Tamam", 3 "İptal", 4 save, 10 leave, ... 24 the camera), drawn from
// the platform's style so every theme has them (the camera, which no style
// has, drawn by the program). GUI thread only (needs a QApplication).

#include <QIcon>

namespace vl::client {

// An empty icon for a number outside the list.
QIcon vlImageListIcon(int index);

} // namespace vl::client
