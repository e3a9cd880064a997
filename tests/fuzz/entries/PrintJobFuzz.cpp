// The bytes of one print server connection: jobs through the job reader as
// the network delivers them, then each job's block read as the print server
// fills its report data. The events must not depend on how the bytes were
// split, and the reply to a job must carry the size it received.

#include "FuzzFailure.h"
#include "FuzzInput.h"
#include "FuzzTargets.h"

#include "JobDatasets.h"
#include "core/AmountError.h"
#include "printjob/PrintJobReader.h"
#include "printjob/PrintJobWire.h"
#include "records/PrintBlocks.h"
#include "records/TextFields.h"
#include "records/WireError.h"
#include "report/ReportData.h"

#include <vector>

namespace vl::fuzz {

namespace {

using vl::print::PrintJobReader;
using namespace vl::records;

using Event = PrintJobReader::Event;

// Compares kind, size and the job's fields. The reason text is left out, so two failures that
// differ only in wording count as the same event.
bool same(const Event& a, const Event& b)
{
    return a.kind == b.kind && a.size == b.size && a.job.command == b.job.command && a.job.girisDepo == b.job.girisDepo
        && a.job.cikisDepo == b.job.cikisDepo && a.job.personel == b.job.personel && a.job.block == b.job.block;
}

// Takes events until the reader has none ready, so it can be called after each feed and returns
// just what has become available since the last call.
std::vector<Event> drain(PrintJobReader& reader)
{
    std::vector<Event> events;
    while (std::optional<Event> e = reader.next()) {
        expect(e->kind != Event::Kind::Failure || !e->reason.isEmpty(), "a failure without a reason");
        events.push_back(*e);
    }
    return events;
}

// Dereferences job.command, so call it only for events of kind Job.
void printJob(const PrintJobReader::Job& job)
{
    expect(print::readPrintReply(print::printReply(job.block.size())) == job.block.size(),
           "the reply does not carry the size received");
    ReportData data;
    // The datasets are defined before the fill functions below receive the data.
    print::defineJobDatasets(data);
    switch (job.command->kind) {
    case print::PrintJobKind::Etiket:
        // The converted texts are dropped; what is tested is that the conversion copes with
        // whatever bytes the label fields hold.
        for (const TFiyatGor& label : readEtiketBlock(job.block)) {
            WideArrayToStr(label.StokKodu);
            WideArrayToStr(label.Cinsi);
            WideArrayToStr(label.BirimAdi);
            WideArrayToStr(label.Barkod);
        }
        return;
    case print::PrintJobKind::DepoHareket:
        print::FillDepoHareket(data, job.girisDepo, job.cikisDepo, job.block, job.personel);
        return;
    case print::PrintJobKind::Fatura:
        // Only this case accepts a refusal, and it must come with a message. An exception from the
        // label or warehouse case leaves the function and counts as a finding.
        try {
            const FaturaPrintStream doc = FaturaPrintStream::read(job.block);
            print::ReadCariBlock(data, doc.cari);
            print::ReadFaturaBaslik(data, doc.fatura);
            print::ReadKdvMatrah(data, doc.kdvMatrahlari);
            print::ReadFaturaDetay(data, doc.satirlar);
        } catch (const WireError& e) {
            expect(!e.message().isEmpty(), "a refused document block without a message");
        } catch (const AmountError& e) {
            expect(!e.message().isEmpty(), "refused document amounts without a message");
        }
        return;
    }
}

} // namespace

void fuzzPrintJob(const QByteArray& input)
{
    FuzzInput in(input);
    PrintJobReader::Limits limits;
    limits.maxBlockBytes = 64 * 1024;
    // The order of these reads fixes what each input byte means, so changing it changes what
    // stored inputs test. A byte of 20 gives a line limit of 28.
    limits.maxLineBytes = 8 + qsizetype(in.byte());
    const qsizetype piece = 1 + in.choose(13);
    const QByteArray bytes = in.rest();

    PrintJobReader whole(limits);
    whole.feed(bytes);
    const std::vector<Event> events = drain(whole);

    PrintJobReader pieces(limits);
    std::vector<Event> again;
    // The last piece is cut to what remains: 12 bytes in pieces of 5 go in as 5, 5 and 2. Draining
    // after each piece makes the reader give out events while later bytes are still to come.
    for (qsizetype at = 0; at < bytes.size(); at += piece) {
        pieces.feed(QByteArrayView(bytes).sliced(at, qMin(piece, bytes.size() - at)));
        for (const Event& e : drain(pieces))
            again.push_back(e);
    }
    // This check must come before the loop, which indexes both lists by the length of the first.
    expect(again.size() == events.size(), "the number of jobs depends on how the bytes were split");
    for (std::size_t i = 0; i < events.size(); ++i)
        expect(same(events[i], again[i]), "a job depends on how the bytes were split");

    // The jobs of the whole run are enough here, as the split run has just been found equal.
    for (const Event& e : events) {
        if (e.kind == Event::Kind::Job)
            printJob(e.job);
    }
}

} // namespace vl::fuzz
