// The report builders and the report viewer on a busy device: 2,000 trade
// documents of 20 lines (half of them sales invoices, the rest spread over
// the other eight kinds) and 500 collections, stored by the client's own
// save, for 300 customers over the large stock of the other client
// benchmarks; besides them 50 warehouse transfers and 50 stock requests of
// 20 lines and 5 counts of 200 lines. Every report of every builder kind
// and code, the activity report and one customer's account movements are
// composed as the builder does it and loaded as the viewer does it. Prints
// rows and milliseconds to compose, to load the summary and to load the
// detail. Seeded, so every run stores the same rows.
//
//     vl_reports_bench

#include "LocalStockDatabase.h"

#include "client/accounts/ReportSql.h"
#include "client/accounts/ReportViewLogic.h"
#include "client/core/db/DbTransaction.h"
#include "client/core/db/LocalDocuments.h"
#include "client/core/db/TvlDM.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <cstdio>
#include <random>

using namespace vl::client;

namespace {

constexpr int kCustomers = 300;
constexpr int kDocuments = 2000;
constexpr int kLines = 20;
constexpr int kCollections = 500;
constexpr int kTransfers = 50;
constexpr int kRequests = 50;
constexpr int kCounts = 5;
constexpr int kCountLines = 200;
// Default sizes of the shared stock. Its units member bounds the random unit ids below, so the
// lines refer to units inside the filled range.
const vl::bench::LocalStockSize kStock;

// The viewer's window: nothing is asked while reports only load.
class QuietUi : public ReportViewUi {
public:
    void message(const QString&, const QString&) override {}
    void ask(const QString&, const QString&, std::function<void()>) override {}
    void openScreen(ShellScreen, const QVariantMap&, std::function<void()>) override {}
};

double msSince(const QElapsedTimer& timer)
{
    return timer.nsecsElapsed() / 1e6;
}

// Stores the rows that the documents refer to: customers 1 to kCustomers, two people and three
// warehouses. The ids are given explicitly because the other fill functions draw or compute ids in
// these ranges.
void fillCustomers(TvlDM& dm)
{
    QList<QVariantList> rows;
    // Numbers are padded to four digits, so customer 7 becomes C0007 and the text order of codes
    // matches the order of ids.
    for (int i = 1; i <= kCustomers; ++i)
        rows.append({i, QStringLiteral("C%1").arg(i, 4, 10, QLatin1Char('0')),
                     QStringLiteral("Müşteri %1").arg(i, 4, 10, QLatin1Char('0')), 0, 0, 0});
    dm.ExecBatch(QStringLiteral("INSERT INTO TBLCARI (KARTNO, FIRMAKODU, FIRMAADI, BAKIYE, TLBAKIYE, DELETED) VALUES "
                                "(?, ?, ?, ?, ?, ?)"),
                 rows);
    dm.ExecBatch(
        QStringLiteral("INSERT INTO TBLPERSONEL (KARTNO, AD, SOYAD) VALUES (?, ?, ?)"),
        {{1, QStringLiteral("Ali"), QStringLiteral("Yılmaz")}, {2, QStringLiteral("Ayşe"), QStringLiteral("Kaya")}});
    dm.ExecBatch(QStringLiteral("INSERT INTO TBLDEPOLAR (KARTNO, KOD, ACIKLAMA) VALUES (?, ?, ?)"),
                 {{1, QStringLiteral("MRK"), QStringLiteral("Merkez")},
                  {2, QStringLiteral("ARC"), QStringLiteral("Araç")},
                  {3, QStringLiteral("SUB"), QStringLiteral("Şube")}});
}

// Even indexes are sales invoices. Odd ones walk through the table: 1 gives ftAlis, 3 gives
// ftSatisIrsaliye, 15 gives ftStokCikis and 17 starts again at ftAlis. With 2,000 documents that
// is 1,000 sales invoices and 125 of each other kind. The modulus must stay equal to the table's
// length.
TFaturaType documentKind(int i)
{
    static const TFaturaType others[] = {
        TFaturaType::ftAlis,     TFaturaType::ftSatisIrsaliye, TFaturaType::ftAlisIrsaliye,   TFaturaType::ftSatisIade,
        TFaturaType::ftAlisIade, TFaturaType::ftAlinanSiparis, TFaturaType::ftVerilenSiparis, TFaturaType::ftStokCikis,
    };
    return i % 2 == 0 ? TFaturaType::ftSatis : others[(i / 2) % 8];
}

// Builds each document with its lines and totals, then saves it through LocalDocuments. The
// generator is shared with the later fill functions, so an added or removed draw here also changes
// the rows they store.
void saveDocuments(TvlDM& dm, std::mt19937& random)
{
    std::uniform_int_distribution<int> customer(1, kCustomers);
    std::uniform_int_distribution<int> unit(1, kStock.units);
    std::uniform_int_distribution<int> quantity(1, 10);
    std::uniform_int_distribution<int> day(1, 28);
    LocalDocuments docs(dm);
    for (int i = 0; i < kDocuments; ++i) {
        LocalDocuments::Fatura f;
        f.kind = documentKind(i);
        f.cariID = customer(random);
        // Days stop at 28 so that the date is valid in each month. The month keeps the parity of
        // i, so sales invoices, which have even i, fall in odd months.
        f.tarih = QDate(2026, 1 + i % 12, day(random));
        f.ozelKod1 = QStringLiteral("K%1").arg(i % 7);
        double net = 0;
        double vat = 0;
        for (int k = 0; k < kLines; ++k) {
            TFaturaSatirObject l;
            l.BirimID = unit(random);
            // Two units belong to one stock: units 7 and 8 both give stock 4. The stock must be
            // derived from the unit, not drawn separately, or a line would pair a stock with
            // another stock's unit.
            l.stokID = (l.BirimID + 1) / 2;
            // The even unit of a pair counts as 12 of the odd one, and the price below is scaled
            // by the same factor. Unit 8 is stock 4, so it costs (10.5 + 4) * 12 = 174. With KDV
            // 8, a quantity of 2 adds 348 to net and 27.84 to vat.
            l.Carpan = l.BirimID % 2 == 0 ? 12 : 1;
            l.Miktari = quantity(random);
            l.Fiyati = (10.5 + l.stokID % 90) * l.Carpan;
            l.KDV = l.stokID % 2 ? 18 : 8;
            l.KDVT = l.Miktari * l.Fiyati * l.KDV / 100;
            net += l.Miktari * l.Fiyati;
            vat += l.KDVT;
            f.lines.append(l);
        }
        // faturaTutari includes the tax, so it is net plus vat. Both totals must be set before the
        // save.
        f.kdvTutari = vat;
        f.faturaTutari = net + vat;
        docs.FaturaSakla(f);
    }
}

// Stores collections of one to three lines with mixed means of payment. Customers and amounts are
// random; dates, banks and the kinds of payment follow from the index.
void saveCollections(TvlDM& dm, std::mt19937& random)
{
    static const char* const banks[] = {"Ziraat", "Garanti", "İş Bankası", "Yapı Kredi"};
    std::uniform_int_distribution<int> customer(1, kCustomers);
    std::uniform_int_distribution<int> amount(50, 5000);
    LocalDocuments docs(dm);
    for (int i = 0; i < kCollections; ++i) {
        LocalDocuments::Tahsilat t;
        t.cariID = customer(random);
        t.tarih = QDate(2026, 1 + i % 12, 1 + i % 28);
        // Midnight, 60 days after the collection; used by the Cek and Senet lines.
        const QDateTime due(t.tarih.addDays(60), QTime(0, 0));
        const QString bank = QString::fromUtf8(banks[i % 4]);
        // The index sets both the number of lines and the kind of the first one. Collection 5 has
        // 1 + 5 % 3 = 3 lines, and (5 + part) % 4 makes them Cek, Senet and Visa.
        for (int part = 0; part < 1 + i % 3; ++part) {
            TTahsilatSatir line;
            switch ((i + part) % 4) {
            case 0: line.AddNakit(amount(random)); break;
            case 1:
                // The part has to be created before its fields can be set through the arrow; the
                // same holds for Senet and Visa.
                line.Cek.emplace();
                line.Cek->Banka = bank;
                line.Cek->Vade = due;
                line.Cek->Tutari = amount(random);
                break;
            case 2:
                line.Senet.emplace();
                line.Senet->CiroEden = bank;
                line.Senet->Vade = due;
                line.Senet->Tutari = amount(random);
                break;
            default:
                line.Visa.emplace();
                line.Visa->Banka = bank;
                line.Visa->Tutari = amount(random);
                break;
            }
            t.lines.append(line);
        }
        docs.TahsilatSakla(t);
    }
}

// Transfers, requests and counts are stored as their screens store them:
// header and lines, nothing else.
void fillStockDocuments(TvlDM& dm, std::mt19937& random)
{
    // Unit ids come from the same range as in saveDocuments, and the stock is again derived as (u
    // + 1) / 2.
    std::uniform_int_distribution<int> unit(1, kStock.units);
    std::uniform_int_distribution<int> quantity(1, 10);
    QList<QVariantList> headers;
    QList<QVariantList> lines;
    for (int i = 1; i <= kTransfers; ++i) {
        // The two warehouses always differ, since their remainders are one step apart: transfer 1
        // goes from 2 to 3, transfer 2 from 3 to 1. The month is padded to two digits, so transfer
        // 12 is dated 2026-01-10.
        headers.append(
            {i, 1 + i % 3, 1 + (i + 1) % 3, QStringLiteral("2026-%1-10").arg(1 + i % 12, 2, 10, QLatin1Char('0'))});
        for (int k = 0; k < kLines; ++k) {
            const int u = unit(random);
            // The first value is the header's own number, which ties the line to its transfer.
            lines.append({i, (u + 1) / 2, u, quantity(random)});
        }
    }
    dm.ExecBatch(QStringLiteral("INSERT INTO TBLDEPOHAREKETBASLIK (KARTNO, DEPOID, GIRDEPOID, TARIH, ENTEGRE) VALUES "
                                "(?, ?, ?, ?, 0)"),
                 headers);
    dm.ExecBatch(QStringLiteral("INSERT INTO TBLDEPOHAREKETHAREKET (FATURAID, STOKID, BIRIMID, MIKTARI) VALUES (?, ?, "
                                "?, ?)"),
                 lines);

    // The lists are reused, so they must be emptied, or the transfer rows would be inserted again
    // as requests.
    headers.clear();
    lines.clear();
    for (int i = 1; i <= kRequests; ++i) {
        // The last value alternates between 1 and 2, the two ids that fillCustomers puts into
        // TBLPERSONEL.
        headers.append({i, QStringLiteral("2026-%1-12").arg(1 + i % 12, 2, 10, QLatin1Char('0')), 1 + i % 2});
        for (int k = 0; k < kLines; ++k) {
            const int u = unit(random);
            lines.append({i, (u + 1) / 2, u, quantity(random)});
        }
    }
    dm.ExecBatch(QStringLiteral("INSERT INTO TBLTALEPBASLIK (ID, TARIH, PLASIYER, SENDSERVER) VALUES (?, ?, ?, 0)"),
                 headers);
    dm.ExecBatch(QStringLiteral("INSERT INTO TBLTALEPDETAY (BASLIKID, STOKID, BIRIMID, MIKTAR) VALUES (?, ?, ?, ?)"),
                 lines);

    // A count has no header row. Its lines belong together only by the shared name, such as "Raf
    // 1", so just the line list is needed.
    lines.clear();
    for (int i = 1; i <= kCounts; ++i) {
        for (int k = 0; k < kCountLines; ++k) {
            const int u = unit(random);
            lines.append({QStringLiteral("Raf %1").arg(i), (u + 1) / 2, u, quantity(random)});
        }
    }
    dm.ExecBatch(QStringLiteral("INSERT INTO TBLSAYIM (SAYIMADI, STOKID, BIRIMID, MIKTAR, ENTEGRE) VALUES (?, ?, ?, ?, "
                                "0)"),
                 lines);
}

// The customer with the most documents of the report's kind, as a
// salesperson would pick a busy one.
int busiestCustomer(TvlDM& dm, TReportType kind)
{
    // Collections have a table of their own; for other kinds the name is built from the document
    // type. A table name cannot be bound as a parameter, so it goes into the SQL text. Equal
    // counts are settled by the lowest CARIID, which keeps the choice the same in each run, and
    // customer 1 is the default when the table has no rows.
    const QString table = kind == TReportType::rtTahsilat
        ? QStringLiteral("TBLCARIGIRIS")
        : QStringLiteral("TBL%1BASLIK").arg(TvlDM::FaturaTableHeader(ReportTypeToFaturaType(kind)));
    return dm
        .GetDBValue(
            QStringLiteral("SELECT CARIID FROM %1 GROUP BY CARIID ORDER BY COUNT(*) DESC, CARIID LIMIT 1").arg(table),
            1)
        .toInt();
}

// Gives an empty string when no such customer exists.
QString customerName(TvlDM& dm, int customer)
{
    return dm
        .GetDBValue(QStringLiteral("SELECT FIRMAADI FROM TBLCARI WHERE KARTNO = :K"), QString(),
                    {{QStringLiteral("K"), customer}})
        .toString();
}

// Runs one composed request through a new viewer, so nothing loaded for an earlier report is
// reused by the viewer object. The summary is loaded before the detail and each is timed alone;
// row counts are read and printed after both timings. The compose time is measured by the caller
// and only printed here.
void load(TvlDM& dm, const QString& name, double composeMs, const ReportViewRequest& request)
{
    QuietUi ui;
    ReportViewLogic viewer(dm, ui, request);
    QElapsedTimer timer;
    timer.start();
    viewer.loadSummary();
    const double summaryMs = msSince(timer);
    timer.restart();
    viewer.loadDetail();
    const double detailMs = msSince(timer);
    std::printf("%s %7.2f ms %6lld rows %7.1f ms %6lld rows %7.1f ms\n", qPrintable(name.leftJustified(62)), composeMs,
                static_cast<long long>(viewer.summary().size()), summaryMs,
                static_cast<long long>(viewer.detail().size()), detailMs);
}

// The kinds the main loop walks through, in print order. The activity report and the account
// movements are composed by functions of their own and are loaded after the loop.
const TReportType kBuilderKinds[] = {
    TReportType::rtSatis,     TReportType::rtAlis,     TReportType::rtSatisIrsaliye, TReportType::rtAlisIrsaliye,
    TReportType::rtSatisIade, TReportType::rtAlisIAde, TReportType::rtAlinanSiparis, TReportType::rtVerilenSiparis,
    TReportType::rtStokCikis, TReportType::rtTahsilat, TReportType::rtDepoHareket,   TReportType::rtSayim,
    TReportType::rtTalep,
};

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir home;
    TvlDM dm(home.path());
    dm.CreateDatabase(dm.databasePath(), false);
    dm.ConnectToDB(dm.databasePath());
    // The active user is set before the documents are saved. Person 1 and warehouse 1 are among
    // the rows that fillCustomers stores.
    dm.updateActiveUser([](TActiveUser& u) {
        u.FPersonel = 1;
        u.FDepo = 1;
        u.FKasa = 1;
    });

