// Replies of the downloads that send one head per call (regions with their
// customers, protocols with their rules): the first byte picks which. A page
// the client accepts must be read whole, as its bytes stand, and give rows.

#include "ClientReplies.h"
#include "FuzzFailure.h"
#include "FuzzInput.h"
#include "FuzzTargets.h"
#include "StreamWalk.h"

#include "client/core/download/MasterRecords.h"
#include "records/HeadPerCall.h"
#include "records/WireError.h"

namespace vl::fuzz {

namespace {

using namespace vl::records;
using vl::client::MasterRecords;

template <class Range>
void rowsOf(const Range& recs, const client::RowWriter& writer)
{
    for (const auto& rec : recs)
        writer.valuesOf(rec);
}

void region(const QByteArray& reply)
{
    const std::optional<RegionPage> page = readRegionPage(clientPayload("CreateBolgeCarilerStream", reply));
    expect(page.has_value() != reply.isEmpty(), "an empty region reply is the end, and only that");
    if (!page)
        return;
    StreamWalk walk(reply);
    walk.next(page->region);
    walk.all(page->customers);
    walk.end();
    MasterRecords::bolge().valuesOf(page->region);
    rowsOf(page->customers, MasterRecords::bolgeCari());
}

void protocol(const QByteArray& reply)
{
    const std::optional<ProtocolPage> page = readProtocolPage(clientPayload("CreateProtokolStream", reply));
    expect(page.has_value() != reply.isEmpty(), "an empty protocol reply is the end, and only that");
    if (!page)
        return;
    StreamWalk walk(reply);
    walk.next(page->header);
    walk.all(page->cariler);
    walk.all(page->stoklar);
    walk.all(page->kampanyalar);
    walk.end();
    MasterRecords::protokolBaslik().valuesOf(page->header);
    rowsOf(page->cariler, MasterRecords::protokolCari());
    rowsOf(page->stoklar, MasterRecords::protokolStok());
    rowsOf(page->kampanyalar, MasterRecords::protokolKampanya());
}

} // namespace

void fuzzHeadPerCall(const QByteArray& input)
{
    FuzzInput in(input);
    const bool isRegion = in.choose(2) == 0;
    const QByteArray reply = in.rest();
    try {
        if (isRegion)
            region(reply);
        else
            protocol(reply);
    } catch (const WireError& e) {
        expect(!e.message().isEmpty(), "a refused page without a message");
    }
}

} // namespace vl::fuzz
