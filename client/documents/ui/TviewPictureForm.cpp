/*
 * Shows an image in a scroll area, shrunk when it does not fit. Showing and resizing both lead to
 * fitPicture(), which scales from the stored original each time, so repeated resizing does not add
 * blur.
 */
#include "client/documents/ui/TviewPictureForm.h"

#include "client/core/ui/ButtonImage.h"

#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace vl::client {

TviewPictureForm::TviewPictureForm(const QImage& picture, QWidget* parent)
    : QDialog(parent)
    , m_picture(picture)
    , m_scroll(new QScrollArea(this))
    , m_imV(new QLabel)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(true);
    setWindowTitle(QStringLiteral("Resim"));
    m_imV->setObjectName(QStringLiteral("imV"));
    m_imV->setAlignment(Qt::AlignCenter);
    m_scroll->setObjectName(QStringLiteral("scrollBox"));
    m_scroll->setAlignment(Qt::AlignCenter);
    // The scroll area takes ownership of the label, which is why it was created without a parent.
    m_scroll->setWidget(m_imV);
    auto* kapat = new QPushButton(QStringLiteral("Kapat"), this);
    kapat->setObjectName(QStringLiteral("kapatButton"));
    SetButtonImage(kapat, 2, 32, 2);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_scroll, 1);
    layout->addWidget(kapat);
    connect(kapat, &QPushButton::clicked, this, &QDialog::accept);
    resize(480, 800);
}

void TviewPictureForm::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    fitPicture();
}

void TviewPictureForm::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    fitPicture();
}

// Works out the display size from the viewport. With room for 460 x 700, a 920 x 700 picture
// becomes 460 x 350, while one of 200 x 100 keeps its size. A null picture or an empty viewport
// leaves the label as it is.
void TviewPictureForm::fitPicture()
{
    const QSize room = m_scroll->viewport()->size();
    if (m_picture.isNull() || room.isEmpty())
        return;
    QSize size = m_picture.size();
    if (size.width() > room.width() || size.height() > room.height())
        size.scale(room, Qt::KeepAspectRatio);
    // The aspect ratio can be ignored here because size already has the right shape.
    m_imV->setPixmap(QPixmap::fromImage(m_picture.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)));
    // The scroll area does not resize its widget by default, so the label has to follow the pixmap
    // by hand.
    m_imV->resize(size);
}

TviewPictureForm* PictureView(const QImage& picture, QWidget* parent)
{
    // The form deletes itself on closing, so the returned pointer must not be used after that.
    auto* form = new TviewPictureForm(picture, parent);
    form->open();
    return form;
}

} // namespace vl::client
