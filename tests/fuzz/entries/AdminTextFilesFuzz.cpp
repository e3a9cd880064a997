// Files the administrator places beside the programs, often written on
// Windows: the flag codes (BAYRAKKOD.TXT), the card agreements (KARTLAR.TXT)
// and the report and label templates. The first byte picks the file; the
// rest is its content, read as the server's downloads and the print server
// read it. A template that parses must come back the same from its own XML.

#include "FuzzFailure.h"
#include "FuzzFolder.h"
#include "FuzzInput.h"
#include "FuzzTargets.h"

#include "adapters/base/AdminTextFile.h"
#include "records/RecordLayouts.h"
#include "records/RecordStream.h"
#include "remote/AdapterRegistry.h"
#include "report/ReportError.h"
#include "report/ReportTemplate.h"
#include "store/AdapterError.h"

namespace vl::fuzz {

namespace {

const QString kFolder = QStringLiteral("admin");

// An adapter that serves both files as every adapter without a table of
// its own for them does.
server::TvlUniversalDataMod& adapter()
{
    static const std::unique_ptr<server::TvlUniversalDataMod> instance =
        server::AdapterRegistry::builtIn().factory(QStringLiteral("LOGO"))(fuzzFolder(kFolder));
    return *instance;
}

void bayrakKod(const QByteArray& content)
{
    writeFuzzFile(kFolder, QStringLiteral("BAYRAKKOD.TXT"), content);
    const qint32 count = server::bayrakKodCount(fuzzFolder(kFolder));
    QByteArray stream;
    try {
        adapter().CreateBayrakKodStream(stream);
    } catch (const server::AdapterError& e) {
        expect(!e.message().isEmpty(), "a refused flag file without a message");
        return;
    }
    expect(stream.size() == qsizetype(count) * qsizetype(sizeof(records::TKodAdRecord)),
           "the flag codes sent differ from the codes the devices count");
}

void kartlar(const QByteArray& content)
{
    writeFuzzFile(kFolder, QStringLiteral("KARTLAR.TXT"), content);
    QByteArray stream;
    adapter().CreateVISAKartStream(stream);
    records::readRecordsExact<records::TKartAnlasmaRecord>(stream, 0);
}

void reportTemplate(const QByteArray& content)
{
    try {
        const QByteArray xml = ReportTemplate::parse(content).toXml();
        expect(ReportTemplate::parse(xml).toXml() == xml, "a template does not read back from its own XML");
    } catch (const ReportError& e) {
        expect(!e.message().isEmpty(), "a refused template without a message");
    }
}

constexpr void (*kFiles[])(const QByteArray&) = {bayrakKod, kartlar, reportTemplate};

} // namespace

void fuzzAdminTextFiles(const QByteArray& input)
{
    FuzzInput in(input);
    const auto read = kFiles[in.choose(qsizetype(std::size(kFiles)))];
    read(in.rest());
}

} // namespace vl::fuzz
