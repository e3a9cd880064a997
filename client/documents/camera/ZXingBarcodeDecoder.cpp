#include "client/documents/camera/ZXingBarcodeDecoder.h"

#include <ZXing/ReadBarcode.h>

namespace vl::client {

std::optional<QString> ZXingBarcodeDecoder::decode(const QImage& picture) const
{
    if (picture.isNull())
        return std::nullopt;
    // Grey levels are all the decoder reads; one byte a pixel halves its work.
    const QImage grey = picture.convertToFormat(QImage::Format_Grayscale8);
    const ZXing::ImageView view(grey.constBits(), grey.width(), grey.height(), ZXing::ImageFormat::Lum,
                                int(grey.bytesPerLine()));
    const ZXing::Result result = ZXing::ReadBarcode(view);
    if (!result.isValid())
        return std::nullopt;
    return QString::fromStdString(result.text());
}

} // namespace vl::client
