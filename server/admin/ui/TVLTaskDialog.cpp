/*
 * Builds a modal window from the text properties and turns the user's choices back into property
 * values. Execute carries one running y through the steps: the rows of radio buttons and check
 * boxes take it as their next free top, then it becomes the window's height. Those controls keep
 * their line number in the object name, which CollectDialogChoices parses while TaskDialogForm
 * still points at the open window. Controls are therefore placed first and the window is sized
 * last.
 */
#include "admin/ui/TVLTaskDialog.h"

#include "admin/TaskDialogLayout.h"
#include "admin/ui/TTaskPanelEx.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QFontMetrics>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>

namespace vl::server {

namespace {

// Made when used: fonts need the application object.
QFont bodyFont()
{
    return QFont(QStringLiteral("Tahoma"), 9);
}

QFont headerFont()
{
    return QFont(QStringLiteral("Tahoma"), 12, QFont::Bold);
}

// One entry per line; a trailing line break adds no empty line.
QStringList linesOf(const QString& text)
{
    // Carriage returns go first, so "Yes\r\nNo\r\n" gives two entries. Empty lines in the middle
    // stay and keep their number; an empty text gives an empty list.
    QStringList lines = QString(text).remove(QLatin1Char('\r')).split(QLatin1Char('\n'));
    while (!lines.isEmpty() && lines.back().isEmpty())
        lines.removeLast();
    return lines;
}

} // namespace

TVLTaskDialog::TVLTaskDialog(QObject* owner)
    : QObject(owner)
{
}

int TVLTaskDialog::CalcDialogWidth(int& y) const
{
    const QFontMetrics body(bodyFont());
    const QFontMetrics header(headerFont());
    // The lambdas hold references to the two local metrics, so measure must not outlive this call.
    TaskDialogMeasure measure{[&](const QString& s) { return body.horizontalAdvance(s); },
                              [&](const QString& s) { return body.boundingRect(s).height(); },
                              [&](const QString& s) { return header.horizontalAdvance(s); }};
    return vl::server::CalcDialogWidth({Inst, linesOf(Content), linesOf(Buttons), Remark, Verify, ButtonWidth}, measure,
                                       y);
}

int TVLTaskDialog::Execute()
{
    // Set before the window opens, so closing it without a button returns -1 even after an earlier
    // run left a line number here.
    Tag = -1;
    int y = 90;
    QDialog window(QApplication::activeWindow(), Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    // Points at a local object: it is valid for the button handlers during exec and has to be
    // cleared before this function returns.
    TaskDialogForm = &window;
    window.setObjectName(QStringLiteral("TaskDialogForm"));
    const int width = CalcDialogWidth(y);
    window.setWindowTitle(QApplication::applicationDisplayName());
    TTaskPanelEx* panel = CreateTaskPanel(window);
    CreateDialogRadios(*panel, y);
    CreateDialogCheckBoxes(*panel, y);
    // From here y is the window's height. With y at 90, a bar of 40 and no extra height the sum is
    // 160, so the minimum of 200 wins.
    y = std::max(panel->ButtonPanelHeight + y + 30, AddExtraHeight + 200);
    CreateVerifyBox(*panel, y);
    CreateDialogButtons(*panel, width, y - panel->ButtonPanelHeight + 7);
    int widest = width;
    // Controls may reach past the calculated width; the window grows until the rightmost one has a
    // margin of 20.
    for (const QWidget* child : panel->findChildren<QWidget*>())
        widest = std::max(widest, child->geometry().right() + 20);
    window.setFixedSize(widest, y);

    window.exec();
    TaskDialogForm = nullptr;
    return Tag;
}

TTaskPanelEx* TVLTaskDialog::CreateTaskPanel(QDialog& window)
{
    auto* panel = new TTaskPanelEx(&window);
    panel->setObjectName(QStringLiteral("TASKPANELEX"));
    // The bar is 40 high, 60 with a footer text or glyph, and 40 more with a verification box:
    // both together give 100.
    panel->ButtonPanelHeight = (!Footer.isEmpty() || FooterGlyph.width() > 0) ? 60 : 40;
    if (!Verify.isEmpty())
        panel->ButtonPanelHeight += 40;
    panel->Header = Inst;
    panel->Remark = Remark;
    panel->Content = Content;
    panel->Footer = Footer;
    panel->Verify = Verify;
    panel->Glyph = Glyph;
    panel->FooterGlyph = FooterGlyph;
    auto* layout = new QVBoxLayout(&window);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(panel);
    return panel;
}

void TVLTaskDialog::CreateDialogRadios(QWidget& panel, int& y)
{
    const QStringList radios = linesOf(Radios);
    for (int i = 0; i < radios.size(); ++i, y += 25) {
        auto* radio = new QRadioButton(radios[i], &panel);
        radio->setObjectName(QStringLiteral("VLRB_%1").arg(i));
        radio->setGeometry(90, y, ButtonWidth, 20);
        // The default of -1 matches no line, so no button starts ticked.
        radio->setChecked(i == RadioValue);
    }
}

void TVLTaskDialog::CreateDialogCheckBoxes(QWidget& panel, int& y)
{
    const QStringList boxes = linesOf(CheckBoxes);
    for (int i = 0; i < boxes.size(); ++i, y += 25) {
        auto* box = new QCheckBox(boxes[i], &panel);
        box->setObjectName(QStringLiteral("VLCB_%1").arg(i));
        box->setGeometry(90, y, ButtonWidth, 20);
        // The bound keeps the shift inside a signed int; boxes from number 31 on start unticked,
        // even for -1.
        box->setChecked(i < 31 && (CheckValue & (1 << i)) != 0);
    }
}

void TVLTaskDialog::CreateVerifyBox(QWidget& panel, int& y)
{
    if (Verify.isEmpty())
        return;
    // The window grows by 35 for this row and the box is placed from the new bottom: y 200 becomes
    // 235, the box's top 155.
    y += 35;
    auto* verify = new QCheckBox(Verify, &panel);
    verify->setObjectName(QStringLiteral("VERIFYCHECK"));
    verify->setGeometry(10, y - 80, ButtonWidth, 20);
}

void TVLTaskDialog::CreateDialogButtons(QWidget& panel, int windowWidth, int top)
{
    const QStringList captions = linesOf(Buttons);
    const QFontMetrics metrics(bodyFont());
    int right = windowWidth - 20;
    // Runs from the last caption to the first, so the buttons read left to right in text order. At
    // width 300 two buttons of 75 start at 205 and 120.
    for (int line = static_cast<int>(captions.size()) - 1; line >= 0; --line) {
        auto* button = new QPushButton(captions[line], &panel);
        button->setObjectName(QStringLiteral("VLBTN_%1").arg(line));
        const int w = std::max(ButtonWidth, metrics.horizontalAdvance(captions[line]) + 30);
        button->setGeometry(right - w, top, w, 30);
        right -= w + 10;
        connect(button, &QPushButton::clicked, this, [this, line] { DialogButtonClick(line); });
        // The last caption is the rightmost button; it takes the focus and answers Enter.
        if (line == captions.size() - 1) {
            button->setDefault(true);
            button->setFocus();
        }
    }
}

void TVLTaskDialog::DialogButtonClick(int line)
{
    Tag = line;
    // The answers share properties with the inputs, so these are reset before collecting. A window
    // closed without a button never gets here and leaves the passed-in values.
    VerifyChecked = false;
    RadioValue = -1;
    CheckValue = -1;
    CollectDialogChoices();
    TaskDialogForm->accept();
}

void TVLTaskDialog::CollectDialogChoices()
{
    const QList<QWidget*> controls = TaskDialogForm->findChildren<QWidget*>();
    for (auto it = controls.crbegin(); it != controls.crend(); ++it) {
        const QString name = (*it)->objectName();
        if (auto* radio = qobject_cast<QRadioButton*>(*it); radio && radio->isChecked()) {
            // Both "VLRB_" and "VLCB_" are five characters long, so the rest of the name is the
            // line number.
            RadioValue = name.mid(5).toInt();
        } else if (auto* box = qobject_cast<QCheckBox*>(*it)) {
            if (name == QStringLiteral("VERIFYCHECK")) {
                VerifyChecked = box->isChecked();
            } else if (box->isChecked()) {
                const int bit = 1 << name.mid(5).toInt();
                // The first ticked box replaces -1, since or-ing a bit into -1 would leave it at
                // -1. Boxes 0 and 2 give 5.
                CheckValue = CheckValue < 0 ? bit : CheckValue | bit;
            }
        }
    }
}

} // namespace vl::server
