#pragma once

// A small question window built at run time from a few texts: an
// instruction, content lines, buttons (one caption per line), optional
// radio buttons, check boxes and a verification box. Set the properties,
// call Execute; the answers stay in the properties afterwards, and the
// object may be executed again (each Execute builds a new window).
//
// Execute returns the line number of the pressed button (also in Tag), or
// -1 when the window was closed without a button (Esc or the window
// manager's close): callers that delete treat -1 as no. GUI thread.

#include <QObject>
#include <QPixmap>
#include <QString>

class QDialog;

namespace vl::server {

class TVLTaskDialog : public QObject {
    Q_OBJECT
public:
    explicit TVLTaskDialog(QObject* owner = nullptr);

    QString Inst;
    QString Content;
    QString Buttons;
    QString Radios;
    QString CheckBoxes;
    QString Verify;
    QString Footer;
    QString Remark;
    QPixmap Glyph;
    QPixmap FooterGlyph;
    int ButtonWidth = 75;
    int AddExtraHeight = 0;
    // In: the radio button to tick. Out: the ticked one, -1 for none.
    int RadioValue = -1;
    // In: bit i ticks check box i (-1 ticks all). Out: the ticked ones' bits, -1 for none.
    int CheckValue = -1;
    bool VerifyChecked = false;
    int Tag = 0;
    // The window while it is shown; null otherwise.
    QDialog* TaskDialogForm = nullptr;

    int Execute();

private:
    int CalcDialogWidth(int& y) const;
    class TTaskPanelEx* CreateTaskPanel(QDialog& window);
    // Each places its controls from y down and moves y below them.
    void CreateDialogRadios(QWidget& panel, int& y);
    void CreateDialogCheckBoxes(QWidget& panel, int& y);
    void CreateVerifyBox(QWidget& panel, int& y);
    // Right to left from the window's right edge, in the button bar at the panel's bottom.
    void CreateDialogButtons(QWidget& panel, int windowWidth, int top);
    void DialogButtonClick(int line);
    void CollectDialogChoices();
};

} // namespace vl::server
