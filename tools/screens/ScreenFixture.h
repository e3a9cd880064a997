#pragma once

// A device to look at every screen on: a client home whose customers, stock
// cards, warehouses and stored documents carry long names (40 characters,
// some alike in their first 16 to 20 characters) and large amounts (balances of 11,173.62 and below zero), a stored sales
// invoice, collection, count, transfer, request and open order, every right
// on, and every screen of the program registered. While it lives the
// process's data module and VELMORA_HOME are this device's, and the clock
// stands still. Needs the QApplication; GUI thread only.

#include "ClockAt.h"
#include "TemporaryHome.h"

#include "client/shell/ui/ScreenRegistry.h"

#include <QTemporaryDir>

namespace vl::test {

class ScreenFixture {
public:
    ScreenFixture();
    ~ScreenFixture();

    // Keys of what the device holds, for the screens that open one.
    static constexpr int kDebtor = 1;
    static constexpr int kCreditor = 2;
    static constexpr int kStock = 1;
    static constexpr int kUnit = 11;
    static constexpr int kInvoice = 1;
    static constexpr int kCollection = 1;
    static constexpr int kTransfer = 1;
    static constexpr int kRequest = 1;
    static constexpr int kOrder = 1;
    // The name of the stored count.
    static QString countName();
    // text made 40 characters long with a tail of letters.
    static QString longName(const QString& text);

    TemporaryHome home;
    vl::client::ScreenRegistry registry;

private:
    void fill();

    // After home: its database is made on the running clock, the screens
    // are shown on the standing one.
    ClockAt m_clock{QDateTime(QDate(2024, 6, 3), QTime(10, 0))};
    QTemporaryDir m_downloads;
};

// Makes the offscreen platform show one screen of the device's size (480 x
// 800); call before the QApplication is made. folder holds its settings file
// and must outlive the application.
bool useDeviceScreen(const QString& folder);

} // namespace vl::test
