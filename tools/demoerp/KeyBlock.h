#pragma once

// Hands out keys of one table from its generator, reserving them a block at
// a time so that filling a large table costs a few generator calls instead
// of one per row. Keys come out ascending; values left in the last block
// are simply never used.

#include <QSqlDatabase>
#include <QString>

namespace vl::tools {

class KeyBlock {
public:
    KeyBlock(QSqlDatabase& db, QString generator, qint64 blockSize = 4096);

    // Throws std::runtime_error when the generator cannot be read.
    qint32 next();

private:
    QSqlDatabase& m_db;
    QString m_generator;
    qint64 m_blockSize;
    qint64 m_next = 0;
    qint64 m_end = 0;
};

} // namespace vl::tools
