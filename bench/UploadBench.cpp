// Uploads from devices to one real vlServer (4M1A adapter on embedded
// Firebird) over HTTP on loopback: documents per second from 1 and from 20
// devices sending at once, each device a process of its own (the client's
// upload engine serialises all sending within one process, as one device
// does), with its own home folder, local database, salesperson and
// documents, sent by the upload engine's pass (TVLSender, the background
// sender's steps). Every document is then looked up in the back office:
// count and amounts, "no document lost or doubled" or the differences.
//
//   vl_upload_bench [--docs N] [--devices LIST]
//
// --docs: documents each device writes (default 90: sales invoices with two
// lines, sales returns and collections in cash and by cheque, in turn);
// --devices: the rounds, comma-separated device counts (default 1,20). A
// small back office is generated for the run; each round works on a fresh
// copy. The device processes are this program, started with --device.

#include "ErpProgram.h"
#include "FieldDevice.h"

#include "client/core/db/Query.h"
#include "demoerp/DemoBackOffice.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QMap>
#include <QProcess>
#include <QSqlRecord>
#include <QTemporaryDir>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <exception>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

using namespace vl;
using vl::client::TFaturaType;
using vl::test::ErpProgram;
using vl::test::FieldDevice;
using SteadyClock = std::chrono::steady_clock;

