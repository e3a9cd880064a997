// The INI settings file (VELMORA.DAT) of the server and the print server as
// an administrator could leave it: read key by key, by every ERP adapter,
// by the download filters, by the print server and, last, for the API key
// (which may rewrite the file). Each refuses a file it cannot use with its
// documented error.

#include "FuzzFolder.h"
#include "FuzzTargets.h"

#include "PeerFilter.h"
#include "PrintServerSettings.h"
#include "adapters/base/DownloadFilter.h"
#include "core/ServerLog.h"
#include "records/WireError.h"
#include "remote/AdapterRegistry.h"
#include "remote/ApiKey.h"
#include "secrets/SecretBox.h"
#include "settings/IniFile.h"
#include "store/AdapterError.h"

namespace vl::fuzz {

namespace {

const QString kServerFolder = QStringLiteral("server");

void readEveryKey(const IniFile& ini)
{
    for (const QString& section : ini.sections()) {
        for (const QString& key : ini.keys(section)) {
            ini.value(section, key);
            ini.intValue(section, key, 0);
            ini.strictInt(section, key);
        }
    }
    for (const char* section : {"CARIFILTRE", "STOKFILTRE", "BANKAFILTRE"}) {
        for (const server::ErpDialect dialect : {server::ErpDialect::SqlServer, server::ErpDialect::Firebird})
            server::filterCondition(ini, QLatin1String(section), dialect);
    }
}

void readAsPrintServer()
{
    const print::PrintServerSettings settings(fuzzFolder(kServerFolder));
    settings.etiket();
    settings.depoHareket();
    for (const char* prefix : {"SATIS", "ALIS", "SATISIRSALIYE", "ALISIRSALIYE", "SATISIADE", "ALISIADE"})
        settings.fatura(QLatin1String(prefix));
    settings.reportDir();
    settings.maxBlockBytes();
    if (const std::optional<QString> allowed = settings.allowedClients())
        print::PeerFilter::fromList(*allowed).allows(QHostAddress::LocalHost);
}

void createEveryAdapter()
{
    static const server::AdapterRegistry registry = server::AdapterRegistry::builtIn();
    for (const QString& kind : server::AdapterRegistry::knownKinds()) {
        if (const server::AdapterRegistry::Factory factory = registry.factory(kind)) {
            try {
                factory(fuzzFolder(kServerFolder));
            } catch (const server::AdapterError&) {
            } catch (const records::WireError&) {
            }
        }
    }
}

void readApiKey(IniFile& ini)
{
    static ServerLog log(fuzzFolder(kServerFolder) + QStringLiteral("server.log"));
    try {
        server::ApiKey::fromSettings(ini, log);
    } catch (const SecretError&) {
    } catch (const IniError&) {
    }
}

} // namespace

void fuzzServerSettings(const QByteArray& input)
{
    IniFile ini(writeFuzzFile(kServerFolder, QStringLiteral("VELMORA.DAT"), input));
    try {
        ini.load();
        readEveryKey(ini);
        readAsPrintServer();
    } catch (const IniError&) {
        return;
    }
    createEveryAdapter();
    readApiKey(ini);
}

} // namespace vl::fuzz
