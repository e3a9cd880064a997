// The print server with a 200-line document (PRINTFATURA, 116,608 bytes)
// over TCP on loopback into the PDF printer: the time to the reply and to
// the finished PDF for single jobs, and jobs per second with 4 devices
// sending at once. The server runs in this process as in the program: the
// listener on the main thread, each connection on a thread of its own.

#include "PrintBlocksForTests.h"
#include "PrintServerFixture.h"

#include "printjob/PrintJobClient.h"

#include <QDir>
#include <QGuiApplication>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <future>
#include <vector>

using namespace vl;
using Clock = std::chrono::steady_clock;

namespace {

int pdfCount(const QString& dir)
{
    return int(QDir(dir).entryList({QStringLiteral("*.pdf")}, QDir::Files).size());
}

double ms(Clock::duration d)
{
    return std::chrono::duration<double, std::milli>(d).count();
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    test::PrintServerFixture fixture;
    const QString pdfDir = fixture.dir() + QStringLiteral("pdf");
    fixture.writeFile(QStringLiteral("Fatura.Fr3"),
                      test::PrintServerFixture::sampleTemplate(QStringLiteral("Fatura.Fr3")));
    fixture.writeSettings("[FATURA]\r\nSATISYAZICI=pdf:" + pdfDir.toUtf8() + "\r\n");
    fixture.start();
    const QByteArray block = test::faturaBlock(200);
    const print::PrintJobClient client(QStringLiteral("127.0.0.1"), fixture.port());

    std::printf("PRINTFATURA, 200 lines (%lld bytes), into the PDF printer\n", static_cast<long long>(block.size()));
    std::vector<double> toReply;
    std::vector<double> toPdf;
    for (int i = 0; i < 11; ++i) {
        const int before = pdfCount(pdfDir);
        const auto t0 = Clock::now();
        Clock::time_point replied;
        fixture.runAside([&] {
            client.send(print::PrintCommandId::PrintFatura, block);
            replied = Clock::now();
        });
        test::PrintServerFixture::processUntil([&] { return pdfCount(pdfDir) > before; }, 120000);
        if (i == 0)
            continue; // warm-up: fonts and the template's first load
        toReply.push_back(ms(replied - t0));
        toPdf.push_back(ms(Clock::now() - t0));
    }
    std::sort(toReply.begin(), toReply.end());
    std::sort(toPdf.begin(), toPdf.end());
    std::printf("one job at a time (%zu jobs): to the reply median %.1f ms (max %.1f); to the PDF median %.1f ms "
                "(max %.1f)\n",
                toPdf.size(), toReply[toReply.size() / 2], toReply.back(), toPdf[toPdf.size() / 2], toPdf.back());

    constexpr int kDevices = 4;
    constexpr int kJobsEach = 10;
    const int before = pdfCount(pdfDir);
    const auto t0 = Clock::now();
    std::vector<std::future<void>> devices;
    for (int d = 0; d < kDevices; ++d)
        devices.push_back(std::async(std::launch::async, [&] {
            for (int j = 0; j < kJobsEach; ++j)
                client.send(print::PrintCommandId::PrintFatura, block);
        }));
    test::PrintServerFixture::processUntil([&] { return pdfCount(pdfDir) >= before + kDevices * kJobsEach; }, 600000);
    const double seconds = std::chrono::duration<double>(Clock::now() - t0).count();
    for (auto& d : devices)
        d.get();
    std::printf("%d devices x %d jobs: %d PDFs in %.2f s = %.1f jobs/s\n", kDevices, kJobsEach, kDevices * kJobsEach,
                seconds, kDevices * kJobsEach / seconds);
    fixture.stop();
    return 0;
}