namespace {

// Defaults for a run without arguments. Each entry of devices is one round, run in the order
// given, and its value is the number of device processes in that round.
struct Options {
    int docs = 90;
    QList<int> devices = {1, 20};
};

// One device process's part, given by the round.
struct DeviceArgs {
    // An empty home, port 0 and docs 0 stand for "not given", which is how parseDevice recognises
    // a missing argument.
    QString home;
    quint16 port = 0;
    QString user;
    QString password;
    int index = 0;
    int docs = 0;
};

// Accepts whole numbers above zero. Empty text, "12x", a number too large for int, 0 and negatives
// all give nothing, so callers need one check only.
std::optional<int> positive(const QString& text)
{
    bool ok = false;
    const int n = text.toInt(&ok);
    return ok && n > 0 ? std::optional<int>(n) : std::nullopt;
}

// Starts at 1 to skip the program name. An option that is the last argument has no value to take,
// so it ends in the else branch and the whole command line is rejected, as an unknown word is.
std::optional<Options> parse(const QStringList& args)
{
    Options o;
    for (int i = 1; i < args.size(); ++i) {
        if (args[i] == QLatin1String("--docs") && i + 1 < args.size()) {
            const auto n = positive(args[++i]);
            if (!n)
                return std::nullopt;
            o.docs = *n;
        } else if (args[i] == QLatin1String("--devices") && i + 1 < args.size()) {
            // The given list replaces the default rounds instead of adding to them: "1,5,20" gives
            // three rounds. An empty part, as in "1,,5", fails in positive() and rejects the line.
            o.devices.clear();
            for (const QString& part : args[++i].split(QLatin1Char(','))) {
                const auto n = positive(part);
                // Each device signs in as a salesperson of its own, and run() generates as many as
                // the largest round needs, so the generator's maximum also limits the devices.
                if (!n || *n > tools::DemoErpOptions::kMaxSalespeople)
                    return std::nullopt;
                o.devices << *n;
            }
        } else {
            return std::nullopt;
        }
    }
    return o;
}

// Reads strict pairs of key and value, the form in which runRound builds the arguments; a flag
// without a value would shift the pairs after it.
std::optional<DeviceArgs> parseDevice(const QStringList& args)
{
    DeviceArgs d;
    for (int i = 1; i + 1 < args.size(); i += 2) {
        const QString& key = args[i];
        const QString& value = args[i + 1];
        if (key == QLatin1String("--device"))
            d.home = value;
        else if (key == QLatin1String("--port"))
            d.port = quint16(value.toUInt());
        else if (key == QLatin1String("--user"))
            d.user = value;
        else if (key == QLatin1String("--password"))
            d.password = value;
        else if (key == QLatin1String("--index"))
            d.index = value.toInt();
        else if (key == QLatin1String("--docs"))
            d.docs = value.toInt();
        else
            return std::nullopt;
    }
    // A port or document count that is not a number converts to 0 and is refused here together
    // with a missing one.
    if (d.home.isEmpty() || d.port == 0 || d.docs < 1)
        return std::nullopt;
    return d;
}

// Rounds to two decimals, so 12.3456 becomes 12.35. Both ledgers pass their amounts through it,
// which keeps the residue of floating-point sums out of the comparison.
double cents(double x)
{
    return std::round(x * 100.0) / 100.0;
}

// The values keep the order of the query, so a caller that picks by position needs an ORDER BY in
// its sql.
QList<int> intColumn(FieldDevice& device, const QString& sql, const char* column)
{
    vl::client::Query q;
    device.dm().openQ(sql, &q);
    QList<int> out;
    for (; !q.eof(); q.next())
        out << q.asInteger(QLatin1String(column));
    return out;
}

// --- A device process ------------------------------------------------------------

// Writes the device's documents, says "ready", waits for "go" on its input,
// sends everything in one pass of the upload engine and says how it went.
int runDevice(const DeviceArgs& a)
{
    // The home already holds a copy of the downloaded database, put there by runRound, so
    // customers and units are read locally without another download.
    FieldDevice device(a.home);
    device.useServer(a.port, QString::fromLatin1(ErpProgram::apiKey()));
    device.signIn(a.user, a.password);

    const QList<int> customers =
        intColumn(device, QStringLiteral("SELECT KARTNO FROM TBLCARI ORDER BY KARTNO"), "KARTNO");
    vl::client::Query q;
    // Takes the cards whose ANABIRIM unit has CARPAN 1. The fixed order makes the choice of units
    // below repeatable from run to run.
    device.dm().openQ(
        QStringLiteral("SELECT S.KARTNO AS STOK, B.KARTNO AS BIRIM, S.KDV, B.SATISFIYATI1 FROM TBLSTOKLAR "
                       "S JOIN TBLBIRIMLEREX B ON B.KARTNO = S.ANABIRIM AND B.STOKID = S.KARTNO WHERE "
                       "B.CARPAN = 1 ORDER BY S.KARTNO"),
        &q);
    QList<FieldDevice::Line> units;
    for (; !q.eof(); q.next()) {
        FieldDevice::Line l;
        l.stokID = q.asInteger(QStringLiteral("STOK"));
        l.birimID = q.asInteger(QStringLiteral("BIRIM"));
        l.kdv = q.asInteger(QStringLiteral("KDV"));
        l.fiyat = cents(q.asDouble(QStringLiteral("SATISFIYATI1")));
        units << l;
    }
    // The picks below take the remainder by these sizes, so an empty list would divide by zero.
    // With a single unit, both lines of an invoice would be the same unit.
    if (customers.size() < 2 || units.size() < 2)
        throw std::runtime_error("the device downloaded too few customers or stock cards");

    for (int k = 0; k < a.docs; ++k) {
        // k / 3 keeps the three documents of one turn on the same customer, and the index moves
        // each device to another start. Device 2 with k = 4 takes position 2 * 7 + 1 = 15, wrapped
        // round at the end of the list.
        const int cari = customers[(a.index * 7 + k / 3) % customers.size()];
        FieldDevice::Line first = units[(a.index + k) % units.size()];
        // The kinds take turns: 90 documents are 30 invoices, 30 returns and 30 collections.
        switch (k % 3) {
        case 0: {
            FieldDevice::Line second = units[(a.index + k + 1) % units.size()];
            // k is a multiple of 3 here, so the quantities run 1, 4, 2, 5, 3 for k = 0, 3, 6, 9,
            // 12 and then repeat.
            first.miktar = 1 + k % 5;
            second.miktar = 2;
            device.fatura(TFaturaType::ftSatis, cari, {first, second});
            break;
        }
        case 1:
            first.miktar = 1;
            device.fatura(TFaturaType::ftSatisIade, cari, {first});
            break;
        default:
            // The device index shows in the cents and in the cheque number. Device 3 with k = 2
            // writes 12.03, a cheque of 27.50 and the number D3-2, so a difference reported later
            // can be traced to its document.
            device.tahsilat(cari, 10 + k % 7 + a.index / 100.0, 25.5 + k, QStringLiteral("D%1-%2").arg(a.index).arg(k));
            break;
        }
    }
    // Counted before anything is sent. The parent reads this number after "ready " and adds it to
    // the round's calls.
    std::printf("ready %lld\n", static_cast<long long>(device.unsentCount()));
    // Output to a pipe is held in a buffer. Without the flush the parent would wait for this line
    // while the device waits for "go", until the parent's time limit ran out.
    std::fflush(stdout);

    std::string line;
    // When the parent ends early, the input closes, getline fails and the device leaves without
    // sending.
    if (!std::getline(std::cin, line) || line != "go")
        return 1;
    const FieldDevice::Pass pass = device.sendPass();
    // Four words separated by spaces: "done", the failures, 1 if the server was unreachable, and
    // the rows still unsent. runRound splits the line and insists on exactly four, so both places
    // must change together.
    std::printf("done %d %d %lld\n", pass.failures, pass.unreachable ? 1 : 0,
                static_cast<long long>(device.unsentCount()));
    std::fflush(stdout);
    return 0;
}

// --- The round: server, devices, checks --------------------------------------------

// What a device or the back office holds: amount by (kind, salesperson, number).
using Ledger = QMap<QString, QList<double>>;

// Gives keys such as "satis 101 S-0042". The kind must stay in front, because runRound recognises
// cheque entries by the prefix "cek ". The salesperson keeps equal numbers from different devices
// apart.
QString ledgerKey(const char* kind, int personel, const QString& number)
{
    return QStringLiteral("%1 %2 %3").arg(QLatin1String(kind)).arg(personel).arg(number);
}

// The query must name its columns PERSONEL, NUMARA and TUTAR. Amounts are appended under their
// key, never overwritten, so a number that occurs twice leaves a list of two for compare() to
// find.
void addRows(Ledger& ledger, FieldDevice& device, const char* kind, const QString& sql)
{
    vl::client::Query q;
    device.dm().openQ(sql, &q);
    for (; !q.eof(); q.next())
        ledger[ledgerKey(kind, q.asInteger(QStringLiteral("PERSONEL")), q.asString(QStringLiteral("NUMARA")))]
            << cents(q.asDouble(QStringLiteral("TUTAR")));
}

// Documents as the device stored them: the rows the back office must hold.
void addDeviceLedger(Ledger& ledger, FieldDevice& device)
{
    addRows(ledger, device, "satis",
            QStringLiteral("SELECT PERSONELID AS PERSONEL, BELGENO AS NUMARA, TUTARI AS TUTAR FROM TBLSATFATBASLIK"));
    addRows(
        ledger, device, "iade",
        QStringLiteral("SELECT PERSONELID AS PERSONEL, BELGENO AS NUMARA, TUTARI AS TUTAR FROM TBLSATFATIADEBASLIK"));
    // A collection may have several rows with ISLEM 0, which are summed into one amount. Grouping
    // by H.KARTNO as well keeps two collections with the same number as two entries instead of
    // hiding the repetition in a larger sum.
    addRows(ledger, device, "nakit",
            QStringLiteral("SELECT H.PERSONELID AS PERSONEL, H.BELGENO AS NUMARA, SUM(D.TUTAR) AS TUTAR FROM "
                           "TBLCARIGIRIS H JOIN TBLCARIGIRISDETAY D ON D.BASLIKID = H.KARTNO AND D.ISLEM = 0 "
                           "GROUP BY H.KARTNO, H.PERSONELID, H.BELGENO"));
    // Keyed by the cheque's own number, while the salesperson comes from the collection it belongs
    // to. erpLedger uses the same terms for cheque movements.
    addRows(ledger, device, "cek",
            QStringLiteral("SELECT H.PERSONELID AS PERSONEL, C.BELGENO AS NUMARA, C.TUTARI AS TUTAR FROM TBLCEKGIRIS C "
                           "JOIN TBLCARIGIRIS H ON H.KARTNO = C.BASLIKID"));
}

// The highest keys in the back office before a round. Rows above them count as added by the round,
// which relies on new rows getting higher keys.
struct ErpKeys {
    qint64 alisSatis = 0;
    qint64 cariHareket = 0;
};

// COALESCE turns the NULL of an empty table into 0, so the later "greater than" condition then
// takes all its rows.
ErpKeys lastKeys(const ErpProgram& erp)
{
    return ErpKeys{
        erp.value(QStringLiteral("SELECT COALESCE(MAX(IDALISSATIS), 0) FROM ALISSATIS")).toLongLong(),
        erp.value(QStringLiteral("SELECT COALESCE(MAX(IDCARIHAREKET), 0) FROM CARIHAREKETLER")).toLongLong()};
}

// What the round added to the back office, in the same terms: sales (status
// 3) and returns (4) by their document, cash movements by the collection's
// number, cheque movements by the cheque's.
Ledger erpLedger(const ErpProgram& erp, const ErpKeys& before)
{
    Ledger ledger;
    for (const QSqlRecord& r : erp.rows(QStringLiteral("SELECT IDPLASIYER, BELGENO, IDALISSATISSTATUS, TUTAR FROM "
                                                       "ALISSATIS WHERE IDALISSATIS > %1")
                                            .arg(before.alisSatis))) {
        const int status = r.value(2).toInt();
        // A status other than 3 or 4 goes under "other", a kind no device ledger uses, so
        // compare() reports the row instead of dropping it.
        ledger[ledgerKey(status == 3       ? "satis"
                             : status == 4 ? "iade"
                                           : "other",
                         r.value(0).toInt(), r.value(1).toString())]
            << cents(r.value(3).toDouble());
    }
    // Only movements 1 and 8 are read, so anything that is not 1 below is a cheque. Movements of
    // other kinds are left out and raise no difference.
    for (const QSqlRecord& r :
         erp.rows(QStringLiteral("SELECT IDPLASIYER, BELGENO, IDISLEM, ALACAK FROM CARIHAREKETLER "
                                 "WHERE IDCARIHAREKET > %1 AND IDISLEM IN (1, 8)")
                      .arg(before.cariHareket))) {
        ledger[ledgerKey(r.value(2).toInt() == 1 ? "nakit" : "cek", r.value(0).toInt(), r.value(1).toString())]
            << cents(r.value(3).toDouble());
    }
    return ledger;
}

// The differences between what the devices sent and what the back office holds; empty when none.
QStringList compare(const Ledger& sent, const Ledger& held)
{
    QStringList out;
    // Each key gives at most one message, and the order of the tests matters: a key written twice
    // on the device has no single amount to compare, and front() is reached only when both lists
    // hold one entry.
    for (auto it = sent.cbegin(); it != sent.cend(); ++it) {
        // value() gives an empty list for a key the back office does not have, which is reported
        // as lost.
        const QList<double> there = held.value(it.key());
        if (it.value().size() > 1)
            out << QStringLiteral("%1: written %2 times on its device").arg(it.key()).arg(it.value().size());
        else if (there.isEmpty())
            out << QStringLiteral("%1: lost").arg(it.key());
        else if (there.size() > 1)
            out << QStringLiteral("%1: doubled (%2 times)").arg(it.key()).arg(there.size());
        else if (std::abs(there.front() - it.value().front()) > 0.005)
            out << QStringLiteral("%1: amount %2 in the back office, %3 on the device")
                       .arg(it.key())
                       .arg(there.front(), 0, 'f', 2)
                       .arg(it.value().front(), 0, 'f', 2);
    }
    // The opposite direction: the loop above walks only what was sent and cannot see rows that
    // exist in the back office alone.
    for (auto it = held.cbegin(); it != held.cend(); ++it)
        if (!sent.contains(it.key()))
            out << QStringLiteral("%1: in the back office, sent by no device").arg(it.key());
    return out;
}

// calls is the sum of the unsent rows reported before sending, not a count of HTTP requests. The
// two log row figures are printed only and do not decide whether the round passed.
struct RoundResult {
    int devices = 0;
    qint64 documents = 0;
    qint64 calls = 0;
    double seconds = 0;
    int failures = 0;
    qint64 unsent = 0;
    qint64 logRowsSent = 0;
    qint64 logRowsHeld = 0;
    QStringList differences;
};

// Blocks until a whole line is there, since a read may bring only part of one. The limit of 120
// seconds applies to each wait, not to the line. A device that failed prints its reason on stderr,
// and the exception passes it on.
QString readLine(QProcess& p)
{
    while (!p.canReadLine()) {
        if (!p.waitForReadyRead(120000))
            throw std::runtime_error("a device process stopped answering: " + p.readAllStandardError().toStdString());
    }
    return QString::fromUtf8(p.readLine()).trimmed();
}

// Runs one round: copy the back office, start the server, prepare the devices, let them send, stop
// the server, then compare the databases. Any step that fails throws and ends the benchmark.
RoundResult runRound(int devices, const Options& options, const QString& backOffice,
                     const tools::DemoErpSummary& summary, const QString& workDir)
{
    RoundResult result;
    result.devices = devices;
    ErpProgram erp;
    if (!QFile::copy(backOffice, erp.databasePath()))
        throw std::runtime_error("cannot copy the back office");
    // Taken before the server starts. The back office is queried in this round only before start()
    // and after stop().
    const ErpKeys before = lastKeys(erp);
    erp.start(true);

    // One download, copied to every device: the figure is about sending.
    const QString master = QDir(workDir).filePath(QStringLiteral("round%1-master").arg(devices));
    {
        // The inner block ends the master device before its database file is copied below.
        FieldDevice device(master);
        device.useServer(erp.port(), QString::fromLatin1(ErpProgram::apiKey()));
        device.download();
    }
    std::vector<std::unique_ptr<QProcess>> processes;
    QStringList homes;
    for (int i = 0; i < devices; ++i) {
        const QString home = QDir(workDir).filePath(QStringLiteral("round%1-device%2").arg(devices).arg(i));
        QDir().mkpath(home);
        if (!QFile::copy(QDir(master).filePath(QStringLiteral("VELMORA.DB")),
                         QDir(home).filePath(QStringLiteral("VELMORA.DB"))))
            throw std::runtime_error("cannot copy the device database");
        homes << home;
        // Position i exists because run() creates as many salespeople as the largest round has
        // devices.
        const tools::DemoSalesperson& s = summary.salespeople.at(i);
        auto p = std::make_unique<QProcess>();
        // Starts this same program; "--device" among the arguments makes its main() take the
        // device role.
        p->setProgram(QCoreApplication::applicationFilePath());
        p->setArguments({QStringLiteral("--device"), home, QStringLiteral("--port"), QString::number(erp.port()),
                         QStringLiteral("--user"), s.userName, QStringLiteral("--password"), s.password,
                         QStringLiteral("--index"), QString::number(i), QStringLiteral("--docs"),
                         QString::number(options.docs)});
        p->start();
        processes.push_back(std::move(p));
    }
    // Waits until each device has written its documents, so that work stays outside the measured
    // time.
    for (auto& p : processes) {
        const QString line = readLine(*p);
        if (!line.startsWith(QLatin1String("ready ")))
            throw std::runtime_error("a device did not get ready: " + line.toStdString());
        // mid(6) skips "ready ": "ready 150" gives 150.
        result.calls += line.mid(6).toLongLong();
    }

    const auto started = SteadyClock::now();
    for (auto& p : processes)
        p->write("go\n");
    for (auto& p : processes) {
        const QStringList done = readLine(*p).split(QLatin1Char(' '));
        if (done.size() != 4 || done[0] != QLatin1String("done"))
            throw std::runtime_error("a device did not finish: " + done.join(QLatin1Char(' ')).toStdString());
        // An unreachable server counts as one more failure of that device.
        result.failures += done[1].toInt() + done[2].toInt();
        result.unsent += done[3].toLongLong();
    }
    // The clock stops once the last "done" line is read, so ending the processes and the server is
    // not measured.
    result.seconds = std::chrono::duration<double>(SteadyClock::now() - started).count();
    // The device databases are opened again below in this process, so the device processes are
    // given time to end first.
    for (auto& p : processes)
        p->waitForFinished(60000);
    if (erp.stop() != 0)
        throw std::runtime_error("vlServer did not stop cleanly");

    // One ledger for all devices of the round; the salesperson in the key keeps their documents
    // apart.
    Ledger sent;
    for (const QString& home : homes) {
        FieldDevice device(home);
        addDeviceLedger(sent, device);
        result.logRowsSent +=
            device.value(QStringLiteral("SELECT COUNT(*) FROM TBLLOG WHERE SENDSERVER = 1")).toLongLong();
    }
    // A collection is one document, with a cash and a cheque movement.
    for (auto it = sent.cbegin(); it != sent.cend(); ++it)
        if (!it.key().startsWith(QLatin1String("cek ")))
            result.documents += it.value().size();
    result.logRowsHeld = erp.value(QStringLiteral("SELECT COUNT(*) FROM TBLLOG")).toLongLong();
    result.differences = compare(sent, erpLedger(erp, before));
    return result;
}

// Returns 0 when each round passed its check and 1 otherwise, which main() hands on as the exit
// code.
int run(const Options& options)
{
    // Holds the generated back office, the masters and the device homes of all rounds, and is
    // deleted with its contents when run() ends.
    QTemporaryDir work;
    if (!work.isValid())
        throw std::runtime_error("no temporary folder");
    // One back office serves all rounds, so it needs the salespeople of the largest: for 1,20 that
    // is 20.
    int most = 1;
    for (int n : options.devices)
        most = std::max(most, n);
    tools::DemoErpOptions erpOptions;
    erpOptions.customers = 200;
    erpOptions.stockCards = 100;
    erpOptions.salespeople = most;
    erpOptions.seed = 5;
    const QString backOffice = work.filePath(QStringLiteral("BACKOFFICE.FDB"));
    const tools::DemoErpSummary summary = tools::DemoBackOffice::create(backOffice, erpOptions);
    std::printf("upload benchmark: vlServer with the 4M1A adapter on embedded Firebird, over HTTP on loopback\n");
    std::printf("back office: %d customers, %d stock cards, %d salespeople; %d documents per device "
                "(sales invoices with two lines, sales returns, collections in cash and by cheque)\n\n",
                summary.customers, summary.stockCards, int(summary.salespeople.size()), options.docs);

    std::vector<RoundResult> results;
    for (int devices : options.devices)
        results.push_back(runRound(devices, options, backOffice, summary, work.path()));

    std::printf("%8s %10s %8s %8s %12s %9s %9s\n", "devices", "documents", "calls", "wall s", "documents/s", "calls/s",
                "failures");
    for (const RoundResult& r : results)
        std::printf("%8d %10lld %8lld %8.2f %12.1f %9.1f %9d\n", r.devices, static_cast<long long>(r.documents),
                    static_cast<long long>(r.calls), r.seconds, double(r.documents) / r.seconds,
                    double(r.calls) / r.seconds, r.failures);
    std::printf("\n");
    bool clean = true;
    // A round passes with no differences and nothing left unsent. Failures during the pass appear
    // in the table above but do not change the result.
    for (const RoundResult& r : results) {
        std::printf("%d device(s): ", r.devices);
        if (r.differences.isEmpty() && r.unsent == 0) {
            std::printf("no document lost or doubled (%lld documents checked in the back office, count and amounts)\n",
                        static_cast<long long>(r.documents));
        } else {
            clean = false;
            std::printf("%lld rows left unsent on the devices, %d differences:\n", static_cast<long long>(r.unsent),
                        int(r.differences.size()));
            for (const QString& d : r.differences)
                std::printf("  %s\n", qPrintable(d));
        }
        std::printf("  activity log rows: %lld sent, %lld in the back office\n", static_cast<long long>(r.logRowsSent),
                    static_cast<long long>(r.logRowsHeld));
    }
    return clean ? 0 : 1;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    try {
        // Must be tested before parse(), which does not know "--device" and would answer with the
        // usage text.
        if (app.arguments().contains(QStringLiteral("--device"))) {
            const std::optional<DeviceArgs> device = parseDevice(app.arguments());
            if (!device)
                return 2;
            return runDevice(*device);
        }
        const std::optional<Options> options = parse(app.arguments());
        if (!options) {
            std::fprintf(stderr, "usage: %s [--docs N] [--devices LIST]\n", argv[0]);
            return 2;
        }
        return run(*options);
    } catch (const std::exception& e) {
        // In a device process this text goes to the pipe that the parent's readLine() quotes when
        // the device stops answering.
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
}
