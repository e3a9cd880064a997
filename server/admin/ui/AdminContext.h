#pragma once

// What every administration window is given: the program folder (which
// holds VELMORA.DAT and VELMORA.DB), the running adapter (null without an
// ERP) and where errors are reported. All must outlive the windows.

#include <QString>

namespace vl::server {

class AdapterHost;
class Notifier;

struct AdminContext {
    QString exeDir;
    AdapterHost* adapter = nullptr;
    Notifier* notifier = nullptr;
};

} // namespace vl::server
