/*
 * Runs a field device against an ERP program on a copy of a generated database and checks what
 * arrives. fatura and tahsilat save a document on the device and note it in written.
 * expectEachOnce and expectEffects then compare that list with the ERP tables. The generated
 * database serves as the state before the test: rows with higher keys are new, and balances are
 * measured as differences from it.
 */
#include "EndToEndTest.h"

#include "FourM1aTestServer.h"

#include "client/core/db/Query.h"

#include <QSqlRecord>

#include <cmath>

namespace vl::test {

using vl::client::TFaturaType;

namespace {

// Generated keys of the document tables: rows above these were added by the test.
struct Baseline {
    qint64 alisSatis = 0;
    qint64 cariHareket = 0;
    qint64 stokHareket = 0;
    qint64 cekSenet = 0;
};

// Asks the generated database, not the copy the test works on. COALESCE turns the null of an empty
// table into 0, so that its first new row counts as added.
qint64 maxKey(const char* column, const char* table)
{
    return FourM1aTestServer::generatedRows(
               QStringLiteral("SELECT COALESCE(MAX(%1), 0) FROM %2").arg(QLatin1String(column), QLatin1String(table)))
        .at(0)
        .value(0)
        .toLongLong();
}

const Baseline& baseline()
{
    // Filled once per process and shared by the tests, which holds because each test changes its
    // own copy and not the generated database.
    static const Baseline b{maxKey("IDALISSATIS", "ALISSATIS"), maxKey("IDCARIHAREKET", "CARIHAREKETLER"),
                            maxKey("IDSTOKHAREKET", "STOKHAREKET"), maxKey("IDCEKSENET", "CEKSENET")};
    return b;
}

double generatedBakiye(int cari)
{
    return FourM1aTestServer::generatedRows(QStringLiteral("SELECT BAKIYE FROM FIRMABAKIYE(%1)").arg(cari))
        .at(0)
        .value(0)
        .toDouble();
}

double generatedStok(int stok)
{
    return FourM1aTestServer::generatedRows(QStringLiteral("SELECT STOKBAKIYE FROM STOKBAKIYE(%1)").arg(stok))
        .at(0)
        .value(0)
        .toDouble();
}

// The rows of list whose column holds value.
std::vector<QSqlRecord> where(const std::vector<QSqlRecord>& list, const char* column, const QVariant& value)
{
    std::vector<QSqlRecord> out;
    // Values are compared as text, so an int matches a key that the driver returns in another
    // integer type.
    for (const QSqlRecord& r : list)
        if (r.value(QLatin1String(column)).toString() == value.toString())
            out.push_back(r);
    return out;
}

double number(const QSqlRecord& r, const char* column)
{
    return r.value(QLatin1String(column)).toDouble();
}

bool isReturn(TFaturaType kind)
{
    return kind == TFaturaType::ftSatisIade;
}

} // namespace

// The steps depend on each other: the ERP needs the database copy, the device needs the port, and
// the sign-in needs the downloaded data. A fatal failure here keeps GoogleTest from running the
// test body.
void EndToEndTest::SetUp()
{
    baseline();
    salesperson = FourM1aTestServer::generated().salespeople.front();
    FourM1aTestServer::copyGenerated(erp.databasePath());
    ASSERT_NO_THROW(erp.start(true));
    device.useServer(erp.port(), QString::fromLatin1(ErpProgram::apiKey()));
    ASSERT_NO_THROW(device.download());
    ASSERT_NO_THROW(device.signIn(salesperson.userName, salesperson.password));
    // The signed-in person must be the generated one, since expectEachOnce compares the
    // salesperson and depot of each document with it.
    ASSERT_EQ(device.dm().activeUser().FPersonel, salesperson.id);
}

QList<int> EndToEndTest::customers(int n)
{
    vl::client::Query q;
    // Sorting by key before the limit picks the same customers whenever the data is the same.
    device.dm().openQ(QStringLiteral("SELECT KARTNO FROM TBLCARI ORDER BY KARTNO LIMIT %1").arg(n), &q);
    QList<int> out;
    for (; !q.eof(); q.next())
        out << q.asInteger(QStringLiteral("KARTNO"));
    EXPECT_EQ(out.size(), n) << "the download brought too few customers";
    return out;
}

QList<FieldDevice::Line> EndToEndTest::mainUnits(int n)
{
    vl::client::Query q;
    // Joins each card with its main unit and keeps those with a CARPAN of 1, so one unit on the
    // line is one unit of stock.
    device.dm().openQ(
        QStringLiteral("SELECT S.KARTNO AS STOK, B.KARTNO AS BIRIM, S.KDV, B.SATISFIYATI1 FROM TBLSTOKLAR "
                       "S JOIN TBLBIRIMLEREX B ON B.KARTNO = S.ANABIRIM AND B.STOKID = S.KARTNO WHERE "
                       "B.CARPAN = 1 ORDER BY S.KARTNO LIMIT %1")
            .arg(n),
        &q);
    QList<FieldDevice::Line> out;
    for (; !q.eof(); q.next()) {
        FieldDevice::Line l;
        l.stokID = q.asInteger(QStringLiteral("STOK"));
        l.birimID = q.asInteger(QStringLiteral("BIRIM"));
        l.kdv = q.asInteger(QStringLiteral("KDV"));
        // Rounds the price to two decimals: 12.346 becomes 1234.6, then 1235, then 12.35.
        l.fiyat = std::round(q.asDouble(QStringLiteral("SATISFIYATI1")) * 100.0) / 100.0;
        out << l;
    }
    EXPECT_EQ(out.size(), n) << "the download brought too few stock cards";
    return out;
}

// The returned reference points into written, and the next document added may move the entries, so
// take what you need from it before calling fatura or tahsilat again.
const EndToEndTest::Written& EndToEndTest::fatura(TFaturaType kind, int cari, const QList<FieldDevice::Line>& lines)
{
    const int kartNo = device.fatura(kind, cari, lines);
    const QString table = QStringLiteral("TBL%1BASLIK").arg(vl::client::faturaStem(kind));
    Written w;
    w.kind = kind;
    w.cari = cari;
    w.lines = lines;
    // Number and total are read back from the device instead of being worked out here, so the
    // later checks compare the ERP with what the device really stored.
    w.belgeNo =
        device.value(QStringLiteral("SELECT BELGENO FROM %1 WHERE KARTNO = :K").arg(table), {{"K", kartNo}}).toString();
    w.total =
        device.value(QStringLiteral("SELECT TUTARI FROM %1 WHERE KARTNO = :K").arg(table), {{"K", kartNo}}).toDouble();
    written << w;
    return written.back();
}

// kind is not set here; its default must be ftNone, by which the expect methods recognise a
// collection. The returned reference has the same short life as that of fatura.
const EndToEndTest::Written& EndToEndTest::tahsilat(int cari, double nakit, double cek, const QString& cekNo)
{
    const int kartNo = device.tahsilat(cari, nakit, cek, cekNo);
    Written w;
    w.cari = cari;
    w.nakit = nakit;
    w.cek = cek;
    w.cekNo = cekNo;
    w.total = nakit + cek;
    w.belgeNo =
        device.value(QStringLiteral("SELECT BELGENO FROM TBLCARIGIRIS WHERE KARTNO = :K"), {{"K", kartNo}}).toString();
    written << w;
    return written.back();
}

// The counts include the generated rows, so they mean something only beside those of an earlier
// call.
QMap<QString, qint64> EndToEndTest::erpCounts()
{
    QMap<QString, qint64> counts;
    for (const char* table :
         {"ALISSATIS", "CARIHAREKETLER", "STOKHAREKET", "CEKSENET", "CEKSENETHAREKET", "TBLVLONLINEDATA", "TBLLOG"})
        counts[QLatin1String(table)] =
            erp.value(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(table))).toLongLong();
    return counts;
}

