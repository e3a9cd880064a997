// The Mikro adapter's trade-document and order batches for a 200-line
// document, in the version-16 and the older schema form: the time to build
// each batch and its size; then the invoice's import through the import
// flow (log look-up, script file, the batch on the connection) on the SQL
// Server double, which takes the batch as one statement.

#include "MikroWorld.h"
#include "SampleUploads.h"
#include "SqliteErpServer.h"

#include "mikro/MikroFaturaKind.h"
#include "mikro/MikroFaturaScript.h"
#include "mikro/MikroSiparisScript.h"
#include "records/UploadStreams.h"

#include <chrono>
#include <cstdio>

using namespace vl;
using SteadyClock = std::chrono::steady_clock;

namespace {

constexpr int kLines = 200;
constexpr int kRounds = 20;

records::FaturaStream largeDocument()
{
    records::FaturaStream f = test::sampleFatura();
    const records::TFaturaSatirRecord line = f.lines.front();
    f.lines.assign(kLines, line);
    for (int i = 0; i < kLines; ++i)
        f.lines[static_cast<std::size_t>(i)].STOKID = i + 1;
    return f;
}

template <class Build>
void measure(const char* name, Build build)
{
    qsizetype size = 0;
    const auto started = SteadyClock::now();
    for (int round = 0; round < kRounds; ++round)
        size = build().size();
    const double ms = std::chrono::duration<double, std::milli>(SteadyClock::now() - started).count() / kRounds;
    std::printf("  %-28s %8.2f ms  %9lld characters\n", name, ms, static_cast<long long>(size));
}

} // namespace

int main()
{
    const records::FaturaStream f = largeDocument();
    const server::MikroFaturaKind satis = server::MikroFaturaKind::of(server::TFaturaTip::ftSatis);
    const QString log = QStringLiteral("INSERT INTO TBLVLONLINEDATA (MODUL) VALUES (12)");
    std::printf("Mikro batches of a %d-line document (mean of %d builds)\n", kLines, kRounds);
    for (const bool mikro16 : {true, false}) {
        const server::MikroScriptParts::Form form{mikro16, false};
        const char* invoice = mikro16 ? "invoice, version-16 form" : "invoice, older form";
        const char* order = mikro16 ? "order, version-16 form" : "order, older form";
        measure(invoice, [&] {
            return server::MikroFaturaScript::build(form, satis, f.header, f.lines, QStringLiteral("P17"), log);
        });
        measure(order,
                [&] { return server::MikroSiparisScript::build(form, f.header, f.lines, QStringLiteral("P17"), log); });
    }

    test::SqliteErpServer server;
    test::MikroWorld world(server);
    world.prepareImports();
    auto adapter = world.adapter();
    const QByteArray upload = records::writeDocument(f.header, f.lines);
    const auto started = SteadyClock::now();
    adapter->ReadFatura(server::TFaturaTip::ftSatis, upload);
    const double ms = std::chrono::duration<double, std::milli>(SteadyClock::now() - started).count();
    std::printf("Import of the %d-line invoice through the flow on the double: %.2f ms\n", kLines, ms);
    return test::MikroWorld::count(*adapter, QStringLiteral("TBLVLONLINEDATA")) == 1 ? 0 : 1;
}
