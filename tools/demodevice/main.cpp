// vl-demo-device: prepares a Velmora device for the demo server.

#include "core/Error.h"
#include "demodevice/DemoDevice.h"
#include "demodevice/DemoDeviceCommandLine.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QTextStream>

#include <exception>
#include <optional>

namespace {

// The first line of a file, without surrounding blanks; nothing when the
// file cannot be read.
std::optional<QString> firstLine(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return std::nullopt;
    // readLine keeps the line end, which trimmed removes along with a carriage return. An empty
    // file gives an empty string, not nullopt; for the key, prepare then refuses it.
    return QString::fromUtf8(f.readLine()).trimmed();
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    QTextStream err(stderr);
    const vl::tools::DemoDeviceCommandLine commandLine(QCoreApplication::arguments());
    // Must come before the ok() test, because ok() is false for a help request too and the tool
    // would then print an empty error and return 2.
    if (commandLine.helpRequested()) {
        out << vl::tools::DemoDeviceCommandLine::usage();
        return 0;
    }
    if (!commandLine.ok()) {
        err << "vl-demo-device: " << commandLine.error() << "\n" << vl::tools::DemoDeviceCommandLine::usage();
        // Returns 2 for a command line that was refused; failures after this point return 1.
        return 2;
    }

    vl::tools::DemoDevice::Options options;
    // Made absolute so that the device's paths do not depend on the folder the tool was started
    // in.
    options.home = QFileInfo(commandLine.home()).absoluteFilePath();
    options.address = commandLine.address();
    options.port = commandLine.port();
    options.printServer = commandLine.printServer();
    // An empty name has to stay empty, as prepare takes that to mean no Bluetooth printer.
    // Otherwise the path is written into the device's printer list, where a relative one would
    // lose its starting folder.
    if (!commandLine.bluetoothFile().isEmpty())
        options.bluetoothPrinterFile = QFileInfo(commandLine.bluetoothFile()).absoluteFilePath();
    const std::optional<QString> apiKey = firstLine(commandLine.apiKeyFile());
    const std::optional<QString> adminPassword = firstLine(commandLine.adminPasswordFile());
    // Both files are tried before this test. If neither can be read, the message names the key
    // file; the password file is named when the key was read.
    if (!apiKey || !adminPassword) {
        err << "vl-demo-device: cannot read " << (apiKey ? commandLine.adminPasswordFile() : commandLine.apiKeyFile())
            << "\n";
        return 1;
    }
    options.apiKey = *apiKey;
    options.adminPassword = *adminPassword;

    // Qt::endl flushes the stream, so the line is visible while the download is still running.
    out << "Downloading into the device " << options.home << " from " << options.address << ':' << options.port
        << " ..." << Qt::endl;
    vl::tools::DemoDevice::Result result;
    try {
        // The progress lines arrive on this thread, from the event loop inside prepare, so they
        // can share the stream without a lock.
        result = vl::tools::DemoDevice::prepare(options, [&](const QString& line) { out << "  " << line << Qt::endl; });
    } catch (const std::exception& e) {
        err << "vl-demo-device: " << vl::messageOf(e) << "\n";
        return 1;
    }
    out << "Device " << (result.databaseCreated ? "created" : "refreshed") << " in " << result.seconds
        << " s: " << result.customers << " customers, " << result.stockCards << " stock cards, salespeople "
        << result.salespeople.join(QStringLiteral(", ")) << "\n"
        << "Administrator password: "
        << (result.adminPasswordSet ? "set from the file given" : "kept (the device had one)") << "\n";
    return 0;
}