std::vector<QSqlRecord> EndToEndTest::added(const char* table, const char* key, const QString& condition)
{
    // The condition is put in by the last arg, so a percent sign in it is not taken for a
    // placeholder. It joins with AND, so a condition with OR needs its own parentheses.
    return erp.rows(QStringLiteral("SELECT * FROM %1 WHERE %2 > %3%4")
                        .arg(QLatin1String(table), QLatin1String(key))
                        .arg(maxKey(key, table))
                        .arg(condition.isEmpty() ? QString() : QStringLiteral(" AND ") + condition));
}

double EndToEndTest::balanceMoved(int cari)
{
    return erp.value(QStringLiteral("SELECT BAKIYE FROM FIRMABAKIYE(%1)").arg(cari)).toDouble() - generatedBakiye(cari);
}

// Matches each noted document with exactly one set of ERP rows and adds up how many rows that
// makes. One sale with two lines and one collection with a cheque give 1 document, 3 customer
// movements, 2 stock rows, 1 cheque and 2 log rows.
void EndToEndTest::expectEachOnce()
{
    const Baseline& b = baseline();
    const auto docs = erp.rows(QStringLiteral("SELECT * FROM ALISSATIS WHERE IDALISSATIS > %1").arg(b.alisSatis));
    const auto movements =
        erp.rows(QStringLiteral("SELECT * FROM CARIHAREKETLER WHERE IDCARIHAREKET > %1").arg(b.cariHareket));
    // Sorted by line number because the rows are compared with the device's lines by index.
    const auto stock = erp.rows(
        QStringLiteral("SELECT * FROM STOKHAREKET WHERE IDSTOKHAREKET > %1 ORDER BY SIRANO").arg(b.stokHareket));
    const auto cheques = erp.rows(QStringLiteral("SELECT * FROM CEKSENET WHERE IDCEKSENET > %1").arg(b.cekSenet));

    // Counted along the way for the totals at the end. The loop sees only rows that match a known
    // document; a stray one shows up as a difference in these sums.
    std::size_t faturas = 0, movementRows = 0, lineRows = 0, chequeRows = 0;
    for (const Written& w : written) {
        SCOPED_TRACE(w.belgeNo.toStdString());
        if (w.kind == TFaturaType::ftNone) {
            // The cash movement carries the collection's number, the cheque's its own.
            // A document and a collection of the device may share a number.
            const auto cash = where(where(where(movements, "BELGENO", w.belgeNo), "IDFIRMA", w.cari), "IDISLEM", 1);
            // Asserted because front() below needs a row. A collection paid by cheque alone must
            // still have its cash movement, with an amount of 0.
            ASSERT_EQ(cash.size(), 1u);
            // Half a cent of tolerance absorbs floating-point noise but still catches a difference
            // of 0.01.
            EXPECT_NEAR(number(cash.front(), "ALACAK"), w.nakit, 0.005);
            movementRows += 1;
            if (w.cek > 0) {
                const auto cheque = where(where(movements, "BELGENO", w.cekNo), "IDFIRMA", w.cari);
                ASSERT_EQ(cheque.size(), 1u);
                EXPECT_EQ(cheque.front().value(QStringLiteral("IDISLEM")).toInt(), 8);
                EXPECT_NEAR(number(cheque.front(), "ALACAK"), w.cek, 0.005);
                // The cheque appears twice, as a movement of the customer and in the cheque table.
                // Here it is found by number alone, so a test has to give each cheque its own
                // number.
                const auto portfolio = where(cheques, "BELGENO", w.cekNo);
                ASSERT_EQ(portfolio.size(), 1u);
                EXPECT_NEAR(number(portfolio.front(), "ALACAK"), w.cek, 0.005);
                EXPECT_EQ(portfolio.front().value(QStringLiteral("IDFIRMA")).toInt(), w.cari);
                movementRows += 1;
                chequeRows += 1;
            }
            continue;
        }
        // A sale is status 3, a sales return 4.
        const auto doc = where(where(docs, "BELGENO", w.belgeNo), "IDALISSATISSTATUS", isReturn(w.kind) ? 4 : 3);
        ASSERT_EQ(doc.size(), 1u);
        const QSqlRecord& d = doc.front();
        EXPECT_EQ(d.value(QStringLiteral("IDFIRMA")).toInt(), w.cari);
        EXPECT_EQ(d.value(QStringLiteral("IDPLASIYER")).toInt(), salesperson.id);
        EXPECT_EQ(d.value(QStringLiteral("IDDEPO")).toInt(), salesperson.depotId);
        EXPECT_NEAR(number(d, "TUTAR"), w.total, 0.005);
        // The key the ERP gave the document links it to its customer movement and its stock rows.
        const QVariant key = d.value(QStringLiteral("IDALISSATIS"));
        const auto movement = where(movements, "IDALISSATIS", key);
        ASSERT_EQ(movement.size(), 1u);
        // A sale is booked as a debit in BORC, a return as a credit in ALACAK.
        EXPECT_NEAR(number(movement.front(), isReturn(w.kind) ? "ALACAK" : "BORC"), w.total, 0.005);
        const auto lines = where(stock, "IDALISSATIS", key);
        ASSERT_EQ(lines.size(), std::size_t(w.lines.size()));
        for (int i = 0; i < w.lines.size(); ++i) {
            EXPECT_EQ(lines[i].value(QStringLiteral("IDSTOK")).toInt(), w.lines[i].stokID);
            EXPECT_EQ(lines[i].value(QStringLiteral("IDDEPO")).toInt(), salesperson.depotId);
            // Goods returned come in as GIREN, goods sold go out as CIKAN. The row holds the
            // quantity as entered on the line, without the carpan that expectEffects multiplies
            // by.
            EXPECT_DOUBLE_EQ(number(lines[i], isReturn(w.kind) ? "GIREN" : "CIKAN"), w.lines[i].miktar);
        }
        faturas += 1;
        movementRows += 1;
        lineRows += std::size_t(w.lines.size());
    }
    // Nothing else arrived.
    EXPECT_EQ(docs.size(), faturas);
    EXPECT_EQ(movements.size(), movementRows);
    EXPECT_EQ(stock.size(), lineRows);
    EXPECT_EQ(cheques.size(), chequeRows);
    // 4M1A logs collections as module 1, sales 12 and sales returns 14.
    EXPECT_EQ(erp.value(QStringLiteral("SELECT COUNT(*) FROM TBLVLONLINEDATA WHERE MODUL IN (1, 12, 14)")).toLongLong(),
              written.size());
    EXPECT_EQ(erp.scriptCount("HATA"), 0);
}

