#pragma once

// Replies that are not record runs: the picture of one stock card, the keys
// the ERP gives new cards, and the counts-and-options record of StartSend.

#include "records/RecordLayouts.h"

#include <QByteArray>

#include <optional>

namespace vl::records {

// PictureStream before compression: Int32 KARTNO, then the picture's bytes.
struct PictureReply {
    qint32 kartNo = 0;
    QByteArray picture; // empty: a key without a picture
};
QByteArray writePicture(qint32 kartNo, const QByteArray& picture);
// nullopt for an empty (plain) reply, which ends the paging. WireError when
// the inflated reply is shorter than its key.
std::optional<PictureReply> readPicture(const QByteArray& inflated);

// readYeniCari answers one Int64, readYeniStok two; an adapter that creates
// no card answers an Int32 -1.
QByteArray newCustomerKeyAnswer(qint64 cariKey);
QByteArray newStockKeyAnswer(qint64 stokKey, qint64 birimKey);
QByteArray noKeyAnswer();

// Keys land in 32-bit KARTNO columns on the device: only 1..INT32_MAX is a
// usable key, anything else (a refusal, a short answer, a key that would
// wrap) is no key and the local card stays as it was.
std::optional<qint32> readNewCustomerKey(const QByteArray& answer);
struct NewStockKeys {
    qint32 stokKey;
    qint32 birimKey;
};
std::optional<NewStockKeys> readNewStockKeys(const QByteArray& answer);

// StartSend: read only when the reply holds a whole 80-byte record.
std::optional<TSendData> readSendData(const QByteArray& reply);

} // namespace vl::records
