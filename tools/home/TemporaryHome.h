#pragma once

// A client home in a temporary folder, removed with the object: a data
// module over it and, withDatabase, VELMORA.DB made and opened with the
// whole schema. Messages go to sink (the Qt log when none is given). The
// data module throws DbError as it always does. Used by the screen tour and
// the client's tests; GUI thread only.

#include "client/core/db/TvlDM.h"

#include <QString>
#include <QTemporaryDir>
#include <QVariantMap>

#include <memory>

namespace vl::client {
class MessageSink;
}

namespace vl::test {

class TemporaryHome {
public:
    explicit TemporaryHome(bool withDatabase = true, std::shared_ptr<vl::client::MessageSink> sink = {});
    ~TemporaryHome();
    TemporaryHome(const TemporaryHome&) = delete;
    TemporaryHome& operator=(const TemporaryHome&) = delete;

    QString folder() const { return m_dir.path(); }
    vl::client::TvlDM& dm() { return *m_dm; }
    // Makes a fresh data module over the same folder (settings read again),
    // connected when the old one was.
    void reopen();

    // Inserts one row; each value bound under its column's name.
    void insert(const QString& table, const QVariantMap& values);
    // The first column of the first row of sql, as a number.
    double number(const QString& sql);
    qint64 count(const QString& sql);

private:
    QTemporaryDir m_dir;
    std::shared_ptr<vl::client::MessageSink> m_sink;
    std::unique_ptr<vl::client::TvlDM> m_dm;
};

} // namespace vl::test