// Sums the expected change per customer and per card first, because the ERP gives only one figure
// for each. A sale of 100, a return of 30 and a collection of 50 for one customer must move the
// balance by 20.
void EndToEndTest::expectEffects()
{
    QMap<int, double> balance;
    QMap<int, double> onHand;
    for (const Written& w : written) {
        if (w.kind == TFaturaType::ftNone) {
            // Cash and cheque both lower what the customer owes, so the whole total counts.
            balance[w.cari] -= w.total;
            continue;
        }
        balance[w.cari] += isReturn(w.kind) ? -w.total : w.total;
        // Stock moves by quantity times carpan: 2 sold with a carpan of 12 take 24 off the card,
        // and a return puts them back.
        for (const FieldDevice::Line& l : w.lines)
            onHand[l.stokID] += isReturn(w.kind) ? l.miktar * l.carpan : -l.miktar * l.carpan;
    }
    for (auto it = balance.cbegin(); it != balance.cend(); ++it) {
        const double now = erp.value(QStringLiteral("SELECT BAKIYE FROM FIRMABAKIYE(%1)").arg(it.key())).toDouble();
        EXPECT_NEAR(now - generatedBakiye(it.key()), it.value(), 0.005) << "balance of customer " << it.key();
    }
    for (auto it = onHand.cbegin(); it != onHand.cend(); ++it) {
        const double now = erp.value(QStringLiteral("SELECT STOKBAKIYE FROM STOKBAKIYE(%1)").arg(it.key())).toDouble();
        // Quantities are not rounded to cents, hence a finer tolerance than for money.
        EXPECT_NEAR(now - generatedStok(it.key()), it.value(), 1e-4) << "stock of card " << it.key();
    }
}

} // namespace vl::test
