// The location view's logic with a receiver, map and geocoders of the
// test's own: nothing before the switch, the 10 m filter, the map address
// with '.' decimals whatever the locale, and the address text.

#include "RecordingMenuUi.h"

#include "client/accounts/LocationViewLogic.h"
#include "client/accounts/MapView.h"

#include <gtest/gtest.h>

#include <QLocale>

using namespace vl::client;
using vl::test::HandSensor;

namespace {

// Keeps the address when there is one and the coordinates otherwise, so one list tells both how
// often the map was asked and what it had to go on.
class RecordingMap : public MapView {
public:
    void showPosition(const QString& url, const QString& coordinates) override
    {
        shown.append(url.isEmpty() ? coordinates : url);
    }
    QStringList shown;
};

// Answers inside lookup itself, before it returns, so a test can check the memo right after moving
// the sensor. With hold set, neither callback is called and busy stays true from the first lookup
// on.
class ScriptedGeocoder : public ReverseGeocoder {
public:
    explicit ScriptedGeocoder(bool finds)
        : m_finds(finds)
    {
    }
    bool busy() const override { return holding; }
    void lookup(const GeoPoint&, Found found, Failed failed) override
    {
        ++lookups;
        if (hold) {
            // The answer never comes: the lookup stays running.
            holding = true;
            return;
        }
        if (m_finds)
            found({QStringLiteral("Atatürk Cad."), QStringLiteral("Kadıköy"), QStringLiteral("İstanbul")});
        else
            failed();
    }
    bool hold = false;
    bool holding = false;
    int lookups = 0;

private:
    bool m_finds;
};

// Metres northwards as degrees of latitude.
double north(double metres)
{
    // For example, 12 m is about 0.000108 degrees, which is why the map address below reads
    // 41.000108.
    return metres / 111194.9;
}

TEST(LocationView, NothingBeforeTheSwitchThenEveryMoveOfTenMetres)
{
    // Turkish writes a decimal comma, so an address built with the default locale would fail the
    // comparison below.
    QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey));
    HandSensor sensor;
    RecordingMap map;
    LocationViewLogic logic(sensor, map, {}, QStringLiteral("https://maps.example.com"));
    EXPECT_TRUE(logic.switchVisible());
    // HandSensor passes a move on only while running, so this also fails if the logic starts the
    // receiver before the switch.
    sensor.move(41, 29);
    EXPECT_TRUE(map.shown.isEmpty());
    logic.switchOn();
    EXPECT_FALSE(logic.switchVisible());
    // The first fix is shown; the repeat and the 5 m move are too near. The 12 m fix is only 7 m
    // from the one before it, so it appears only if distance is measured from the last position
    // shown.
    for (const double metres : {0.0, 0.0, 5.0, 12.0})
        sensor.move(41 + north(metres), 29.5);
    EXPECT_EQ(map.shown,
              QStringList({QStringLiteral("https://maps.example.com/maps?q=41.000000,29.500000"),
                           QStringLiteral("https://maps.example.com/maps?q=41.000108,29.500000")}));
    EXPECT_EQ(logic.memoText(), QStringLiteral("GPS Servisi Bulunamadı"));
    // The default locale belongs to the whole process and would otherwise carry over into later
    // tests.
    QLocale::setDefault(QLocale::c());
}

TEST(LocationView, WithoutMapServiceTheCoordinatesAlone)
{
    HandSensor sensor;
    RecordingMap map;
    LocationViewLogic logic(sensor, map, {}, QString());
    logic.switchOn();
    sensor.move(-12.5, 130.25);
    EXPECT_EQ(map.shown, QStringList(QStringLiteral("-12.500000,130.250000")));
}

TEST(LocationView, GeocoderAnswersOrItsAbsence)
{
    struct Case {
        const char* name;
        std::function<std::unique_ptr<ReverseGeocoder>()> make;
        QString memo;
    };
    // A failed answer and a missing geocoder end in the same text; only a factory that throws
    // GeocoderError gives the address service text. In every case the map must still get its one
    // position.
    const Case cases[] = {
        {"found", [] { return std::make_unique<ScriptedGeocoder>(true); },
         QStringLiteral("Adres:\rAtatürk Cad.\r\nKadıköy / İstanbul")},
        {"failed", [] { return std::make_unique<ScriptedGeocoder>(false); }, QStringLiteral("GPS Servisi Bulunamadı")},
        {"none on the platform", [] { return std::unique_ptr<ReverseGeocoder>(); },
         QStringLiteral("GPS Servisi Bulunamadı")},
        {"cannot be made", []() -> std::unique_ptr<ReverseGeocoder> { throw GeocoderError("no service"); },
         QStringLiteral("Adres Servisi Bulunamadı")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HandSensor sensor;
        RecordingMap map;
        LocationViewLogic logic(sensor, map, c.make, QString());
        int changes = 0;
        logic.memoChanged = [&] { ++changes; };
        logic.switchOn();
        sensor.move(41, 29);
        EXPECT_EQ(logic.memoText(), c.memo);
        EXPECT_EQ(map.shown.size(), 1);
    }
}

TEST(LocationView, OneLookupAtATime)
{
    HandSensor sensor;
    RecordingMap map;
    ScriptedGeocoder* geocoder = nullptr;
    LocationViewLogic logic(
        sensor, map,
        [&] {
            auto made = std::make_unique<ScriptedGeocoder>(true);
            made->hold = true;
            // The logic takes ownership of the geocoder; this plain pointer only lets the test
            // read the count while the logic lives.
            geocoder = made.get();
            return made;
        },
        QString());
    logic.switchOn();
    sensor.move(41, 29);
    // 50 m is beyond the filter, so the map moves again, but the unanswered first lookup must keep
    // a second from starting.
    sensor.move(41 + north(50), 29);
    ASSERT_NE(geocoder, nullptr);
    EXPECT_EQ(geocoder->lookups, 1);
    EXPECT_EQ(map.shown.size(), 2);
}

} // namespace
