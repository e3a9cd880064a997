/*
 * Ties the camera logic to a dialog. ReadBarkodLogic supplies the frames, the last code and the
 * collected codes through signals, and the buttons pass the user's wishes back to it. The list is
 * rebuilt from codes() at each change, so a list row and a code share one index. Reading starts
 * when the form is first shown and ends in done(), through which both accept() and reject() go.
 */
#include "client/documents/ui/TReadBarkodForm.h"

#include "client/core/ui/ButtonImage.h"
#include "client/documents/camera/DeviceFrameSource.h"
#include "client/documents/camera/ReadBarkodLogic.h"
#include "client/documents/camera/ZXingBarcodeDecoder.h"
#include "client/documents/ui/CameraView.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace vl::client {

namespace {

QToolButton* iconButton(const char* name, int icon, QWidget* parent)
{
    auto* button = new QToolButton(parent);
    button->setObjectName(QLatin1String(name));
    SetButtonImage(button, icon, 32, 2);
    button->setToolButtonStyle(Qt::ToolButtonIconOnly);
    return button;
}

QLabel* bigLabel(const char* name, QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    QFont font = label->font();
    font.setPointSize(18);
    label->setFont(font);
    return label;
}

} // namespace

// Frames are decoded from one second after the form appears.
TReadBarkodForm::TReadBarkodForm(QWidget* parent)
    : TReadBarkodForm(createDeviceFrameSource(), std::make_shared<ZXingBarcodeDecoder>(), std::chrono::seconds(1),
                      parent)
{
}

// The logic takes over the source and is a child of the form, so it lives as long as the form
// does; the decoder may be shared with others.
TReadBarkodForm::TReadBarkodForm(std::unique_ptr<FrameSource> source, std::shared_ptr<const BarcodeDecoder> decoder,
                                 std::chrono::milliseconds startDelay, QWidget* parent)
    : QDialog(parent)
    , m_logic(new ReadBarkodLogic(std::move(source), std::move(decoder), this))
    , m_startDelay(startDelay)
    , m_view(new CameraView(this))
    , m_removeButton(iconButton("Button1", 3, this))
    , m_collectButton(iconButton("Button5", 9, this))
    , m_leaveButton(iconButton("Button7", 10, this))
    , m_finishButton(iconButton("Button6", 0, this))
    , m_barLabel(bigLabel("barLabel", this))
    , m_cntLabel(bigLabel("cntLabel", this))
    , m_bkList(new QListWidget(this))
{
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(true);
    setWindowTitle(QStringLiteral("Barkod Oku"));
    // A long code must not widen the window past a phone's screen.
    m_barLabel->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    m_cntLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_cntLabel->setStyleSheet(QStringLiteral("color: blue;"));
    m_bkList->setObjectName(QStringLiteral("bkList"));
    QFont listFont = m_bkList->font();
    listFont.setPointSize(26);
    listFont.setBold(true);
    m_bkList->setFont(listFont);

    auto* header = new QHBoxLayout;
    for (QToolButton* button : {m_removeButton, m_collectButton, m_leaveButton, m_finishButton})
        header->addWidget(button);
    header->addWidget(m_barLabel, 1);
    header->addWidget(m_cntLabel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(header);
    layout->addWidget(m_view, 3);
    layout->addWidget(m_bkList, 2);

    // Finish stays enabled without a camera and then hands over whatever codes() holds.
    if (!m_logic->hasCamera()) {
        m_view->showNotice(QStringLiteral("Kamera Bulunamadı"));
        m_removeButton->setEnabled(false);
        m_collectButton->setEnabled(false);
    }
    connect(m_logic, &ReadBarkodLogic::frameShown, m_view, &CameraView::showFrame);
    connect(m_logic, &ReadBarkodLogic::barkodRead, m_barLabel, &QLabel::setText);
    connect(m_logic, &ReadBarkodLogic::codesChanged, this, &TReadBarkodForm::refreshCodes);
    connect(m_collectButton, &QToolButton::clicked, this, &TReadBarkodForm::collect);
    connect(m_removeButton, &QToolButton::clicked, this, &TReadBarkodForm::removeSelected);
    connect(m_leaveButton, &QToolButton::clicked, this, &QDialog::reject);
    connect(m_finishButton, &QToolButton::clicked, this, &TReadBarkodForm::finish);
    resize(480, 800);
}

void TReadBarkodForm::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // A show event can come again, for example after the window was hidden, and the logic must be
    // started only once.
    if (m_started)
        return;
    m_started = true;
    m_logic->start(m_startDelay);
}

void TReadBarkodForm::done(int result)
{
    // The logic is closed first, because QDialog::done() hides the form and, with
    // WA_DeleteOnClose, leads to its deletion. Escape and the window's close button come through
    // here as well, so no way of closing leaves the camera logic running.
    m_logic->close();
    QDialog::done(result);
}

void TReadBarkodForm::collect()
{
    m_logic->collect();
}

void TReadBarkodForm::removeSelected()
{
    // Relies on the list standing in the order of codes(). Without a current row the logic gets
    // -1.
    m_logic->remove(m_bkList->currentRow());
}

void TReadBarkodForm::finish()
{
    // The codes are handed over before accept(), which closes the logic by way of done(). A
    // directly connected receiver has finished with them by then.
    emit onAddBarkod(m_logic->codes());
    accept();
}

void TReadBarkodForm::refreshCodes()
{
    // The rebuild also drops the selection.
    m_bkList->clear();
    for (const QString& code : m_logic->codes()) {
        // Giving the list as parent appends the item and makes the list its owner.
        auto* item = new QListWidgetItem(code, m_bkList);
        item->setSizeHint(QSize(0, 35));
    }
    // Codes stand in the order collected, so the end of the list shows the newest one.
    m_bkList->scrollToBottom();
    m_cntLabel->setText(m_logic->countText());
}

} // namespace vl::client
