// The platform location receiver replaying an NMEA file through Qt
// Positioning's simulated source, as VELMORA_NMEA_FILE sets it up.

#include "WindowTestSupport.h"

#include "client/accounts/PlatformLocationSensor.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

using namespace vl::client;

namespace {

// Feeds the location sensor from the file named in an environment variable and collects the points
// it passes to the callback given to start. The variable is set before the sensor exists, and
// fixes arrive through the event loop, so the test keeps processing events until one comes. NMEA
// writes degrees and minutes together: 4100.7407 is 41 degrees and 0.7407 / 60 = 0.012345, and
// 02906.0000 is 29 + 6 / 60 = 29.1.
TEST(PlatformLocationSensor, ReplaysTheNmeaFile)
{
    vl::test::documentsApp();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("route.nmea"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("$GPRMC,093000.00,A,4100.7407,N,02906.0000,E,0.0,0.0,030624,,,A*5B\r\n"
               "$GPRMC,093001.00,A,4100.7500,N,02906.0000,E,0.0,0.0,030624,,,A*5C\r\n");
    file.close();
    qputenv("VELMORA_NMEA_FILE", path.toUtf8());
    PlatformLocationSensor sensor;
    QList<GeoPoint> fixes;
    sensor.start([&](const GeoPoint& p) { fixes.append(p); });
    EXPECT_TRUE(vl::test::processUntil([&] { return !fixes.isEmpty(); }));
    sensor.stop();
    qunsetenv("VELMORA_NMEA_FILE");
    ASSERT_FALSE(fixes.isEmpty());
    EXPECT_NEAR(fixes.first().latitude, 41.012345, 1e-6);
    EXPECT_NEAR(fixes.first().longitude, 29.1, 1e-6);
}

TEST(PlatformLocationSensor, AMissingFileNeverReports)
{
    vl::test::documentsApp();
    qputenv("VELMORA_NMEA_FILE", "/nonexistent/route.nmea");
    PlatformLocationSensor sensor;
    bool reported = false;
    sensor.start([&](const GeoPoint&) { reported = true; });
    // There is no event to wait for when nothing should happen, so the waiting events are run once
    // and the flag is read afterwards.
    vl::test::settle();
    sensor.stop();
    qunsetenv("VELMORA_NMEA_FILE");
    EXPECT_FALSE(reported);
}

} // namespace
