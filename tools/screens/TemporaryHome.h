#pragma once

// A client home in a temporary folder, removed with the object: its data
// module has made and opened VELMORA.DB with the whole schema, and shows its
// messages in the Qt log. The data module throws DbError as it always does.
// GUI thread only.

#include "client/core/TvlDM.h"

#include <QString>
#include <QTemporaryDir>
#include <QVariantMap>

#include <memory>

namespace vl::test {

class TemporaryHome {
public:
    TemporaryHome();
    ~TemporaryHome();

    QString folder() const { return m_dir.path(); }
    vl::client::TvlDM& dm() { return *m_dm; }
    // Makes a fresh data module over the same folder (settings read again).
    void reopen();

    // Inserts one row; each value bound under its column's name.
    void insert(const QString& table, const QVariantMap& values);

private:
    QTemporaryDir m_dir;
    std::unique_ptr<vl::client::TvlDM> m_dm;
};

} // namespace vl::test
