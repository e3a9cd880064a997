#pragma once

// The protocol rules' vocabulary, shared with the adapter base's filter
// operators and the devices' rule evaluation: customer and stock attributes
// (FIELDNAME), operators (OPERAND) and the two price kinds, which the stock
// rules (FIYATTIP) and the campaigns (FIATTIP) number the other way round.
// Each list is in code order. Thread-safe.

#include "admin/ChoiceList.h"

#include <memory>

namespace vl::server {

class ProtocolCodes {
public:
    // The operators that compare with no value: "Boş" and "Dolu".
    static constexpr qint32 kBos = 6;
    static constexpr qint32 kDolu = 7;

    static std::shared_ptr<const ChoiceList> customerFields();
    static std::shared_ptr<const ChoiceList> stockFields();
    static std::shared_ptr<const ChoiceList> operators();
    // TBLPROTOKOLSTOK.FIYATTIP: 0 "Fiyat Grubu", 1 "Sabit Fiyat".
    static std::shared_ptr<const ChoiceList> stockPriceKinds();
    // TBLPROTOKOLKAMPANYA.FIATTIP: 0 "Sabit Fiyat", 1 "Fiyat Grubu".
    static std::shared_ptr<const ChoiceList> campaignPriceKinds();
};

} // namespace vl::server
