#include "client/core/sending/SendStatus.h"

#include <mutex>

namespace vl::client {

namespace {

std::mutex& receiverMutex()
{
    static std::mutex mutex;
    return mutex;
}

std::function<void(const QString&)>& receiverSlot()
{
    static std::function<void(const QString&)> receiver;
    return receiver;
}

} // namespace

void SetSendStatus(const QString& Text)
{
    std::lock_guard guard(receiverMutex());
    if (receiverSlot())
        receiverSlot()(Text);
}

void setSendStatusReceiver(std::function<void(const QString&)> receiver)
{
    std::lock_guard guard(receiverMutex());
    receiverSlot() = std::move(receiver);
}

} // namespace vl::client
