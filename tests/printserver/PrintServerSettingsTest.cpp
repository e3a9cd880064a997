// The print server's settings, the template resolver and the allowed clients.

#include "PrintServerSettings.h"
#include "PeerFilter.h"
#include "PrintServerCommandLine.h"
#include "TemplateResolver.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using namespace vl::print;

namespace {

// ASSERT_TRUE needs a function returning void, and a failure leaves only this helper: the test is
// marked failed but goes on.
void write(const QString& path, const QByteArray& content)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(content);
}

} // namespace

TEST(PrintServerSettings, DefaultsAndKeys)
{
    QTemporaryDir dir;
    const QString home = dir.path() + QLatin1Char('/');
    {
        // No VELMORA.DAT exists yet, so these are the defaults. The label template comes back as a
        // full path in the home folder, the others as bare file names, and a document type without
        // its own entry gets Fatura.Fr3.
        const PrintServerSettings none(home);
        EXPECT_EQ(none.etiket().templateName, home + QStringLiteral("Etiket.Fr3"));
        EXPECT_EQ(none.depoHareket().templateName, QStringLiteral("DepoHareket.Fr3"));
        EXPECT_EQ(none.fatura(QStringLiteral("ALISIADE")).templateName, QStringLiteral("Fatura.Fr3"));
        EXPECT_TRUE(none.fatura(QStringLiteral("SATIS")).printer.isEmpty());
        EXPECT_EQ(none.reportDir(), home);
        EXPECT_EQ(none.maxBlockBytes(), 64 * 1024 * 1024);
        EXPECT_FALSE(none.allowedClients());
    }
    // The section and one key are written in mixed case to show that letter case does not matter.
    // The document type is the start of the key: SATIS finds satisDizayn and SATISYAZICI. The
    // relative report folder is expected back under home with a closing slash.
    write(home + QStringLiteral("VELMORA.DAT"),
          "[fatura]\r\nsatisDizayn=Satis\r\nSATISYAZICI=pdf:/tmp/x\r\n"
          "[GENEL]\r\nRAPORDIZINI=raporlar\r\nMAXBLOCKMB=2\r\nALLOWEDCLIENTS=\r\n");
    const PrintServerSettings s(home);
    EXPECT_EQ(s.fatura(QStringLiteral("SATIS")).templateName, QStringLiteral("Satis"));
    EXPECT_EQ(s.fatura(QStringLiteral("SATIS")).printer, QStringLiteral("pdf:/tmp/x"));
    EXPECT_EQ(s.reportDir(), home + QStringLiteral("raporlar/"));
    EXPECT_EQ(s.maxBlockBytes(), 2 * 1024 * 1024);
    EXPECT_EQ(s.allowedClients(), QString());
}

