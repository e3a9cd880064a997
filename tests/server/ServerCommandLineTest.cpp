#include "ServerCommandLine.h"

#include <gtest/gtest.h>

using vl::server::ServerCommandLine;

namespace {

struct Case {
    const char* name;
    QStringList arguments;
    ServerCommandLine::Environment environment;
    bool checkExtraTables;
    bool periodPrefix;
    bool headless;
};

const ServerCommandLine::Environment kDesktop{{}, QStringLiteral(":0"), {}, {}};

} // namespace

TEST(ServerCommandLine, SwitchesArePositionalAndQtPlatformIsNotCounted)
{
    const QString p = QStringLiteral("vlServer");
    const Case cases[] = {
        {"nothing", {p}, kDesktop, false, false, false},
        {"-U", {p, QStringLiteral("-U")}, kDesktop, true, false, false},
        {"-U -D", {p, QStringLiteral("-U"), QStringLiteral("-D")}, kDesktop, true, true, false},
        {"-D alone is not second", {p, QStringLiteral("-D")}, kDesktop, false, false, false},
        {"-D -U", {p, QStringLiteral("-D"), QStringLiteral("-U")}, kDesktop, false, false, false},
        {"lower case", {p, QStringLiteral("-u")}, kDesktop, false, false, false},
        {"platform first",
         {p, QStringLiteral("-platform"), QStringLiteral("offscreen"), QStringLiteral("-U"), QStringLiteral("-D")},
         kDesktop,
         true,
         true,
         true},
        {"platform between",
         {p, QStringLiteral("-U"), QStringLiteral("-platform"), QStringLiteral("offscreen"), QStringLiteral("-D")},
         kDesktop,
         true,
         true,
         true},
        {"offscreen by environment",
         {p},
         {QStringLiteral("offscreen"), QStringLiteral(":0"), {}, {}},
         false,
         false,
         true},
        {"minimal platform", {p}, {QStringLiteral("minimal"), QStringLiteral(":0"), {}, {}}, false, false, true},
        {"no display", {p}, {}, false, false, true},
        {"xcb without display", {p, QStringLiteral("-platform"), QStringLiteral("xcb")}, {}, false, false, true},
        {"wayland", {p}, {{}, {}, QStringLiteral("wayland-0"), {}}, false, false, false},
    };
    for (const Case& c : cases) {
        const ServerCommandLine cl = ServerCommandLine::parse(c.arguments, c.environment);
        EXPECT_EQ(cl.checkExtraTables, c.checkExtraTables) << c.name;
        EXPECT_EQ(cl.periodPrefix, c.periodPrefix) << c.name;
        EXPECT_EQ(cl.headless, c.headless) << c.name;
    }
}

TEST(ServerCommandLine, ProgramFolderIsTheExecutablesUnlessServerHomeNamesOne)
{
    ServerCommandLine own = ServerCommandLine::parse({QStringLiteral("x")}, kDesktop);
    own.setProgramFile(QStringLiteral("/opt/velmora/vlServer"));
    EXPECT_EQ(own.programDir, QStringLiteral("/opt/velmora"));
    EXPECT_EQ(own.logFile(), QStringLiteral("/opt/velmora/vlServer.log"));
    EXPECT_EQ(own.settingsFile(), QStringLiteral("/opt/velmora/VELMORA.DAT"));

    ServerCommandLine::Environment env = kDesktop;
    env.serverHome = QStringLiteral("/srv/velmora");
    ServerCommandLine moved = ServerCommandLine::parse({QStringLiteral("x")}, env);
    moved.setProgramFile(QStringLiteral("/opt/velmora/vlServer"));
    EXPECT_EQ(moved.programDir, QStringLiteral("/srv/velmora"));
    EXPECT_EQ(moved.programFile, QStringLiteral("/opt/velmora/vlServer"));
    EXPECT_EQ(moved.logFile(), QStringLiteral("/srv/velmora/vlServer.log"));
    EXPECT_EQ(moved.settingsFile(), QStringLiteral("/srv/velmora/VELMORA.DAT"));
}
