#include "FullSyncDevices.h"

#include <QCoreApplication>
#include <QProcess>

#include <memory>
#include <stdexcept>

namespace vl::bench {

namespace {

// A whole sync of the benchmark back office takes minutes on a loaded machine.
constexpr int kDeviceReportMs = 30 * 60 * 1000;
// Making a device's empty database before the start.
constexpr int kDeviceReadyMs = 2 * 60 * 1000;

QByteArray deviceLine(QProcess& p, int timeoutMs)
{
    while (!p.canReadLine()) {
        if (!p.waitForReadyRead(timeoutMs))
            throw std::runtime_error("a device process stopped answering: " + p.readAllStandardError().toStdString());
    }
    return p.readLine().trimmed();
}

} // namespace

std::vector<DeviceSync> FullSyncDevices::syncAtOnce(int devices, quint16 port, const QByteArray& apiKey)
{
    std::vector<std::unique_ptr<QProcess>> processes;
    for (int i = 0; i < devices; ++i) {
        auto p = std::make_unique<QProcess>();
        p->setProgram(QCoreApplication::applicationFilePath());
        p->setArguments({QLatin1String(kDeviceOption), QString::number(port)});
        p->start();
        if (!p->waitForStarted())
            throw std::runtime_error("a device process did not start");
        // On its input, not its command line, where every user of the machine could read it.
        p->write(apiKey + '\n');
        processes.push_back(std::move(p));
    }
    for (auto& p : processes)
        if (deviceLine(*p, kDeviceReadyMs) != "ready")
            throw std::runtime_error("a device process did not get ready");
    for (auto& p : processes)
        p->write("go\n");
    std::vector<DeviceSync> out;
    for (auto& p : processes) {
        const QByteArray line = deviceLine(*p, kDeviceReportMs);
        const std::optional<DeviceSync> sync = DeviceSync::fromLine(line);
        if (!sync)
            throw std::runtime_error("a device process reported " + line.toStdString());
        out.push_back(*sync);
        p->waitForFinished();
    }
    return out;
}

} // namespace vl::bench
