// The small answers the client reads: the keys the ERP gave new customers
// and stock cards, the counts of StartSend, the day-end rows the ERP lacks,
// the label templates and the print layouts. The first byte picks the
// answer; a key that is taken must be one a 32-bit KARTNO column can hold.

#include "ClientReplies.h"
#include "FuzzFailure.h"
#include "FuzzInput.h"
#include "FuzzTargets.h"
#include "RecordFields.h"

#include "client/core/download/PrintDesignRefresh.h"
#include "records/RecordStream.h"
#include "records/SmallAnswers.h"
#include "records/WireError.h"

namespace vl::fuzz {

namespace {

using namespace vl::records;

void customerKey(const QByteArray& answer)
{
    if (const std::optional<qint32> key = readNewCustomerKey(clientPayload("readYeniCari", answer)))
        expect(*key >= 1, "a customer key below 1 was taken");
}

void stockKeys(const QByteArray& answer)
{
    if (const std::optional<NewStockKeys> keys = readNewStockKeys(clientPayload("readYeniStok", answer)))
        expect(keys->stokKey >= 1 && keys->birimKey >= 1, "a stock key below 1 was taken");
}

void sendData(const QByteArray& answer)
{
    if (const std::optional<TSendData> data = readSendData(clientPayload("StartSend", answer)))
        readEveryField(*data);
}

void gunSonu(const QByteArray& answer)
{
    readEveryRecord(readRecords<TGunSonuRecord>(clientPayload("gunSonu", answer)));
}

void labelTemplate(const QByteArray& answer)
{
    const QVariant text = client::labelTemplateFromAnswer(clientPayload("createBarkodPrint", answer));
    expect(text.isNull() == answer.isEmpty(), "only an empty answer gives no template");
}

void layouts(const QByteArray& answer)
{
    readEveryRecord(readRecordsExact<TDizaynRecord>(clientPayload("CreateDizaynStream", answer), 0));
}

constexpr void (*kAnswers[])(const QByteArray&) = {customerKey, stockKeys, sendData, gunSonu, labelTemplate, layouts};

} // namespace

void fuzzKeyAnswers(const QByteArray& input)
{
    FuzzInput in(input);
    const auto answer = kAnswers[in.choose(qsizetype(std::size(kAnswers)))];
    try {
        answer(in.rest());
    } catch (const WireError& e) {
        expect(!e.message().isEmpty(), "a refused answer without a message");
    }
}

} // namespace vl::fuzz
