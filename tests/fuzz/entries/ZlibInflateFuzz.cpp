// Compressed payloads as a peer could send them, inflated under a ceiling.
// What inflates must stay within the ceiling and survive our own round
// trip; the input read as plain bytes must come back unchanged from
// compression and inflation.

#include "FuzzFailure.h"
#include "FuzzInput.h"
#include "FuzzTargets.h"

#include "records/WireError.h"
#include "records/Zlib.h"

namespace vl::fuzz {

using namespace vl::records;

void fuzzZlibInflate(const QByteArray& input)
{
    FuzzInput in(input);
    const qsizetype ceiling = qsizetype(in.byte()) * 1024;
    const QByteArray bytes = in.rest();
    try {
        const QByteArray plain = inflateZlib(bytes, ceiling);
        expect(plain.size() <= ceiling, "inflated past the ceiling");
        expect(inflateZlib(compressZlib(plain), ceiling) == plain, "an inflated payload does not survive a round trip");
    } catch (const WireError& e) {
        expect(!e.message().isEmpty(), "a refused stream without a message");
    }
    expect(inflateZlib(compressZlib(bytes)) == bytes, "plain bytes do not survive compression and inflation");
}

} // namespace vl::fuzz
