#pragma once

// What the Mikro adapter adds to a Mikro database at every start: an
// integer key column VLID on six of Mikro's tables (the keys the devices
// hold) and the view VLBIRIMVIEW, which turns the four unit slots of a
// stock card into unit rows keyed by the key scheme (MikroKeys). Pure and
// thread-safe; the statements are T-SQL.

#include <QString>

#include <vector>

namespace vl::server {

class MikroSchema {
public:
    struct KeyColumn {
        const char* table;
        int seed; // the first VLID the table's rows get
    };

    // The six tables in the order their columns are added.
    static const std::vector<KeyColumn>& keyColumns();

    // One row: TABLO (1 when the table exists) and VLID (1 when it has the
    // column), asked of the catalogue: a query of the table itself shows no
    // columns when it has no rows.
    static QString keyColumnProbe(const KeyColumn& key);
    static QString addKeyColumn(const KeyColumn& key);

    // COUNT of objects named VLBIRIMVIEW.
    static QString viewProbe();
    static QString createView();
};

} // namespace vl::server
