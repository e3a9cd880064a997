#pragma once

// What the customer visit menu's logic asks of its window: messages, the
// screens it opens (with their arguments, closed runs when the screen has
// closed), the visit notes, and a refresh of the labels after a change the
// window did not cause (a new balance, a location fix). Every call returns
// at once. Tests answer with a recording.

#include "client/shell/ShellScreen.h"

#include <QString>
#include <QVariantMap>

#include <functional>

namespace vl::client {

class MusteriMenuUi {
public:
    using Closed = std::function<void()>;

    virtual ~MusteriMenuUi() = default;
    virtual void message(const QString& title, const QString& text) = 0;
    virtual void openScreen(ShellScreen screen, const QVariantMap& args, Closed closed) = 0;
    virtual void openZiyaret(int kartNo, double longitude, double latitude) = 0;
    virtual void labelsChanged() = 0;
};

} // namespace vl::client
