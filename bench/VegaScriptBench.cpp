// The VEGA batches of a 200-line sales invoice and of a collection of 20
// cheques, 20 promissory notes and 20 card payments: the time to build each
// and its size (bytes, lines, INSERTs).

#include "records/DayNumber.h"
#include "records/TextFields.h"
#include "vega/VegaFaturaKind.h"
#include "vega/VegaFaturaScript.h"
#include "vega/VegaTahsilatScript.h"

#include <benchmark/benchmark.h>

using namespace vl::server;
using namespace vl::records;

namespace {

constexpr int kLines = 200;
constexpr int kEachKind = 20;

const VegaTables kTables(QStringLiteral("F0001"), QStringLiteral("D0001"));

// A fixed day instead of today, so the scripts and their sizes stay the same from run to run.
double documentDay()
{
    return toDayNumber(QDate(2024, 3, 3));
}

// Starts from zeroed records, so a field not set here is zero or empty text.
FaturaStream invoice()
{
    FaturaStream f{zeroed<TFaturaBaslikRecord>(), {}};
    f.header.CARIID = 150;
    f.header.PERSONELID = 101;
    f.header.DEPOID = 2;
    f.header.TARIH = documentDay();
    // Day numbers count days, so adding 30 to 3 March 2024 gives 2 April 2024.
    f.header.VADE = documentDay() + 30;
    f.header.KAYITTARIHI = toDayNumber(QDateTime(QDate(2024, 3, 3), QTime(14, 5, 9)));
    StrToWideArray(QStringLiteral("S-0042"), f.header.BELGENO);
    StrToWideArray(QStringLiteral("Pazartesi teslim"), f.header.ACIKLAMA);
    for (int i = 0; i < kLines; ++i) {
        auto l = zeroed<TFaturaSatirRecord>();
        l.STOKID = 1000 + i;
        l.BIRIMID = 2000 + i;
        // Quantities run from 1 to 7 and repeat, so the lines differ in their numbers.
        l.MIKTARI = 1 + i % 7;
        l.FIYATI = 12.5 + i;
        l.KDV = 18;
        l.ISKONTO1 = 10;
        // Must agree with the 10 percent in ISKONTO1. Line i = 9 has quantity 3 and price 21.5,
        // which gives a discount of 6.45.
        l.ISKONTOTOPLAMI = l.MIKTARI * l.FIYATI * 0.1;
        l.DEPOID = 2;
        l.PERSONEL = 101;
        // The letter ı takes two bytes in UTF-8, so the byte count in report() is larger than the
        // number of characters.
        StrToWideArray(QStringLiteral("Satır %1").arg(i), l.ACIKLAMA);
        f.lines.push_back(l);
    }
    f.header.TUTARI = 1000;
    return f;
}

CollectionStream collection()
{
    CollectionStream c;
    c.header = zeroed<TCariGirisRecord>();
    c.header.CARIID = 150;
    c.header.PERSONELID = 101;
    c.header.KASA = 2;
    c.header.TARIH = documentDay();
    c.header.KAYITTARIHI = toDayNumber(QDateTime(QDate(2024, 3, 3), QTime(14, 5, 9)));
    StrToWideArray(QStringLiteral("Ödeme planı"), c.header.OZELKOD1);
    for (int i = 0; i < kEachKind; ++i) {
        const QString n = QString::number(i);
        auto cek = zeroed<TCekGirisRecord>();
        StrToWideArray(QStringLiteral("ZRT"), cek.BANKA);
        StrToWideArray(QStringLiteral("Kadıköy"), cek.SUBE);
        StrToWideArray(QStringLiteral("C") + n, cek.BELGENO);
        StrToWideArray(QStringLiteral("Ali Veli"), cek.KESIDEEDEN);
        cek.TUTARI = 100 + i;
        // Due days are one day apart, starting 30 days after the document for cheques and 60 days
        // after it for notes.
        cek.VADE = documentDay() + 30 + i;
        cek.KESIDETARIHI = documentDay();
        c.cekler.push_back(cek);
        auto senet = zeroed<TSenetGirisRecord>();
        StrToWideArray(QStringLiteral("Bursa"), senet.SEHIR);
        StrToWideArray(QStringLiteral("Ayşe Kaya"), senet.KESIDEEDEN);
        StrToWideArray(QStringLiteral("S") + n, senet.BELGENO);
        senet.TUTARI = 200 + i;
        senet.VADE = documentDay() + 60 + i;
        senet.KESIDETARIHI = documentDay();
        c.senetler.push_back(senet);
        auto kart = zeroed<TVisaGirisRecord>();
        StrToWideArray(QStringLiteral("GRN"), kart.BANKA);
        StrToWideArray(QStringLiteral("Bonus"), kart.KARTADI);
        StrToWideArray(QStringLiteral("4543210123456789"), kart.KARTNOSU);
        StrToWideArray(QStringLiteral("K") + n, kart.BELGENO);
        kart.TUTARI = 300 + i;
        kart.SONKULLANMATARIHI = toDayNumber(QDate(2027, 12, 31));
        c.kartlar.push_back(kart);
        // Adds one item for each kind per turn, so the items alternate cheque, note, card, and the
        // nth item of a kind belongs to the nth entry of that kind's list.
        for (const qint32 kind : {kItemCek, kItemSenet, kItemKart}) {
            auto item = zeroed<TCariGirisSatirRecord>();
            item.ISLEM = kind;
            c.items.push_back(item);
        }
    }
    // Taken from the list, so it stays right when kEachKind changes: 3 kinds of 20 make 60.
    c.header.HAREKETSAYISI = static_cast<qint32>(c.items.size());
    c.header.TUTARI = 12000;
    return c;
}

// Called after the timing loop, so the counting is not measured. The figures describe the script
// of the last iteration.
void report(benchmark::State& state, const QString& script)
{
    state.counters["bytes"] = double(script.toUtf8().size());
    // Counts line breaks and adds one for the text after the last: three breaks make four lines,
    // and an empty script counts as one.
    state.counters["lines"] = double(script.count(QStringLiteral("\r\n")) + 1);
    state.counters["inserts"] = double(script.count(QStringLiteral("INSERT INTO ")));
}

void BM_BuildSalesInvoice(benchmark::State& state)
{
    const VegaFaturaKind& kind = VegaFaturaKind::of(TFaturaTip::ftSatis);
    VegaFaturaScript::Context context;
    context.tables = kTables;
    context.numberPrefix = QStringLiteral("B");
    const FaturaStream f = invoice();
    QString script;
    // The invoice and context are built before the loop, so only the script is timed. Assigning to
    // script keeps the last result for report(), and DoNotOptimize stops the compiler from
    // dropping the work.
    for (auto _ : state)
        benchmark::DoNotOptimize(script = VegaFaturaScript::build(kind, f.header, f.lines, context));
    report(state, script);
}

void BM_BuildCollection(benchmark::State& state)
{
    const CollectionStream c = collection();
    QString script;
    // Timed in the same way as the invoice, with the collection prepared once outside the loop.
    for (auto _ : state)
        benchmark::DoNotOptimize(script = VegaTahsilatScript::build(c, kTables, QStringLiteral("B")));
    report(state, script);
}

} // namespace

BENCHMARK(BM_BuildSalesInvoice)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BuildCollection)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
