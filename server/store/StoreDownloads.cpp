#include "store/StoreDownloads.h"

#include "core/Error.h"
#include "records/HeadPerCall.h"
#include "records/RecordFillers.h"
#include "records/RecordStream.h"
#include "records/WireError.h"
#include "store/AdapterError.h"
#include "store/TsqliteDM.h"

#include <SQLiteCpp/Statement.h>
#include <SQLiteCpp/Transaction.h>

#include <QSqlField>
#include <QSqlRecord>

namespace vl::server {

using namespace vl::records;

namespace {

// The current row of a store query as a QSqlRecord, so that the shared
// record fillers take each field from the column of its name.
QSqlRecord currentRow(SQLite::Statement& q)
{
    QSqlRecord row;
    for (int i = 0; i < q.getColumnCount(); ++i) {
        const SQLite::Column c = q.getColumn(i);
        QVariant value;
        if (c.isInteger())
            value = QVariant::fromValue(static_cast<qlonglong>(c.getInt64()));
        else if (c.isFloat())
            value = c.getDouble();
        else if (c.isText())
            value = QString::fromUtf8(c.getText(), c.getBytes());
        QSqlField field(QString::fromUtf8(q.getColumnName(i)), value.metaType());
        field.setValue(value);
        row.append(field);
    }
    return row;
}

template <class Rec>
Rec recordFromRow(SQLite::Statement& q)
{
    Rec rec;
    fillRecord(currentRow(q), rec);
    return rec;
}

template <class Rec>
std::vector<Rec> recordsOf(SQLite::Database& db, const char* sql, qint32 key)
{
    SQLite::Statement q(db, sql);
    q.bind(1, key);
    std::vector<Rec> out;
    while (q.executeStep())
        out.push_back(recordFromRow<Rec>(q));
    return out;
}

// Store failures and values the layouts cannot hold become the call's error.
template <class F>
QByteArray answer(const char* method, F&& f)
{
    try {
        return f();
    } catch (const SQLite::Exception& e) {
        throw AdapterError(QStringLiteral("%1: server store: %2").arg(QLatin1String(method), vl::messageOf(e)));
    } catch (const WireError& e) {
        throw AdapterError(QStringLiteral("%1: server store: %2").arg(QLatin1String(method), e.message()));
    }
}

} // namespace

QByteArray CreateDizaynStream(const QString& storeFile)
{
    return answer("CreateDizaynStream", [&] {
        TsqliteDM dm(storeFile);
        SQLite::Statement q(dm.conn(), "SELECT PRNTYPE, ISLEM, PRNDATA FROM TBLPRINTER ORDER BY ID");
        QByteArray out;
        while (q.executeStep())
            appendRecord(out, recordFromRow<TDizaynRecord>(q));
        return out;
    });
}

QByteArray CreateBolgeCarilerStream(const QString& storeFile, qint32 afterId)
{
    return answer("CreateBolgeCarilerStream", [&] {
        TsqliteDM dm(storeFile);
        SQLite::Database& db = dm.conn();
        SQLite::Transaction tx(db); // the region and its rows as of one moment
        SQLite::Statement head(db, "SELECT ID, PERSONEL FROM TBLBOLGELER WHERE ID > ? ORDER BY ID LIMIT 1");
        head.bind(1, afterId);
        if (!head.executeStep())
            return QByteArray();
        RegionPage page{recordFromRow<TBolgeRecord>(head), {}};
        // The store keeps no order within a day: a customer's place in the
        // day's route is its position among the region's rows of that
        // weekday, in the order they were added.
        page.customers = recordsOf<TBolgeCariRecord>(
            db,
            "SELECT CARIID, GUN, ROW_NUMBER() OVER (PARTITION BY GUN ORDER BY ID) AS SIRANO "
            "FROM TBLBOLGELERDETAY WHERE BOLGEID = ? ORDER BY ID",
            page.region.ID);
        tx.commit();
        return writeRegionPage(page);
    });
}

QByteArray CreateProtokolStream(const QString& storeFile, qint32 afterId)
{
    return answer("CreateProtokolStream", [&] {
        TsqliteDM dm(storeFile);
        SQLite::Database& db = dm.conn();
        // One transaction, so the rules sent are those of one moment; the
        // header's counts are then written from the rows actually sent.
        SQLite::Transaction tx(db);
        SQLite::Statement head(
            db,
            "SELECT B.ID, B.BASLAMA, B.BITIS, B.KDVDAHIL, "
            "(SELECT Count(*) FROM TBLPROTOKOLCARI C WHERE C.PROTOKOLID = B.ID) AS CARICOUNT, "
            "(SELECT Count(*) FROM TBLPROTOKOLSTOK S WHERE S.PROTOKOLID = B.ID) AS STOKCOUNT, "
            "(SELECT Count(*) FROM TBLPROTOKOLKAMPANYA K WHERE K.PROTOKOLID = B.ID) AS KAMPANYACOUNT "
            "FROM TBLPROTOKOLBASLIK B WHERE B.ID > ? ORDER BY B.ID LIMIT 1");
        head.bind(1, afterId);
        if (!head.executeStep())
            return QByteArray();
        ProtocolPage page{recordFromRow<TProtokolRecord>(head), {}, {}, {}};
        const qint32 id = page.header.ID;
        page.cariler =
            recordsOf<TProtokolCariRecord>(db, "SELECT * FROM TBLPROTOKOLCARI WHERE PROTOKOLID = ? ORDER BY ID", id);
        page.stoklar =
            recordsOf<TProtokolStokRecord>(db, "SELECT * FROM TBLPROTOKOLSTOK WHERE PROTOKOLID = ? ORDER BY ID", id);
        page.kampanyalar = recordsOf<TProtokolKampanyaRecord>(
            db, "SELECT * FROM TBLPROTOKOLKAMPANYA WHERE PROTOKOLID = ? ORDER BY ID", id);
        tx.commit();
        return writeProtocolPage(page);
    });
}

} // namespace vl::server
