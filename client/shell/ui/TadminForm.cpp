/*
 * Adds the settings and users buttons to the shared database menu. The base constructor has
 * already placed its four, so these two stand below them.
 */
#include "client/shell/ui/TadminForm.h"

namespace vl::client {

TadminForm::TadminForm(const ScreenRegistry& registry, QWidget* parent)
    : DatabaseMenuForm(DatabaseMenuLogic::Menu::Admin, QStringLiteral("Velmora Yönetim"), registry, parent)
    , settingsButton(
          addButton(QStringLiteral("settingsButton"), QStringLiteral("Ayarlar"), 8, &DatabaseMenuLogic::openSettings))
    , usersButton(addButton(QStringLiteral("usersButton"), QStringLiteral("Kullanıcılar Listesi"), 5,
                            &DatabaseMenuLogic::openUsers))
{
}

} // namespace vl::client
