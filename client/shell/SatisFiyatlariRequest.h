#pragma once

// What opens the customer's past sale prices of a unit
// (ShellScreen::SatisFiyatlari), as the screen registry carries it.
// fromArgs keeps the default of a missing value.

#include <QString>
#include <QVariantMap>

namespace vl::client {

struct SatisFiyatlariRequest {
    int cariID = 0;
    int birimID = 0;
    // The stock's name, shown in the title.
    QString cinsi;

    QVariantMap toArgs() const;
    static SatisFiyatlariRequest fromArgs(const QVariantMap& args);
};

} // namespace vl::client
