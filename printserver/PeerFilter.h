#pragma once

// Which devices may hand the print server a job. [GENEL] ALLOWEDCLIENTS
// lists addresses or subnets ("192.168.1.20, 10.0.0.0/8"), separated by
// commas or blanks; without the key, the loopback addresses and the subnets
// of the host's own interfaces are allowed. An entry that is neither an
// address nor a subnet allows nothing and is reported by invalidEntries().
// Pure apart from fromLocalNetworks(); any thread.

#include <QHostAddress>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

namespace vl::print {

class PeerFilter {
public:
    using Subnet = QPair<QHostAddress, int>;

    static PeerFilter fromList(const QString& list);
    // Loopback and the subnets of the host's interfaces, as they are now.
    static PeerFilter fromLocalNetworks();

    bool allows(const QHostAddress& peer) const;
    const QStringList& invalidEntries() const { return m_invalid; }

private:
    static PeerFilter fromSubnets(QList<Subnet> subnets);

    QList<Subnet> m_subnets;
    QStringList m_invalid;
};

} // namespace vl::print
