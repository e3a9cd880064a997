/*
 * Creates the form that basit selects, connects its basket signal to take and opens it without
 * waiting for the user's choice.
 */
#include "client/documents/ui/StokListWindow.h"

#include "client/documents/ui/TbasitTopluGirisForm.h"
#include "client/documents/ui/TstokListFrm.h"

namespace vl::client {

void openStokListWindow(const StokListOptions& options, bool basit,
                        std::function<void(const QList<TSiparisObject>&)> take, QWidget* parent)
{
    if (basit) {
        auto* form = new TbasitTopluGirisForm(options, parent);
        // parent is the context of the connection: it must not be null, and take is not called
        // once parent is destroyed.
        QObject::connect(form, &TbasitTopluGirisForm::OnOkClick, parent, take);
        form->open();
        return;
    }
    auto* form = new TstokListFrm(options, parent);
    QObject::connect(form, &TstokListFrm::OnOkClick, parent, take);
    form->open();
}

} // namespace vl::client
