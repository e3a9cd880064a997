/*
 * Passes the list picker its cash boxes, which loadKasalar() reads once, before the base form is
 * constructed; each new form reads them again.
 */
#include "client/shell/ui/TkasaSecFrm.h"

#include "client/core/db/DbError.h"
#include "client/core/db/TvlDM.h"

namespace vl::client {

namespace {

ListPickerLogic loadKasalar()
{
    try {
        return ListPickerLogic::kasalar(vlDM());
    } catch (const DbError&) {
        return ListPickerLogic({});
    }
}

} // namespace

TkasaSecFrm::TkasaSecFrm(QWidget* parent)
    : ListPickerForm(QStringLiteral("Kasa Seç"), loadKasalar(), 16, parent)
{
}

} // namespace vl::client
