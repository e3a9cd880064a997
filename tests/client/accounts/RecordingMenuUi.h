#pragma once

// A visit menu window that records what the logic asks of it, and a
// location receiver the test moves by hand.

#include "client/accounts/LocationSensor.h"
#include "client/accounts/MusteriMenuUi.h"

#include <QList>
#include <QStringList>

#include <functional>

namespace vl::test {

class RecordingMenuUi : public vl::client::MusteriMenuUi {
public:
    struct Opened {
        vl::client::ShellScreen screen;
        QVariantMap args;
        Closed closed;
    };

    void message(const QString& title, const QString& text) override { messages.append(title + "|" + text); }
    void openScreen(vl::client::ShellScreen screen, const QVariantMap& args, Closed closed) override
    {
        opened.append({screen, args, std::move(closed)});
    }
    void openZiyaret(int kartNo, double longitude, double latitude) override
    {
        ziyaret.append(QStringLiteral("%1 %2 %3").arg(kartNo).arg(longitude).arg(latitude));
    }
    void labelsChanged() override { ++changes; }

    QStringList messages;
    QList<Opened> opened;
    QStringList ziyaret;
    int changes = 0;
};

class HandSensor : public vl::client::LocationSensor {
public:
    void start(Fix onFix) override
    {
        running = true;
        fix = std::move(onFix);
    }
    void stop() override
    {
        running = false;
        if (onStop)
            onStop();
    }
    // Reports point as the receiver would, while running.
    void move(double latitude, double longitude)
    {
        if (running && fix)
            fix({latitude, longitude});
    }

    bool running = false;
    Fix fix;
    // Told when the receiver is stopped, for owners that outlive it.
    std::function<void()> onStop;
};

} // namespace vl::test
