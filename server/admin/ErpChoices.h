#pragma once

// Drop-down lists made from ERP rows read by AdminErp.

#include "adapters/base/ErpConnection.h"
#include "admin/ChoiceList.h"

#include <memory>

namespace vl::server {

class ErpChoices {
public:
    // KARTNO shown as ADSOYAD.
    static std::shared_ptr<const ChoiceList> salespeople(const QueryRows& rows);
    // KARTNO shown as CINSI, listed as "STOKKODU - CINSI".
    static std::shared_ptr<const ChoiceList> stockCards(const QueryRows& rows);
};

} // namespace vl::server
