#pragma once

// The task dialog's width, from the widths of its texts as the window's
// fonts measure them; QtCore only so it is tested with any measure.

#include <QString>
#include <QStringList>

#include <functional>

namespace vl::server {

struct TaskDialogTexts {
    QString Inst;
    QStringList contentLines;
    QStringList buttonLines;
    QString Remark;
    QString Verify;
    int ButtonWidth = 75;
};

struct TaskDialogMeasure {
    // In the body font (Tahoma 9).
    std::function<int(const QString&)> bodyWidth;
    std::function<int(const QString&)> bodyHeight;
    // In the header font (Tahoma 12 bold).
    std::function<int(const QString&)> headerWidth;
};

// At least 350; y moves down by each content line's height + 2.
int CalcDialogWidth(const TaskDialogTexts& texts, const TaskDialogMeasure& measure, int& y);

} // namespace vl::server