TEST(TemplateResolver, ExtensionFolderAndLetterCase)
{
    QTemporaryDir dir;
    const QString reports = dir.path() + QStringLiteral("/raporlar/");
    QDir().mkpath(reports);
    write(reports + QStringLiteral("Fatura.Fr3"), "<report/>");
    write(reports + QStringLiteral("etiket.xml"), "<report/>");
    write(dir.path() + QStringLiteral("/Baska.fr3"), "<report/>");
    QDir().mkpath(reports + QStringLiteral("sub"));
    write(reports + QStringLiteral("sub/Sub.Fr3"), "<report/>");
    // A file of the same relative name in the working folder is never taken.
    QDir().mkpath(dir.path() + QStringLiteral("/calisma/sub"));
    write(dir.path() + QStringLiteral("/calisma/sub/Yalniz.Fr3"), "<report/>");
    // The working folder belongs to the whole process, so it is kept and put back below, before
    // the temporary folder is removed. The checks in the loop are EXPECT, not ASSERT, so that a
    // failure cannot skip that step.
    const QString working = QDir::currentPath();
    QDir::setCurrent(dir.path() + QStringLiteral("/calisma"));
    const TemplateResolver resolver(reports);
    struct Case {
        QString name;
        QString found;
    };
    // Letter case and a missing extension are forgiven in the file name, but not in a folder:
    // "SUB/sub" finds nothing. A relative name must stay inside the report folder once its dots
    // are worked out, so "./sub/../Fatura" is found and "sub/../../Baska" is not. An absolute path
    // may lie outside.
    const Case cases[] = {
        {QStringLiteral("Fatura.Fr3"), reports + QStringLiteral("Fatura.Fr3")},
        {QStringLiteral("Fatura"), reports + QStringLiteral("Fatura.Fr3")},
        {QStringLiteral("FATURA.FR3"), reports + QStringLiteral("Fatura.Fr3")},
        {QStringLiteral("fatura"), reports + QStringLiteral("Fatura.Fr3")},
        {QStringLiteral("Etiket.XML"), reports + QStringLiteral("etiket.xml")},
        {dir.path() + QStringLiteral("/baska"), dir.path() + QStringLiteral("/Baska.fr3")},
        {QStringLiteral("Baska.fr3"), QString()},
        {QStringLiteral("Yok.Fr3"), QString()},
        {QString(), QString()},
        {QStringLiteral("sub/Sub.Fr3"), reports + QStringLiteral("sub/Sub.Fr3")},
        {QStringLiteral("SUB/sub"), QString()},
        {QStringLiteral("sub/Yalniz.Fr3"), QString()},
        {QStringLiteral("../Baska.fr3"), QString()},
        {QStringLiteral("sub/../../Baska"), QString()},
        {QStringLiteral("./sub/../Fatura"), reports + QStringLiteral("Fatura.Fr3")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        EXPECT_EQ(resolver.resolve(c.name), c.found);
    }
    QDir::setCurrent(working);
    // The file need not exist for its folder to be given.
    EXPECT_EQ(resolver.folderFor(QStringLiteral("sub/Yok")), reports + QStringLiteral("sub/"));
    EXPECT_EQ(resolver.folderFor(QStringLiteral("../Yok")), reports) << "never a folder outside";
    // What the settings dialog shows: the file found, else where it is looked for.
    EXPECT_EQ(resolver.fileFor(QStringLiteral("fatura")), reports + QStringLiteral("Fatura.Fr3"));
    // With no file found, the name gets the extension .fr3; a name that leads outside gives no
    // path at all.
    EXPECT_EQ(resolver.fileFor(QStringLiteral("sub/Yok")), reports + QStringLiteral("sub/Yok.fr3"));
    EXPECT_TRUE(resolver.fileFor(QStringLiteral("../Yok")).isEmpty());
}

TEST(PeerFilter, AddressesAndSubnets)
{
    const PeerFilter f =
        PeerFilter::fromList(QStringLiteral("192.168.1.20, 10.0.0.0/8;fe80::1 yazici.local 300.1.1.1"));
    EXPECT_EQ(f.invalidEntries(), (QStringList{QStringLiteral("yazici.local"), QStringLiteral("300.1.1.1")}));
    struct Case {
        const char* peer;
        bool allowed;
    };
    const Case cases[] = {
        {"192.168.1.20", true},    {"192.168.1.21", false}, {"10.200.3.4", true},
        {"::ffff:10.1.1.1", true}, {"fe80::1", true},       {"127.0.0.1", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.peer);
        EXPECT_EQ(f.allows(QHostAddress(QLatin1String(c.peer))), c.allowed);
    }
    EXPECT_FALSE(PeerFilter::fromList(QString()).allows(QHostAddress::LocalHost));
    const PeerFilter local = PeerFilter::fromLocalNetworks();
    EXPECT_TRUE(local.allows(QHostAddress(QStringLiteral("127.0.0.1"))));
    EXPECT_TRUE(local.allows(QHostAddress(QStringLiteral("127.1.2.3"))));
    EXPECT_FALSE(local.allows(QHostAddress(QStringLiteral("203.0.113.9"))));
}

TEST(PrintServerCommandLine, HomePortAndHeadless)
{
    // The environment is passed in as values, so the result does not depend on the machine running
    // the test.
    PrintServerCommandLine::Environment env;
    env.display = QStringLiteral(":0");
    env.printHome = QStringLiteral("/srv/vlprint");
    env.port = QStringLiteral("15455");
    PrintServerCommandLine c = PrintServerCommandLine::parse({QStringLiteral("vlPrint")}, env);
    // Given after parsing, and it does not replace a home folder set by the environment. In the
    // second half, with printHome cleared, the program's own folder is used.
    c.setProgramFile(QStringLiteral("/opt/velmora/vlPrint"));
    EXPECT_FALSE(c.headless);
    EXPECT_EQ(c.programDir, QStringLiteral("/srv/vlprint/"));
    EXPECT_EQ(c.port, 15455);
    EXPECT_EQ(c.logFile(), QStringLiteral("/srv/vlprint/vlPrint.log"));

    env.printHome.clear();
    // Above 65535, the highest port. Parsing still succeeds: the port falls back to 1455 and
    // portProblem holds the reason. The display stays set, so headless there follows from
    // "-platform offscreen" alone.
    env.port = QStringLiteral("99999");
    c = PrintServerCommandLine::parse(
        {QStringLiteral("vlPrint"), QStringLiteral("-platform"), QStringLiteral("offscreen")}, env);
    c.setProgramFile(QStringLiteral("/opt/velmora/vlPrint"));
    EXPECT_TRUE(c.headless);
    EXPECT_EQ(c.programDir, QStringLiteral("/opt/velmora/"));
    EXPECT_EQ(c.port, 1455);
    EXPECT_FALSE(c.portProblem.isEmpty());
}
