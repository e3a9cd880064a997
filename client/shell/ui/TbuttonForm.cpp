/*
 * Hands SwitchListForm the button switch table and the settings path; the base does the rest.
 */
#include "client/shell/ui/TbuttonForm.h"

#include "client/core/db/TvlDM.h"
#include "client/shell/SwitchTables.h"

namespace vl::client {

TbuttonForm::TbuttonForm(QWidget* parent)
    : SwitchListForm(QStringLiteral("Velmora Düğmeler"), buttonSwitches(), vlDM().settingsPath(), parent)
{
}

} // namespace vl::client
