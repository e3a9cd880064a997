#pragma once

// What the Codes scripts and queries are written for: the edition's columns
// and the master database that holds the shared tables (branches, cash
// boxes, banks, card terminals, users).

#include "codes/CodesEdition.h"

#include <QString>

namespace vl::server {

struct CodesTarget {
    CodesEdition edition = CodesEdition::Market;
    QString master; // an identifier, checked when the adapter is made

    bool market() const { return edition == CodesEdition::Market; }
    // "master.dbo.table"
    QString masterTable(const char* table) const { return master + QStringLiteral(".dbo.") + QLatin1String(table); }
};

} // namespace vl::server
