/*
 * Stores only what MaskCardNumber returns; the typed text is not kept.
 */
#include "client/core/kinds/TVISAData.h"

#include "client/core/texts/CardNumber.h"

namespace vl::client {

void TVISAData::setKartNo(const QString& number)
{
    m_kartNo = MaskCardNumber(number);
}

} // namespace vl::client
