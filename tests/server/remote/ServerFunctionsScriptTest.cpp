/*
 * Checks the JavaScript client that ServerFunctionsScript generates and the rule by which refresh
 * writes it to disk. One test looks in the generated text for a function per catalogue method; the
 * others run refresh in temporary folders and read its Refresh result. Whether a script on disk is
 * out of date rests on its modification time against the program file's, so the second test sets
 * those times itself instead of waiting.
 */
#include "remote/ServerFunctionsScript.h"

#include "wire/MethodCatalogue.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

using vl::server::ServerFunctionsScript;
using Refresh = ServerFunctionsScript::Refresh;

namespace {

// ReadWrite keeps the file's bytes, and setFileTime needs the file open. A failed ASSERT returns
// from this helper only; the calling test goes on.
void setModified(const QString& path, const QDateTime& at)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    ASSERT_TRUE(f.setFileTime(at, QFileDevice::FileModificationTime));
}

} // namespace

TEST(ServerFunctionsScript, ProxiesEveryMethodWithItsVerbAndArguments)
{
    const QString js = QString::fromUtf8(ServerFunctionsScript::generate());
    for (const vl::wire::MethodInfo& m : vl::wire::methodCatalogue())
        EXPECT_TRUE(js.contains(QStringLiteral("TvlServerMethods.prototype.%1 = function (").arg(m.qName()))) << m.name;
    // The upload's last parameter stays out of the argument array and is handed to call
    // separately; the GET below has null in that place.
    EXPECT_TRUE(js.contains(QStringLiteral("TvlServerMethods.prototype.ReadFatura = function (tip, S) {\n"
                                           "  return this.call(\"POST\", \"ReadFatura\", [tip], S);")));
    EXPECT_TRUE(
        js.contains(QStringLiteral("TvlServerMethods.prototype.CreateFaturaDetayStream = function (T, IslemNo) {\n"
                                   "  return this.call(\"GET\", \"CreateFaturaDetayStream\", [T, IslemNo], null);")));
    EXPECT_TRUE(js.contains(QStringLiteral("/datasnap/rest/TvlServerMethods/")));
    EXPECT_TRUE(js.contains(QStringLiteral("\"Authorization\": \"Bearer \" + this.apiKey")));
}

TEST(ServerFunctionsScript, WrittenWhenMissingOrOlderThanTheProgramOnly)
{
    QTemporaryDir dir;
    const QString program = dir.filePath(QStringLiteral("vlServer"));
    const QString script = dir.filePath(QStringLiteral("www/serverfunctions.js"));
    QFile p(program);
    ASSERT_TRUE(p.open(QIODevice::WriteOnly));
    p.close();
    setModified(program, QDateTime::currentDateTime().addSecs(-3600));

    // The www folder does not exist yet, so refresh has to create it too.
    EXPECT_EQ(ServerFunctionsScript::refresh(script, program, nullptr), Refresh::Written);
    QFile written(script);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_EQ(written.readAll(), ServerFunctionsScript::generate());
    EXPECT_EQ(ServerFunctionsScript::refresh(script, program, nullptr), Refresh::Current);

    // An edited copy newer than the program is left alone; an older one is replaced.
    QFile edit(script);
    ASSERT_TRUE(edit.open(QIODevice::WriteOnly));
    edit.write("// edited");
    edit.close();
    EXPECT_EQ(ServerFunctionsScript::refresh(script, program, nullptr), Refresh::Current);
    // Two hours back puts the script behind the program, which was set one hour back.
    setModified(script, QDateTime::currentDateTime().addSecs(-7200));
    EXPECT_EQ(ServerFunctionsScript::refresh(script, program, nullptr), Refresh::Written);
    QFile replaced(script);
    ASSERT_TRUE(replaced.open(QIODevice::ReadOnly));
    EXPECT_EQ(replaced.readAll(), ServerFunctionsScript::generate());
}

TEST(ServerFunctionsScript, UnwritableFolderIsReported)
{
    QTemporaryDir dir;
    const QString blocker = dir.filePath(QStringLiteral("www"));
    QFile f(blocker);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly)); // a file where the folder should be
    f.close();
    QString error;
    // The folder cannot be created over a plain file, whatever rights the user running the test
    // has.
    EXPECT_EQ(ServerFunctionsScript::refresh(blocker + QStringLiteral("/serverfunctions.js"), blocker, &error),
              Refresh::Failed);
    EXPECT_FALSE(error.isEmpty());
}
