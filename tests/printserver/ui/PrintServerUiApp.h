#pragma once

// The application of the print server windows' tests, made on first use:
// the windows open as vlPrint shows them, with Qt's own texts in Turkish,
// and offscreen on an office screen (1024 x 768) unless the environment
// names another platform. Main thread.

class QApplication;

namespace vl::test {

QApplication& printServerUiApp();

} // namespace vl::test
