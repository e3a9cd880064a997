// Replies of the picture download: compressed unless empty, then a 32-bit
// key and the picture's bytes. The client stops at a reply shorter than the
// key; anything longer must read as that key and exactly the bytes after it.

#include "ClientReplies.h"
#include "FuzzFailure.h"
#include "FuzzTargets.h"

#include "client/core/remote/RemoteError.h"
#include "records/SmallAnswers.h"

#include <QtEndian>

namespace vl::fuzz {

using namespace vl::records;

void fuzzPictureStream(const QByteArray& input)
{
    QByteArray payload;
    try {
        payload = clientPayload("CreatePictureStream", input);
    } catch (const client::RemoteError& e) {
        expect(e.kind() == client::RemoteError::Kind::BadReply, "an unpacking failure of another kind");
        return;
    }
    if (payload.size() < qsizetype(sizeof(qint32)))
        return;
    const std::optional<PictureReply> picture = readPicture(payload);
    expect(picture.has_value(), "a reply holding a key gave no picture");
    expect(picture->kartNo == qFromLittleEndian<qint32>(payload.constData()), "the key was read wrongly");
    expect(picture->picture == payload.sliced(sizeof(qint32)), "the picture is not the bytes after the key");
    expect(writePicture(picture->kartNo, picture->picture) == payload, "a picture does not write back the same");
}

} // namespace vl::fuzz
