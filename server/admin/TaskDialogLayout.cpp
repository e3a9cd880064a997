/*
 * Takes the widest of the dialog's parts as its width and moves the caller's y past the content
 * lines.
 */
#include "admin/TaskDialogLayout.h"

#include <algorithm>

namespace vl::server {

int CalcDialogWidth(const TaskDialogTexts& texts, const TaskDialogMeasure& measure, int& y)
{
    int w = 300;
    for (const QString& line : texts.contentLines) {
        w = std::max(w, measure.bodyWidth(line) + 150);
        y += measure.bodyHeight(line) + 2;
    }
    // Captions 20 and 60 wide give 10 + 75 + 110 = 195: the first falls back to ButtonWidth.
    int buttons = 10;
    for (const QString& caption : texts.buttonLines)
        buttons += std::max(texts.ButtonWidth, measure.bodyWidth(caption) + 50);
    w = std::max(w, buttons);
    w = std::max(w, measure.headerWidth(texts.Inst) + 106);
    w = std::max(w, measure.bodyWidth(texts.Remark));
    w = std::max(w, measure.bodyWidth(texts.Verify));
    return std::max(w, 350);
}

} // namespace vl::server
