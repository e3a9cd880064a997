#pragma once

// The schema of the client's database VELMORA.DB: 63 tables, 42 indexes and
// the views FAALIYET, STOKHAREKET and BEKLEYENSIPARIS, in the order they are
// created. Pure data; TvlDM runs it.

#include <QList>
#include <QString>
#include <QStringList>

namespace vl::client {

class LocalSchema {
public:
    struct Table {
        QString name;
        // "NAME declared-type [constraints]" in order.
        QStringList columns;
        // TBLMENDILSIPARIS alone is created without IF NOT EXISTS.
        bool ifNotExists;
    };
    struct Index {
        QString name;
        QString table;
        QString column;
    };
    struct View {
        QString name;
        // The whole CREATE VIEW statement.
        QString sql;
    };

    static const QList<Table>& tables();
    static const QList<Index>& indexes();
    static const QList<View>& views();

    static QString createTableSql(const Table& table);
    // The name of a column definition ("KARTNO int" -> "KARTNO").
    static QString columnName(const QString& definition);
    static QString createIndexSql(const Index& index, bool ifNotExists);
};

} // namespace vl::client
