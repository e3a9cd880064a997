#pragma once

// A table as the schema generator and the table check see it: its name
// without prefix, its columns in order, and how far the check may change it.

#include "store/TBaseField.h"

#include <QString>

#include <vector>

namespace vl::server {

struct TableDefinition {
    QString name;
    std::vector<TBaseField> fields;
    // The table belongs to the ERP product: the check adds missing columns
    // but never changes the ERP's own ones.
    bool addOnly = false;
    // Firebird: the generator that numbers the key, empty for NAME_GEN. The
    // ERP adapters take keys from these generators by name.
    QString keyGenerator;

    // The auto-increment key column, or nullptr when the table has none.
    const TBaseField* keyField() const
    {
        for (const auto& f : fields)
            if (f.fType == TFieldType::AutoInc)
                return &f;
        return nullptr;
    }
};

} // namespace vl::server
