#pragma once

// The rows of one statement, fetched whole while the data module holds its
// lock (TvlDM::openQ), so they are read afterwards without the lock and
// without a torn read. A cursor walks them like a dataset: after opening it
// stands on the first row; eof() is true past the last row or when there is
// none. Column names are matched without regard to case.
//
// A Query is not thread-safe; each thread uses its own (TvlDM::tempQ gives
// every thread its own scratch query).

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace vl::client {

class Query {
public:
    const QString& SQL() const { return m_sql; }
    void setSQL(const QString& sql) { m_sql = sql; }

    // Drops the rows, keeps the text.
    void close();
    // Drops the rows and the text.
    void clear();
    bool isOpen() const { return m_open; }

    int recordCount() const { return int(m_rows.size()); }
    bool isEmpty() const { return m_rows.isEmpty(); }
    bool eof() const { return m_pos >= m_rows.size(); }
    void first() { m_pos = 0; }
    void next();
    int recNo() const { return int(m_pos); }

    const QStringList& fieldNames() const { return m_names; }
    bool hasField(const QString& name) const { return columnIndex(name) >= 0; }
    // The column's place in every row, for loops over many rows that would
    // otherwise look the name up in each; throws DbError for a column the
    // result lacks.
    int fieldIndex(const QString& name) const;

    // The value in the current row; a NULL QVariant at eof. Integers come as
    // qint64, reals as double, texts as QString, blobs as QByteArray, NULL as
    // an invalid QVariant. Throws DbError for a column the result lacks.
    QVariant value(const QString& name) const;
    QVariant value(int column) const;
    bool isNull(const QString& name) const { return value(name).isNull(); }
    // NULL reads as 0 or empty; a number stored as text is read with '.'.
    double asDouble(const QString& name) const;
    int asInteger(const QString& name) const;
    QString asString(const QString& name) const;
    double asDouble(int column) const;
    int asInteger(int column) const;
    QString asString(int column) const;
    // The text a list shows: reals in the connection's display picture
    // kRealDisplayPicture, everything else as asString.
    QString displayText(const QString& name) const;

    static constexpr char kRealDisplayPicture[] = "#0.###0";

    const QList<QVariantList>& rows() const { return m_rows; }
    // Rows changed by the last statement run in execute mode.
    int rowsAffected() const { return m_rowsAffected; }

    // Filled by the data module.
    void setResult(QStringList names, QList<QVariantList> rows);
    void setRowsAffected(int count) { m_rowsAffected = count; }

    static double toDouble(const QVariant& v);
    static QString toText(const QVariant& v);

private:
    int columnIndex(const QString& name) const;

    QString m_sql;
    QStringList m_names;
    QList<QVariantList> m_rows;
    qsizetype m_pos = 0;
    bool m_open = false;
    int m_rowsAffected = 0;
};

} // namespace vl::client
