#pragma once

// What the print dialog hands back to the screen that opened it when it
// closes with OK: the paired printer chosen, by its name, and whether a
// secure connection was asked for. A screen that prints on its own (lists
// and labels, opened with ptSelect) makes its Bluetooth writer from these.

#include <QString>
#include <QVariantMap>

namespace vl::client {

struct PrintDialogAnswer {
    // Name of the paired device; empty when none was chosen.
    QString device;
    bool secure = false;

    QVariantMap toValues() const;
    static PrintDialogAnswer fromValues(const QVariantMap& values);
};

} // namespace vl::client
