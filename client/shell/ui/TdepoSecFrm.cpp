/*
 * Fills the picker with the rows ListPickerLogic::depolar() reads from the data module, and keeps
 * Escape from cancelling it.
 */
#include "client/shell/ui/TdepoSecFrm.h"

#include "client/core/db/DbError.h"
#include "client/core/db/TvlDM.h"
#include "client/core/ui/VirtualKeyboard.h"

#include <QKeyEvent>

namespace vl::client {

namespace {

ListPickerLogic loadDepolar()
{
    try {
        return ListPickerLogic::depolar(vlDM());
    } catch (const DbError&) {
        // A database error gives an empty list, so the window still opens and chosenKey() stays
        // -1.
        return ListPickerLogic({});
    }
}

} // namespace

TdepoSecFrm::TdepoSecFrm(QWidget* parent)
    : ListPickerForm(QStringLiteral("Depo Seç"), loadDepolar(), 16, parent)
{
}

void TdepoSecFrm::keyPressEvent(QKeyEvent* event)
{
    // Left to the base, Escape would reject the dialog.
    if (swallowEscape(event))
        return;
    ListPickerForm::keyPressEvent(event);
}

} // namespace vl::client
