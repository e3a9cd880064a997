#pragma once

// The barcode decoder of the program: ZXing with every format it knows,
// trying harder and turned pictures, texts as UTF-8. Stateless; any thread.

#include "client/documents/camera/BarcodeDecoder.h"

namespace vl::client {

class ZXingBarcodeDecoder : public BarcodeDecoder {
public:
    std::optional<QString> decode(const QImage& picture) const override;
};

} // namespace vl::client
