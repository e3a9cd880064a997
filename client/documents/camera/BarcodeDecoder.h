#pragma once

// Reads one barcode of any common kind from a picture. decode() is called on
// a worker thread, one call at a time per reader, so an implementation keeps
// no state between calls or guards it.

#include <QImage>
#include <QString>

#include <optional>

namespace vl::client {

class BarcodeDecoder {
public:
    virtual ~BarcodeDecoder() = default;
    // The code's text, or nothing when the picture holds no readable code.
    virtual std::optional<QString> decode(const QImage& picture) const = 0;
};

} // namespace vl::client
