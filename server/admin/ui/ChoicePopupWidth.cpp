#include "admin/ui/ChoicePopupWidth.h"

#include "core/ui/WindowWithinScreen.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QCompleter>
#include <QStyle>

#include <algorithm>
#include <vector>

namespace vl::server {

namespace {

// The stock list holds tens of thousands of cards: only the entries longest
// in characters are measured, which holds the widest of them.
constexpr std::size_t kChoicePopupMeasured = 64;

int widestChoiceText(const QFontMetrics& metrics, const ChoiceList& choices)
{
    std::vector<const QString*> texts;
    texts.reserve(std::size_t(choices.items().size()));
    for (int i = 0; i < choices.items().size(); ++i)
        texts.push_back(&choices.listTextAt(i));
    const std::size_t measured = std::min(kChoicePopupMeasured, texts.size());
    std::partial_sort(texts.begin(), texts.begin() + std::ptrdiff_t(measured), texts.end(),
                      [](const QString* a, const QString* b) { return a->size() > b->size(); });
    int widest = 0;
    for (std::size_t i = 0; i < measured; ++i)
        widest = std::max(widest, metrics.horizontalAdvance(*texts[i]));
    return widest;
}

void widenChoicePopup(QAbstractItemView* view, int textWidth, int limit)
{
    // The entry's margins, the list's frame and its scroll bar.
    const int chrome = 4 * view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view)
        + 2 * view->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, view)
        + view->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, view) + 8;
    view->setMinimumWidth(std::min(textWidth + chrome, limit));
}

} // namespace

void widenChoicePopups(QComboBox* combo, const ChoiceList& choices)
{
    const int width = widestChoiceText(combo->view()->fontMetrics(), choices);
    const int limit = roomOnScreen(combo->window()).width();
    widenChoicePopup(combo->view(), width, limit);
    if (QCompleter* completer = combo->completer())
        widenChoicePopup(completer->popup(), width, limit);
}

} // namespace vl::server
