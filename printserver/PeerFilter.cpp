/*
 * Decides whether a peer's address lies in one of a list of subnets. IPv4-mapped addresses are
 * stored in plain IPv4 form, and allows() converts the peer the same way, so both sides compare in
 * one form. A filter without subnets refuses everyone.
 */
#include "PeerFilter.h"

#include <QNetworkInterface>
#include <QRegularExpression>

namespace vl::print {

namespace {

// The IPv4 form of an IPv4-mapped IPv6 address, so either form matches.
QHostAddress plain(const QHostAddress& a)
{
    bool mapped = false;
    const quint32 v4 = a.toIPv4Address(&mapped);
    return mapped ? QHostAddress(v4) : a;
}

} // namespace

PeerFilter PeerFilter::fromSubnets(QList<Subnet> subnets)
{
    PeerFilter f;
    for (Subnet& s : subnets)
        s.first = plain(s.first);
    f.m_subnets = std::move(subnets);
    return f;
}

PeerFilter PeerFilter::fromList(const QString& list)
{
    PeerFilter f;
    static const QRegularExpression separators(QStringLiteral("[,;\\s]+"));
    for (const QString& entry : list.split(separators, Qt::SkipEmptyParts)) {
        Subnet subnet;
        if (entry.contains(QLatin1Char('/'))) {
            subnet = QHostAddress::parseSubnet(entry);
        } else {
            // A lone address becomes a subnet of itself, with all 32 or 128 bits compared.
            const QHostAddress single(entry);
            if (!single.isNull())
                subnet = {single, single.protocol() == QAbstractSocket::IPv6Protocol ? 128 : 32};
        }
        // A failed parse on either path leaves a null address and ends up here.
        if (subnet.first.isNull())
            f.m_invalid.append(entry);
        else
            f.m_subnets.append({plain(subnet.first), subnet.second});
    }
    return f;
}

PeerFilter PeerFilter::fromLocalNetworks()
{
    // Prefix 8 takes in the whole IPv4 loopback block, while IPv6 has a single loopback address.
    QList<Subnet> subnets{{QHostAddress(QHostAddress::LocalHost), 8}, {QHostAddress(QHostAddress::LocalHostIPv6), 128}};
    for (const QNetworkInterface& i : QNetworkInterface::allInterfaces()) {
        if (!(i.flags() & QNetworkInterface::IsUp))
            continue;
        // A negative prefix length means the system gave none, so that address is left out.
        for (const QNetworkAddressEntry& e : i.addressEntries())
            if (e.prefixLength() >= 0)
                subnets.append({e.ip(), e.prefixLength()});
    }
    return fromSubnets(std::move(subnets));
}

bool PeerFilter::allows(const QHostAddress& peer) const
{
    const QHostAddress p = plain(peer);
    for (const Subnet& s : m_subnets)
        if (p.isInSubnet(s.first, s.second))
            return true;
    return false;
}

} // namespace vl::print
