#pragma once

// "Neredeyim": the device's position on a web map page and its street
// address. Nothing happens until the switch "Başlat" is turned on; from
// then the receiver runs until the form closes and every move of 10 m or
// more shows the new position. The map service's address is the setting
// HARITAADRESI. This platform has no reverse geocoder, so the address text
// stays "GPS Servisi Bulunamadı". Deletes itself when closed. GUI thread.

#include "client/accounts/ReverseGeocoder.h"

#include <QDialog>

#include <memory>

class QCheckBox;
class QPlainTextEdit;

namespace vl::client {

class LinkMapView;
class LocationSensor;
class LocationViewLogic;

class TlocationForm : public QDialog {
    Q_OBJECT

public:
    // The platform's receiver and no geocoder.
    explicit TlocationForm(QWidget* parent = nullptr);
    // A receiver and geocoders of the caller's.
    TlocationForm(std::unique_ptr<LocationSensor> sensor, GeocoderFactory geocoders, QWidget* parent = nullptr);
    ~TlocationForm() override;

private:
    std::unique_ptr<LocationSensor> m_sensor;
    LinkMapView* m_map;
    QPlainTextEdit* m_memo;
    QWidget* m_switchPanel;
    std::unique_ptr<LocationViewLogic> m_logic;
};

} // namespace vl::client
