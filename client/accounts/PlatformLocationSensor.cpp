/*
 * Passes valid positions from a Qt source to the current handler. The source is made on the first
 * start(), either replaying the NMEA file named in the environment or as the platform's default,
 * and is kept for later starts.
 */
#include "client/accounts/PlatformLocationSensor.h"

#include <QFile>
#include <QGeoPositionInfoSource>
#include <QNmeaPositionInfoSource>

namespace vl::client {

PlatformLocationSensor::PlatformLocationSensor(QObject* parent)
    : QObject(parent)
{
}

QGeoPositionInfoSource* PlatformLocationSensor::source()
{
    if (m_made)
        return m_source;
    // Set before the attempt, so a file that does not open or an absent receiver is not tried
    // again.
    m_made = true;
    const QString nmea = qEnvironmentVariable("VELMORA_NMEA_FILE");
    if (!nmea.isEmpty()) {
        auto* file = new QFile(nmea, this);
        if (!file->open(QIODevice::ReadOnly))
            return nullptr;
        auto* simulated = new QNmeaPositionInfoSource(QNmeaPositionInfoSource::SimulationMode, this);
        simulated->setDevice(file);
        m_source = simulated;
    } else {
        m_source = QGeoPositionInfoSource::createDefaultSource(this);
    }
    // Connected once; the lambda looks up m_fix at each update, so start() can replace the handler
    // without reconnecting.
    if (m_source)
        connect(m_source, &QGeoPositionInfoSource::positionUpdated, this, [this](const QGeoPositionInfo& info) {
            if (m_fix && info.isValid())
                m_fix({info.coordinate().latitude(), info.coordinate().longitude()});
        });
    return m_source;
}

void PlatformLocationSensor::start(Fix onFix)
{
    m_fix = std::move(onFix);
    if (QGeoPositionInfoSource* s = source())
        s->startUpdates();
}

void PlatformLocationSensor::stop()
{
    // With the handler emptied, an update still delivered after this is ignored.
    m_fix = {};
    if (m_source)
        m_source->stopUpdates();
}

} // namespace vl::client
