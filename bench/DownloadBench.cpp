// The client side of a master-data download, measured: pages of generated
// customers and units as the server sends them (128 records a page, zlib),
// unpacked, cut into records, converted, kept and written as the download
// does (StagedPages) into a real client database; beside it, a plain SQLite bulk
// insert of the same rows (prepared statement, one transaction) into the
// same table of another database, in the same run. Prints records per second
// of both and their ratio.
//
//     vl_download_bench [customers] [units]

#include "client/core/db/PackedRows.h"
#include "client/core/db/TvlDM.h"
#include "client/core/download/MasterRecords.h"
#include "client/core/download/StagedPages.h"
#include "client/core/remote/ReplyPayload.h"

#include "records/RecordStream.h"
#include "records/TextFields.h"
#include "records/Zlib.h"
#include "wire/MethodCatalogue.h"

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>
#include <SQLiteCpp/Transaction.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <cstdio>
#include <vector>

namespace {

using namespace vl::client;
using namespace vl::records;

constexpr int kPageSize = 128;

// Starts from a zeroed record, so the fields not set here hold zeros. Everything else is derived
// from i, which makes each run send the same data.
TCariRecord customer(int i)
{
    auto r = zeroed<TCariRecord>();
    r.KARTNO = i;
    StrToShortWideArray(QStringLiteral("C-%1").arg(i, 6, 10, QLatin1Char('0')), r.FIRMAKODU);
    StrToWideArray(QStringLiteral("Çağrı Gıda Ticaret ve Sanayi %1").arg(i), r.FIRMAADI);
    StrToWideArray(QStringLiteral("Çağrı Gıda Ticaret ve Sanayi Limited Şirketi %1").arg(i), r.FIRMAUNVANI);
    StrToShortWideArray(QStringLiteral("Kadıköy"), r.ILCE);
    StrToShortWideArray(QStringLiteral("İstanbul"), r.SEHIR);
    StrToShortWideArray(QStringLiteral("0216 555 %1").arg(i % 10000, 4, 10, QLatin1Char('0')), r.TELEFON1);
    StrToShortWideArray(QStringLiteral("Bağdat Caddesi No %1").arg(i % 300), r.ADRES);
    StrToShortWideArray(QStringLiteral("5+3"), r.SATISISKONTO);
    r.BAKIYE = i * 12.34;
    r.RISKLIMITI = 50000;
    r.KAYITTARIHI = 45000.5 + i % 365;
    return r;
}

// Numbers the units so that a card's two units are neighbours: units 2 and 3 both give STOKID 2,
// the even one as ADET with factor 1 and the odd one as KOLI with factor 12. Unit 1 is alone on
// card 1, and with an even count the last unit is alone on its card too.
TStokBirimRecord unit(int i)
{
    auto r = zeroed<TStokBirimRecord>();
    r.KARTNO = i;
    r.STOKID = i / 2 + 1;
    StrToShortWideArray(QStringLiteral("869%1").arg(i, 10, 10, QLatin1Char('0')), r.BARKOD);
    StrToShortWideArray(i % 2 ? QStringLiteral("KOLI") : QStringLiteral("ADET"), r.BIRIMADI);
    r.CARPAN = i % 2 ? 12 : 1;
    r.SATISFIYATI1 = 10.25 + i % 97;
    r.SATISFIYATI2 = 9.75 + i % 89;
    r.ALISFIYATI1 = 7.5 + i % 83;
    r.KAYITTARIHI = 45000 + i % 365;
    return r;
}

// Builds the replies before any clock starts, each page compressed on its own. 20000 records make
// 157 pages, the last holding 20000 - 156 * 128 = 32; a count of 0 makes no pages.
template <class Rec, class Make>
std::vector<QByteArray> pages(int count, Make make)
{
    std::vector<QByteArray> out;
    for (int first = 1; first <= count; first += kPageSize) {
        QByteArray page;
        for (int i = first; i < first + kPageSize && i <= count; ++i)
            appendRecord(page, make(i));
        out.push_back(compressZlib(page));
    }
    return out;
}

// What the download does with each page of a paged step, the remote call aside.
template <class Rec>
double clientSide(TvlDM& dm, const RowWriter& writer, const char* method, const std::vector<QByteArray>& replies)
{
    // The method must be in the catalogue, as the pointer is dereferenced at once. The entry goes
    // to replyPayload with each reply.
    const vl::wire::MethodInfo& info = *vl::wire::findMethod(QString::fromLatin1(method));
    QElapsedTimer timer;
    timer.start();
    StagedPages staging(dm, writer);
    for (const QByteArray& reply : replies) {
        // A fresh set of rows for each page, because the previous one was moved into the staging.
        PackedRows rows;
        for (const Rec& rec : readRecords<Rec>(replyPayload(info, reply)))
            writer.pack(&rec, rows);
        staging.append(std::move(rows));
    }
    // Called once, after the last page has been appended, and still inside the timing.
    staging.replaceRows();
    return timer.nsecsElapsed() / 1e9;
}

// Null is tested first because a QVariant can be null and still have a type, and would otherwise
// be bound as 0 or as an empty text. Whatever is neither int nor double goes in as text, a 64-bit
// integer included.
void bind(SQLite::Statement& st, int index, const QVariant& v)
{
    if (v.isNull())
        st.bind(index);
    else if (v.typeId() == QMetaType::Int)
        st.bind(index, v.toInt());
    else if (v.typeId() == QMetaType::Double)
        st.bind(index, v.toDouble());
    else
        st.bind(index, v.toString().toStdString());
}

// The same rows, already converted, in one prepared statement and one transaction.
template <class Rec>
double plainInsert(const QString& file, const RowWriter& writer, const std::vector<QByteArray>& replies)
{
    // Unpacking and converting happen before the clock starts, so this figure is the insert alone,
    // while clientSide also counts the work on the pages.
    QList<QVariantList> rows;
    for (const QByteArray& reply : replies)
        for (const Rec& rec : readRecords<Rec>(inflateZlib(reply)))
            rows.append(writer.valuesOf(rec));
    // Opened without the create flag, so the file and its tables must exist already; measure makes
    // them through schemaOnly.
    SQLite::Database db(file.toStdString(), SQLite::OPEN_READWRITE);
    db.exec("PRAGMA journal_mode = WAL");
    QElapsedTimer timer;
    timer.start();
    SQLite::Transaction transaction(db);
    SQLite::Statement st(db, writer.insertSql().toStdString());
    for (const QVariantList& row : rows) {
        // SQLite numbers its parameters from 1, and the values must come in the order of the
        // placeholders in insertSql.
        for (qsizetype i = 0; i < row.size(); ++i)
            bind(st, int(i + 1), row[i]);
        st.exec();
        // A statement that has been run must be reset before new values can be bound. The old
        // bindings stay in place, but each row binds all its values again.
        st.reset();
    }
    // The commit belongs to the measured time. Without it the transaction would be rolled back
    // when it goes out of scope.
    transaction.commit();
    return timer.nsecsElapsed() / 1e9;
}

// Feeds the same replies to both ways of writing, each into its own new database, so neither meets
// the other's rows. Rec, writer and make must all belong to the same kind of record.
template <class Rec, class Make>
void measure(const char* kind, const char* method, const RowWriter& writer, int count, Make make)
{
    const std::vector<QByteArray> replies = pages<Rec>(count, make);
    QTemporaryDir client;
    QTemporaryDir plain;
    TvlDM dm(client.path());
    dm.CreateDatabase(dm.databasePath(), false);
    dm.ConnectToDB(dm.databasePath());
    TvlDM schemaOnly(plain.path());
    schemaOnly.CreateDatabase(schemaOnly.databasePath(), false);

    const double download = clientSide<Rec>(dm, writer, method, replies);
    const double bulk = plainInsert<Rec>(schemaOnly.databasePath(), writer, replies);
    // The ratio printed last compares rates, so higher is better for the download. If 20000
    // records take 0.4 s to download and 0.2 s to insert, the rates are 50000 and 100000 and the
    // ratio is 0.50.
    const double downloadRate = count / download;
    const double bulkRate = count / bulk;
    std::printf("%-13s %7d records in %4zu pages | download: %7.3f s %10.0f rec/s | plain SQLite bulk insert: "
                "%7.3f s %10.0f rec/s | download/plain: %.2f\n",
                kind, count, replies.size(), download, downloadRate, bulk, bulkRate, downloadRate / bulkRate);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int customers = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 20000;
    const int units = argc > 2 ? QString::fromLocal8Bit(argv[2]).toInt() : 50000;
    measure<TCariRecord>("TBLCARI", "CreateCariStream", MasterRecords::cari(), customers, customer);
    measure<TStokBirimRecord>("TBLBIRIMLEREX", "CreateBirimStream", MasterRecords::stokBirim(), units, unit);
    return 0;
}
