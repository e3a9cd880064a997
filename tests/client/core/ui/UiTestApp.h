#pragma once

// The one QApplication of the client's shared-widget tests, made at first
// use and never destroyed: Qt's own statics (the input devices a key event
// makes) go before a static application would, and its destructor would
// then reach them. Like the device: one screen of 480 x 800, and the
// client's touch look and input filters (applyShellStyle).

class QApplication;

namespace vl::test {

QApplication& uiTestApp();

} // namespace vl::test
