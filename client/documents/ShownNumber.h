#pragma once

// A number put into an entry field for the salesperson to change. The field
// shows it with two decimals and no grouping (entry fields take digits and
// one '.'); as long as the field still holds that text, reading gives the
// exact number behind it, so confirming a dialog without touching a field
// never rounds what it holds (a scale quantity of 1.234 shown as "1.23" stays
// 1.234). A changed text is read as typed: empty or unreadable gives 0.
// Pure logic.

#include <QString>

namespace vl::client {

struct ShownNumber {
    double value = 0;
    QString text;

    // value with two decimals.
    static ShownNumber of(double value);
    // Empty for 0 (the discount fields), else as of().
    static ShownNumber blankIfZero(double value);

    double read(const QString& current) const;
};

} // namespace vl::client
