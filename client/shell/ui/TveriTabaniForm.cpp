/*
 * Adds two buttons to the database menu form, each bound to the DatabaseMenuLogic member function
 * it runs; the base form is constructed first, so the initializers can already call addButton().
 */
#include "client/shell/ui/TveriTabaniForm.h"

namespace vl::client {

TveriTabaniForm::TveriTabaniForm(const ScreenRegistry& registry, QWidget* parent)
    : DatabaseMenuForm(DatabaseMenuLogic::Menu::VeriTabani, QStringLiteral("Veri Tabanı"), registry, parent)
    , layoutButton(addButton(QStringLiteral("layoutButton"), QStringLiteral("Dizayn Güncelle"), 11,
                             &DatabaseMenuLogic::refreshLayouts))
    , labelButton(addButton(QStringLiteral("labelButton"), QStringLiteral("Etiket Dizayn Güncelle"), 11,
                            &DatabaseMenuLogic::refreshLabelTemplates))
{
}

} // namespace vl::client
