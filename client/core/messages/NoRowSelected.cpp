/*
 * Supplies the fixed Turkish title and text for a command that needs a selected row.
 */
#include "client/core/messages/NoRowSelected.h"

namespace vl::client {

QString noRowSelectedTitle()
{
    return QStringLiteral("Bilgi");
}

QString noRowSelectedText()
{
    return QStringLiteral("Önce listeden bir kayıt seçin.");
}

} // namespace vl::client
