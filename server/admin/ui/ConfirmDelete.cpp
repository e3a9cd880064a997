/*
 * Fills a task dialog with fixed texts and reduces its result to yes or no.
 */
#include "admin/ui/ConfirmDelete.h"

#include "admin/ui/TVLTaskDialog.h"

namespace vl::server {

bool ConfirmDelete()
{
    TVLTaskDialog dialog;
    dialog.Inst = QStringLiteral("Danışma");
    dialog.Remark = QStringLiteral("Kayıt Silme Onayı");
    dialog.Content = QStringLiteral("Bu Kayıt Silinecektir.\nEmin misiniz?\n\r");
    dialog.Buttons = QStringLiteral("Evet\nHayır");
    // 0 stands for "Evet", the first line of Buttons, so the captions' order matters.
    return dialog.Execute() == 0;
}

} // namespace vl::server
