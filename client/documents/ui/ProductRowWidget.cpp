/*
 * Builds one product row as a fixed-height grid in one of two shapes. The constructor places the
 * name and the price for both, then returns early for the bulk entry or goes on to add the picture
 * and the "Ekle" key for the catalogue. Later the row only reports: the owner reads the quantity
 * through adet() as the raw text, unchecked here, and hears of taps through the two signals.
 */
#include "client/documents/ui/ProductRowWidget.h"

#include "client/core/ui/NumberEntry.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace vl::client {

namespace {

constexpr int kPictureSize = 100;

QLabel* label(const QString& text, int pointSize, bool bold, QWidget* parent)
{
    auto* l = new QLabel(text, parent);
    QFont font = l->font();
    font.setPointSize(pointSize);
    font.setBold(bold);
    l->setFont(font);
    // With the width ignored, a long text is cut at the width the grid gives it instead of
    // widening the row.
    l->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    return l;
}

} // namespace

ProductRowWidget::ProductRowWidget(const StokListRow& row, bool catalogue, const QImage& picture, int miktarKeyboard,
                                   QWidget* parent)
    : QWidget(parent)
    , m_picture(picture)
    , m_adet(new QLineEdit(catalogue ? QStringLiteral("1") : QString(), this))
{
    m_adet->setObjectName(QStringLiteral("ADET"));
    setUpNumberEntry(m_adet, miktarKeyboard);
    QFont big = m_adet->font();
    big.setPointSize(20);
    m_adet->setFont(big);
    m_adet->setFixedWidth(catalogue ? 80 : 100);

    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(4, 0, 4, 0);
    grid->setVerticalSpacing(0);
    auto* price = label(row.fiyatText, 14, true, this);
    price->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Undoes the ignored width set by label(), so that the amount keeps room for its whole text
    // while the name beside it gives way.
    price->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    grid->addWidget(label(row.cinsi, 20, true, this), 0, 0, 1, 3);
    grid->addWidget(price, 0, 3);
    if (!catalogue) {
        grid->addWidget(label(row.stokKodu + QLatin1Char(' ') + row.depoText, 13, false, this), 1, 0, 1, 3);
        grid->addWidget(m_adet, 1, 3);
        setFixedHeight(kBulkHeight);
        // The bulk row ends here: it gets neither picture nor key and so never emits the two
        // signals.
        return;
    }
    const QSize pictureBox(kPictureSize, kPictureSize - 20);
    auto* resim = new QPushButton(this);
    resim->setObjectName(QStringLiteral("resim"));
    resim->setFlat(true);
    // Fitted into 100 by 80 without distortion: a 400 by 400 picture becomes 80 by 80, a 400 by
    // 200 one 100 by 50.
    resim->setIcon(QPixmap::fromImage(picture.scaled(pictureBox, Qt::KeepAspectRatio, Qt::SmoothTransformation)));
    resim->setIconSize(pictureBox);
    resim->setFixedSize(pictureBox);
    auto* ekle = new QPushButton(QStringLiteral("Ekle"), this);
    ekle->setObjectName(QStringLiteral("ekleButton"));
    // Otherwise Enter in a dialog could press this key.
    ekle->setAutoDefault(false);
    ekle->setFont(big);
    ekle->setFixedWidth(100);
    grid->addWidget(resim, 1, 0, 2, 1);
    grid->addWidget(label(row.stokKodu, 12, false, this), 1, 1, 1, 3);
    grid->addWidget(label(row.depoText, 12, false, this), 2, 1);
    grid->addWidget(m_adet, 2, 2);
    grid->addWidget(ekle, 2, 3);
    setFixedHeight(kCatalogueHeight);
    connect(ekle, &QPushButton::clicked, this, &ProductRowWidget::ekleClicked);
    // Hands on the picture as the constructor got it, not the reduced icon.
    connect(resim, &QPushButton::clicked, this, [this] { emit pictureTapped(m_picture); });
}

QString ProductRowWidget::adet() const
{
    return m_adet->text();
}

void ProductRowWidget::clearAdet()
{
    m_adet->clear();
}

} // namespace vl::client