    QElapsedTimer filling;
    filling.start();
    // The fixed seed repeats the rows only while the fill calls below keep their order, because
    // they all draw from this one generator.
    std::mt19937 random(25);
    {
        // One transaction spans the whole filling, which spares a commit per statement. It is
        // committed before the first report reads the tables.
        DbTransaction transaction(dm);
        vl::bench::fillLocalStock(dm, kStock);
        fillCustomers(dm);
        saveDocuments(dm, random);
        saveCollections(dm, random);
        fillStockDocuments(dm, random);
        transaction.commit();
    }
    std::printf("device database: %d documents of %d lines, %d collections, %d customers, %d stock cards; stored in "
                "%.0f ms\n",
                kDocuments, kLines, kCollections, kCustomers, kStock.stocks, msSince(filling));

    std::printf("%s %10s %13s %10s %13s %10s\n", qPrintable(QStringLiteral("report").leftJustified(62)), "compose",
                "summary", "", "detail", "");
    for (const TReportType kind : kBuilderKinds) {
        for (const ReportSql::Button& button : ReportSql::buttons(kind, true)) {
            // Zero means that the report asks for no customer. The lookups of the customer and the
            // name come before the timer starts, so they do not count as composing.
            const int customer = ReportSql::asksCustomer(kind, button.code) ? busiestCustomer(dm, kind) : 0;
            const QString name = customer > 0 ? customerName(dm, customer) : QString();
            QElapsedTimer timer;
            timer.start();
            const std::optional<ReportViewRequest> request =
                ReportSql::compose(kind, button.code, customer, name, QDate::currentDate());
            // Taken before load, whose own work would otherwise be added to the compose time.
            const double composeMs = msSince(timer);
            // A button for which compose gives no request is skipped without a printed row.
            if (request)
                load(dm, ReportSql::title(kind) + QStringLiteral(" / ") + button.text, composeMs, *request);
        }
    }
    QElapsedTimer timer;
    timer.start();
    const ReportViewRequest faaliyet = ReportSql::faaliyet();
    load(dm, QStringLiteral("Faaliyet"), msSince(timer), faaliyet);
    timer.restart();
    // The account movements are shown for the customer with the most sales invoices.
    const int customer = busiestCustomer(dm, TReportType::rtSatis);
    const ReportViewRequest movements = ReportSql::hesapHareketleri(customer);
    load(dm, QStringLiteral("Hesap Hareketleri (") + customerName(dm, customer) + QLatin1Char(')'), msSince(timer),
         movements);
    return 0;
}
