#pragma once

// A demo device: a client home folder set up for the demo server and filled
// from it, so the salespeople of the demo back office can sign in at once.
// Everything goes through the client's own code: its settings file (server
// address and port, the API key protected, the administrator password as a
// hash only), its database creation, and its download engine run on the
// download worker as the download form runs it.
//
//   vl::tools::DemoDevice::Options o;
//   o.home = ...; o.port = 14530; o.apiKey = ...; o.adminPassword = ...;
//   const auto result = vl::tools::DemoDevice::prepare(o, [](const QString& line) { ... });
//
// Given a print server and a printer file, the device prints through both:
// documents to the print server when "Yerel Yazıcıdan Yazdır" is on, and
// every page to the Bluetooth printer, which writes into the file.
//
// A home folder prepared before is refreshed: the address, port and key are
// stored anew, the database is kept (with whatever the device has not sent)
// and downloaded into again, and an administrator password set earlier on
// the device stays.
//
// Runs on the calling thread, which needs a QCoreApplication; throws
// std::runtime_error with the reason when the device cannot be prepared.

#include <QString>
#include <QStringList>

#include <functional>

namespace vl::tools {

class DemoDevice {
public:
    struct Options {
        QString home; // the client's home folder (VELMORA_HOME)
        QString address = QStringLiteral("127.0.0.1");
        int port = 0;
        QString apiKey;
        QString adminPassword; // stored as a hash when the device has none
        QString printServer;   // the print server's address (PRINTSERVERIP); none when empty
        // A file the device's Bluetooth printer "Demo Yazıcı" appends its
        // bytes to (BLUETOOTH.TXT); none when empty.
        QString bluetoothPrinterFile;
    };

    struct Result {
        bool databaseCreated = false;  // false: an existing database was refreshed
        bool adminPasswordSet = false; // false: the device's own was kept
        qint64 customers = 0;
        qint64 stockCards = 0;
        QStringList salespeople; // the user names that can sign in
        qint64 seconds = 0;      // of the download
    };

    // Called with a short line as each part of the download ends.
    using Progress = std::function<void(const QString& line)>;

    static Result prepare(const Options& options, const Progress& progress = {});
};

} // namespace vl::tools
