#pragma once

// An ERP connection that runs nothing: it records every statement it is
// given, answers prepared rows to statements that contain a given text and
// refuses those it is told to, as SQL Server would. For the T-SQL forms,
// which cannot run on this machine.

#include "adapters/base/ErpConnection.h"

#include <QString>
#include <QVariant>

#include <utility>
#include <vector>

namespace vl::test {

class RecordingConnection : public vl::server::ErpConnection {
public:
    explicit RecordingConnection(std::vector<QString>* log)
        : m_log(log)
    {
    }

    // Statements containing `part` get one row with one column holding value.
    void answer(const QString& part, const QVariant& value) { m_answers.emplace_back(part, value); }
    // Statements containing `part` fail with the database message.
    void refuse(const QString& part, const QString& message) { m_refusals.emplace_back(part, message); }

    vl::server::ErpDialect dialect() const override { return vl::server::ErpDialect::SqlServer; }
    void open() override { m_open = true; }
    void close() override { m_open = false; }
    bool isOpen() const override { return m_open; }
    vl::server::QueryRows query(const QString& sql) override;
    void beginTransaction() override { m_inTransaction = true; }
    void commit() override { m_inTransaction = false; }
    void rollback() override { m_inTransaction = false; }
    bool inTransaction() const override { return m_inTransaction; }

private:
    std::vector<QString>* m_log;
    std::vector<std::pair<QString, QVariant>> m_answers;
    std::vector<std::pair<QString, QString>> m_refusals;
    bool m_open = false;
    bool m_inTransaction = false;
};

} // namespace vl::test
