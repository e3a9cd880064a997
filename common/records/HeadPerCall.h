#pragma once

// "One head per call" answers of the region and protocol downloads: one head
// record followed by its detail records. An empty reply ends the paging.

#include "records/RecordLayouts.h"

#include <QByteArray>

#include <optional>
#include <vector>

namespace vl::records {

struct RegionPage {
    TBolgeRecord region;
    std::vector<TBolgeCariRecord> customers; // may be empty
};

struct ProtocolPage {
    TProtokolRecord header;
    std::vector<TProtokolCariRecord> cariler;
    std::vector<TProtokolStokRecord> stoklar;
    std::vector<TProtokolKampanyaRecord> kampanyalar;
};

QByteArray writeRegionPage(const RegionPage& page);
// nullopt for an empty reply; WireError when the bytes are not one head and
// whole customer rows.
std::optional<RegionPage> readRegionPage(const QByteArray& reply);

// The header's three counts are written from the rows actually sent, so a
// reader never takes one kind of rule for another.
QByteArray writeProtocolPage(const ProtocolPage& page);
// nullopt for an empty reply; WireError unless the length is exactly what
// the header's counts announce.
std::optional<ProtocolPage> readProtocolPage(const QByteArray& reply);

} // namespace vl::records
