/*
 * Turns the receiver's positions into a map page and an address text. switchOn() ties the receiver
 * to onLocation(), which drops a position too near the last one shown, sends the rest to the map
 * at once and then asks the geocoder. The answer arrives later and reaches the window through
 * setMemo(). The map does not wait for it, so it keeps moving while the geocoder is absent or
 * busy.
 */
#include "client/accounts/LocationViewLogic.h"

#include "client/accounts/LocationSensor.h"
#include "client/accounts/MapView.h"

#include <cmath>
#include <numbers>

namespace vl::client {

LocationViewLogic::LocationViewLogic(LocationSensor& sensor, MapView& map, GeocoderFactory geocoders, QString mapBase)
    : m_sensor(sensor)
    , m_map(map)
    , m_geocoders(std::move(geocoders))
    , m_mapBase(std::move(mapBase))
    , m_memo(QString::fromUtf8(kNoGps))
    , m_alive(std::make_shared<bool>(true))
{
}

LocationViewLogic::~LocationViewLogic()
{
    *m_alive = false;
    if (m_on)
        m_sensor.stop();
}

QString LocationViewLogic::coordinates(const GeoPoint& point)
{
    return QString::number(point.latitude, 'f', 6) + QLatin1Char(',') + QString::number(point.longitude, 'f', 6);
}

QString LocationViewLogic::mapUrl(const QString& base, const GeoPoint& point)
{
    if (base.isEmpty())
        return {};
    return base + QStringLiteral("/maps?q=") + coordinates(point);
}

double LocationViewLogic::distanceMeters(const GeoPoint& a, const GeoPoint& b)
{
    constexpr double kEarthRadius = 6371000;
    constexpr double kRad = std::numbers::pi / 180;
    const double dLat = (b.latitude - a.latitude) * kRad;
    const double dLon = (b.longitude - a.longitude) * kRad;
    const double h = std::sin(dLat / 2) * std::sin(dLat / 2)
        + std::cos(a.latitude * kRad) * std::cos(b.latitude * kRad) * std::sin(dLon / 2) * std::sin(dLon / 2);
    // Rounding can lift the root just above 1 for opposite points, where asin gives NaN.
    return 2 * kEarthRadius * std::asin(std::min(1.0, std::sqrt(h)));
}

QString LocationViewLogic::addressText(const GeoAddress& address)
{
    return QStringLiteral("Adres:\r") + address.thoroughfare + QStringLiteral("\r\n") + address.subLocality
        + QStringLiteral(" / ") + address.administrativeArea;
}

void LocationViewLogic::switchOn()
{
    if (m_on)
        return;
    m_on = true;
    m_sensor.start([this](const GeoPoint& point) { onLocation(point); });
}

void LocationViewLogic::setMemo(const QString& text)
{
    m_memo = text;
    if (memoChanged)
        memoChanged();
}

void LocationViewLogic::onLocation(const GeoPoint& point)
{
    // Measured from the last position shown, not the last received, so slow movement adds up: with
    // steps of 4 m, 4 and 8 m are dropped and 12 m is shown.
    if (m_last && distanceMeters(*m_last, point) < kDistanceFilterMeters)
        return;
    m_last = point;
    m_map.showPosition(mapUrl(m_mapBase, point), coordinates(point));
    // After a failure m_geocoder stays null, so the next position shown tries the factory again.
    if (!m_geocoder) {
        try {
            m_geocoder = m_geocoders ? m_geocoders() : nullptr;
        } catch (const GeocoderError&) {
            setMemo(QString::fromUtf8(kNoAddressService));
            return;
        }
    }
    if (!m_geocoder || m_geocoder->busy())
        return;
    // m_alive is declared last and so destroyed first: an answer given even while m_geocoder is
    // being destroyed finds the pointer expired and leaves m_memo alone.
    std::weak_ptr<bool> alive = m_alive;
    m_geocoder->lookup(
        point,
        [this, alive](const GeoAddress& address) {
            if (auto a = alive.lock(); a && *a)
                setMemo(addressText(address));
        },
        [] {});
}

} // namespace vl::client
