#pragma once

// The location view "Neredeyim" without its widgets: nothing until the
// switch is turned on; then the receiver runs until the view closes, and
// every position 10 m or more from the last one shown reloads the map page
// (the map service's address + "/maps?q=<latitude>,<longitude>", six
// decimals with '.') and asks the reverse geocoder for the street address.
// QtCore only; GUI thread.

#include "client/accounts/GeoPoint.h"
#include "client/accounts/ReverseGeocoder.h"

#include <QString>

#include <memory>
#include <optional>

namespace vl::client {

class LocationSensor;
class MapView;

class LocationViewLogic {
public:
    static constexpr double kDistanceFilterMeters = 10;
    static constexpr char kNoGps[] = "GPS Servisi Bulunamadı";
    static constexpr char kNoAddressService[] = "Adres Servisi Bulunamadı";

    // sensor and map must outlive this. mapBase: the map service's address
    // (the setting HARITAADRESI); empty shows the coordinates alone.
    LocationViewLogic(LocationSensor& sensor, MapView& map, GeocoderFactory geocoders, QString mapBase);
    ~LocationViewLogic();

    // "lat,lon" with six decimals and '.', whatever the locale.
    static QString coordinates(const GeoPoint& point);
    // Empty when base is empty.
    static QString mapUrl(const QString& base, const GeoPoint& point);
    // Great-circle distance in metres.
    static double distanceMeters(const GeoPoint& a, const GeoPoint& b);
    // "Adres:\r<street>\r\n<district> / <province>".
    static QString addressText(const GeoAddress& address);

    bool switchVisible() const { return !m_on; }
    const QString& memoText() const { return m_memo; }

    // The switch was turned on: it hides and the receiver starts.
    void switchOn();
    // A position from the receiver.
    void onLocation(const GeoPoint& point);

    // Runs after memoText() changed (a geocoder's answer arrives later).
    std::function<void()> memoChanged;

private:
    void setMemo(const QString& text);

    LocationSensor& m_sensor;
    MapView& m_map;
    GeocoderFactory m_geocoders;
    QString m_mapBase;
    std::unique_ptr<ReverseGeocoder> m_geocoder;
    std::optional<GeoPoint> m_last;
    QString m_memo;
    bool m_on = false;
    // Cleared when this goes, so a late geocoder answer is dropped.
    std::shared_ptr<bool> m_alive;
};

} // namespace vl::client
