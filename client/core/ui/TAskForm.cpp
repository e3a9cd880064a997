/*
 * Shows a modal message or question with a title, a scrolling text and one or two buttons, around
 * an AskFormLogic that supplies the texts and the button widths. Button1 ends in accept and
 * Button2 in reject, and both tell the logic before the dialog closes. The height is worked out
 * once, at the end of the constructor, while the button widths follow each resize of bottomPanel.
 * The dialog deletes itself when closed, so it must be created with new and not used afterwards.
 */
#include "client/core/ui/TAskForm.h"

#include "client/core/ui/ButtonImage.h"
#include "client/core/ui/ScreenFit.h"
#include "client/core/ui/ShellStyle.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>

namespace vl::client {

namespace {

// Large enough for a finger.
constexpr int kButtonHeight = 64;

// Runs while the form's members are still being initialised, so form is only stored for the
// handlers and not used here. A plain message takes no handlers: both events are dropped when
// question is false.
AskFormLogic makeLogic(TAskForm* form, const QString& title, const QString& text, bool question,
                       TAskForm::Event onCancel, TAskForm::Event onOk)
{
    if (!question)
        return AskFormLogic::message(title, text);
    // An unset event becomes an unset handler, not a wrapper that looks callable and has nothing
    // to call.
    auto bind = [form](TAskForm::Event e) -> AskFormLogic::Handler {
        if (!e)
            return {};
        return [form, e = std::move(e)] { e(form); };
    };
    return AskFormLogic::question(title, text, bind(std::move(onCancel)), bind(std::move(onOk)));
}

// The messages break lines with CR or CR LF; a label breaks only on LF.
QString screenLines(QString text)
{
    // The pair goes first: replacing lone CRs first would turn each CR LF into two line breaks.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

void setPointSize(QWidget* w, int size)
{
    QFont f = w->font();
    f.setPointSize(size);
    w->setFont(f);
}

} // namespace

TAskForm::TAskForm(const QString& title, const QString& text, bool question, Event onCancel, Event onOk,
                   QWidget* parent)
    : QDialog(parent)
    , baslikLabel(new QLabel(this))
    , mainLabel(new QLabel(this))
    , bottomPanel(new QWidget(this))
    , Button1(new QPushButton(QString::fromUtf8(AskFormLogic::kOkText), bottomPanel))
    , Button2(new QPushButton(QString::fromUtf8(AskFormLogic::kCancelText), bottomPanel))
    , m_logic(makeLogic(this, title, text, question, std::move(onCancel), std::move(onOk)))
{
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(true);
    setWindowTitle(QString::fromUtf8(AskFormLogic::kCaption));

    baslikLabel->setObjectName(QStringLiteral("baslikLabel"));
    baslikLabel->setText(m_logic.title());
    setPointSize(baslikLabel, 16);
    mainLabel->setObjectName(QStringLiteral("mainLabel"));
    mainLabel->setText(screenLines(m_logic.text()));
    mainLabel->setAlignment(Qt::AlignCenter);
    mainLabel->setWordWrap(true);
    setPointSize(mainLabel, 18);

    for (QPushButton* b : {Button1, Button2})
        b->setMinimumHeight(kButtonHeight);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button2->setObjectName(QStringLiteral("Button2"));
    SetButtonImage(Button1, 2, 48, 2);
    SetButtonImage(Button2, 3, 48, 2);
    // Enter answers with Button1 unless the other button has the focus.
    Button1->setDefault(true);
    Button2->setVisible(m_logic.cancelVisible());

    auto* buttons = new QHBoxLayout(bottomPanel);
    buttons->setContentsMargins(0, 0, 0, 0);
    buttons->setSpacing(0);
    buttons->addWidget(Button1);
    buttons->addStretch();
    buttons->addWidget(Button2);
    bottomPanel->setObjectName(QStringLiteral("bottomPanel"));
    // The panel has its real width only once the layout has placed it, so the buttons are sized
    // from its resize events.
    bottomPanel->installEventFilter(this);

    // A long text (a whole printed page) scrolls inside the dialog, which
    // stays within the main window with its buttons in view.
    QScrollArea* textArea = makeTouchScrollArea(mainLabel, this);
    textArea->setObjectName(QStringLiteral("textArea"));
    // The label wraps its text to the width, so only the height is meant to scroll.
    textArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(baslikLabel);
    layout->addWidget(textArea, 1);
    layout->addWidget(bottomPanel);

    connect(Button1, &QPushButton::clicked, this, &TAskForm::accept);
    connect(Button2, &QPushButton::clicked, this, &TAskForm::reject);
    // Comes last, because it measures the labels, the panel and the layout set up above.
    fitToText();
}

void TAskForm::accept()
{
    // The logic is told first, because the base call closes the dialog and WA_DeleteOnClose then
    // has it deleted.
    m_logic.ok();
    QDialog::accept();
}

void TAskForm::reject()
{
    // QDialog also sends Escape and the window's close button here, so both count as cancel, even
    // for a message that does not show Button2.
    m_logic.cancel();
    QDialog::reject();
}

bool TAskForm::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == bottomPanel && event->type() == QEvent::Resize)
        layoutButtons();
    return QDialog::eventFilter(watched, event);
}

void TAskForm::fitToText()
{
    // Measured as the dialog will show: the touch sheet makes the buttons
    // taller than their minimum and sets the layout's margins.
    ensurePolished();
    const QSize limit = deviceWindowLimit(this);
    const QMargins margins = layout()->contentsMargins();
    // The dialog is resized to the full limit width below, so the text is measured at that width
    // less the margins.
    const int textWidth = limit.width() - margins.left() - margins.right();
    // Three rows have two gaps between them.
    const int spacing = 2 * layout()->spacing();
    const int wanted = margins.top() + baslikLabel->sizeHint().height() + mainLabel->heightForWidth(textWidth) + spacing
        + bottomPanel->sizeHint().height() + margins.bottom();
    // With a limit of 800, a wanted height of 150 gives 280, 500 stays as it is, and 1200 gives
    // 800 with the text scrolling. On a screen lower than 280 the inner min brings the lower bound
    // down to the limit, since std::clamp needs its bounds in order.
    resize(limit.width(), std::clamp(wanted, std::min(280, limit.height()), limit.height()));
}

void TAskForm::layoutButtons()
{
    const auto [okWidth, cancelWidth] = m_logic.buttonWidths(bottomPanel->width());
    Button1->setFixedWidth(okWidth);
    if (m_logic.cancelVisible())
        Button2->setFixedWidth(cancelWidth);
}

} // namespace vl::client
