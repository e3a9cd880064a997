// The ZXing decoder reads the codes a camera sees: zint-drawn EAN-13, EAN-8,
// Code 128 and QR pictures as drawn, resized, turned and inside a camera
// frame; a frame without a code gives nothing.

#include "client/documents/camera/ZXingBarcodeDecoder.h"
#include "fixtures/BarcodePictures.h"

#include <gtest/gtest.h>

#include <QPainter>
#include <QTransform>

#include <functional>

using namespace vl::client;
using vl::test::BarcodeKind;

namespace {

// One code to draw and the text that must come back; data is what the drawing gets, expected what
// the decoder returns, and the two may differ.
struct CodeCase {
    const char* name;
    BarcodeKind kind;
    QByteArray data;
    QString expected;
};

// A way to alter a drawn picture; apply returns a new image and leaves its argument as it was.
struct Variant {
    const char* name;
    std::function<QImage(const QImage&)> apply;
};

// The EAN data lacks its check digit, which the decoder must return: 271234501250 weighs 17 + 3 *
// 15 = 62, so 8 fills it up to 70. The QR data is UTF-8 and must come back as the same Turkish
// letters.
const CodeCase kCodes[] = {
    {"EAN-13", BarcodeKind::Ean13, "271234501250", QStringLiteral("2712345012508")},
    {"EAN-8", BarcodeKind::Ean8, "9638507", QStringLiteral("96385074")},
    {"Code 128", BarcodeKind::Code128, "VLM-2024/42", QStringLiteral("VLM-2024/42")},
    {"QR", BarcodeKind::QrCode, QStringLiteral("Ürün Çeşit 42").toUtf8(), QStringLiteral("Ürün Çeşit 42")},
};

// The factors 3/2 and 3/4 are not whole, so the smooth scaling blurs edges: a bar two pixels wide
// would shrink to one and a half.
const Variant kVariants[] = {
    {"as drawn", [](const QImage& p) { return p; }},
    {"enlarged",
     [](const QImage& p) { return p.scaled(p.size() * 3 / 2, Qt::IgnoreAspectRatio, Qt::SmoothTransformation); }},
    {"shrunk",
     [](const QImage& p) { return p.scaled(p.size() * 3 / 4, Qt::IgnoreAspectRatio, Qt::SmoothTransformation); }},
    {"turned 90", [](const QImage& p) { return p.transformed(QTransform().rotate(90)); }},
    {"in a 1280x720 frame", [](const QImage& p) { return vl::test::onCanvas(p, QSize(1280, 720)); }},
};

} // namespace

TEST(ZXingBarcodeDecoder, ReadsEveryKindInEveryShape)
{
    const ZXingBarcodeDecoder decoder;
    for (const CodeCase& code : kCodes) {
        const QImage drawn = vl::test::drawBarcode(code.kind, code.data);
        for (const Variant& variant : kVariants) {
            SCOPED_TRACE(std::string(code.name) + ", " + variant.name);
            const auto text = decoder.decode(variant.apply(drawn));
            // Dereferencing an empty optional is undefined, so a miss ends the test here; the
            // trace names the code and variant.
            ASSERT_TRUE(text.has_value());
            EXPECT_EQ(*text, code.expected);
        }
    }
}

TEST(ZXingBarcodeDecoder, AFrameWithoutACodeGivesNothing)
{
    QImage frame(1280, 720, QImage::Format_RGB32);
    frame.fill(QColor(200, 190, 170));
    QPainter painter(&frame);
    // Dark blocks on a light ground give the decoder real edges to look at and reject.
    painter.fillRect(100, 100, 300, 200, Qt::darkGray);
    painter.fillRect(700, 300, 400, 250, QColor(40, 40, 40));
    // The painter has to let go of the image before the decoder reads it.
    painter.end();

    const ZXingBarcodeDecoder decoder;
    EXPECT_FALSE(decoder.decode(frame).has_value());
    // A null image has no pixels at all and must also end in an empty result.
    EXPECT_FALSE(decoder.decode(QImage()).has_value());
}
