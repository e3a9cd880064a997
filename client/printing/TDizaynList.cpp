/*
 * Packs layout items into fixed-size records and reads their texts back; a record starts zeroed,
 * so no field is left undefined, and a long text is cut to fit.
 */
#include "client/printing/TDizaynList.h"

#include "records/TextFields.h"

namespace vl::client {

void TDizaynList::add(int prnType, int islem, const QString& prnData)
{
    auto item = records::zeroed<records::TDizaynRecord>();
    item.PRNTYPE = prnType;
    item.ISLEM = islem;
    records::StrToWideArray(prnData, item.PRNDATA);
    m_items.push_back(item);
}

QString TDizaynList::text(const records::TDizaynRecord& item)
{
    return records::WideArrayToStr(item.PRNDATA);
}

} // namespace vl::client
