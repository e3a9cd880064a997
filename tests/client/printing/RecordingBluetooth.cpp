/*
 * Stands in for a Bluetooth adapter by handing out links that write what happens to them into the
 * adapter that made them. Each link keeps a reference to that adapter, so the adapter must outlive
 * its links.
 */
#include "RecordingBluetooth.h"

#include "client/printing/BluetoothError.h"

namespace vl::test {

namespace {

class RecordingLink : public vl::client::BluetoothLink {
public:
    RecordingLink(RecordingBluetooth& owner, QString uuid, bool secure)
        : m_owner(owner)
        , m_uuid(std::move(uuid))
        , m_secure(secure)
    {
    }

    void connectLink() override
    {
        // Recorded before the possible failure, so a refused connect still appears in the events.
        m_owner.events.append(QStringLiteral("connect %1 %2").arg(m_uuid, m_secure ? "secure" : "plain"));
        if (!m_owner.connectError.isEmpty())
            throw vl::client::BluetoothError(m_owner.connectError);
        m_connected = true;
    }
    bool isConnected() const override { return m_connected; }
    void send(const QByteArray& bytes) override
    {
        // The attempt is counted even when it fails, so a failingSend of 0 fails the first send
        // and lets a retry through. A value of -1 never matches.
        if (m_owner.sendAttempts++ == m_owner.failingSend)
            throw vl::client::BluetoothError(QStringLiteral("bağlantı koptu"));
        m_owner.sent.append(bytes);
    }
    void close() override
    {
        m_owner.events.append(QStringLiteral("close"));
        m_connected = false;
    }

private:
    RecordingBluetooth& m_owner;
    QString m_uuid;
    bool m_secure;
    bool m_connected = false;
};

} // namespace

QByteArray RecordingBluetooth::bytes() const
{
    QByteArray all;
    for (const QByteArray& b : sent)
        all += b;
    return all;
}

std::unique_ptr<vl::client::BluetoothLink> RecordingBluetooth::createLink(const vl::client::BluetoothDevice&,
                                                                          const QString& uuid, bool secure)
{
    return std::make_unique<RecordingLink>(*this, uuid, secure);
}

} // namespace vl::test
