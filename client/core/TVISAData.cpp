/*
 * Keeps a card number only in the form MaskCardNumber returns.
 */
#include "client/core/TVISAData.h"

#include "client/core/CardNumber.h"

namespace vl::client {

void TVISAData::setKartNo(const QString& number)
{
    m_kartNo = MaskCardNumber(number);
}

} // namespace vl::client
