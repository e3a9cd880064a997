/*
 * Builds the switch list from rightSwitches() and the settings path, then adds one button that
 * opens TbuttonForm.
 */
#include "client/shell/ui/TyetkilerForm.h"

#include "client/core/db/TvlDM.h"
#include "client/core/ui/ButtonImage.h"
#include "client/shell/SwitchTables.h"
#include "client/shell/ui/TbuttonForm.h"

#include <QHBoxLayout>
#include <QPushButton>

namespace vl::client {

TyetkilerForm::TyetkilerForm(QWidget* parent)
    : SwitchListForm(QStringLiteral("Velmora Yetkiler"), rightSwitches(), vlDM().settingsPath(), parent)
    , dugmelerButton(new QPushButton(QStringLiteral("Düğmeler"), this))
{
    dugmelerButton->setObjectName(QStringLiteral("dugmelerButton"));
    SetButtonImage(dugmelerButton, 11, 32, 2);
    buttonRow()->addWidget(dugmelerButton);
    connect(dugmelerButton, &QPushButton::clicked, this, [this] {
        // open() returns at once, so the form must outlive this handler; it is made on the heap
        // for each click and deletes itself when closed.
        auto* form = new TbuttonForm(this);
        form->setAttribute(Qt::WA_DeleteOnClose);
        form->open();
    });
}

} // namespace vl::client
