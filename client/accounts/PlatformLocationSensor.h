#pragma once

// The device's location receiver through Qt Positioning: the platform's
// default position source, or, when the environment variable
// VELMORA_NMEA_FILE names a file, a simulated receiver replaying the NMEA
// sentences of that file. A device with neither never reports. Positions
// arrive on the thread that owns this object (the GUI thread).

#include "client/accounts/LocationSensor.h"

#include <QObject>

class QGeoPositionInfoSource;

namespace vl::client {

class PlatformLocationSensor : public QObject, public LocationSensor {
    Q_OBJECT

public:
    explicit PlatformLocationSensor(QObject* parent = nullptr);

    void start(Fix onFix) override;
    void stop() override;

private:
    QGeoPositionInfoSource* source();

    QGeoPositionInfoSource* m_source = nullptr;
    bool m_made = false;
    Fix m_fix;
};

} // namespace vl::client
