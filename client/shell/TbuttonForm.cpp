/*
 * Sets up the general SwitchListForm with the button switch table and the data module's settings
 * file.
 */
#include "client/shell/TbuttonForm.h"

#include "client/core/SwitchTables.h"
#include "client/core/TvlDM.h"

namespace vl::client {

TbuttonForm::TbuttonForm(QWidget* parent)
    : SwitchListForm(QStringLiteral("Velmora Düğmeler"), buttonSwitches(), vlDM().settingsPath(), parent)
{
}

} // namespace vl::client
