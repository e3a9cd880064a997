/*
 * Lays out a www folder in a temporary directory, with files beside it and links across its
 * borders, and asks StaticFiles::resolve for URL paths against it. A table pairs each path with
 * the MIME type expected, or with nullptr where no file may come back. For a served path the test
 * also checks that the file lies under the canonical root. The last test resolves against a root
 * that was never created.
 */
#include "transport/StaticFiles.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using vl::server::StaticFiles;

namespace {

// QFile::open does not create folders, so the parents are made first. The ASSERT returns from this
// helper only: the calling test is marked as failed but goes on.
void touch(const QString& path)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("x");
}

} // namespace

TEST(StaticFiles, ServesOnlyListedKindsInsideWwwOutsideTemplates)
{
    QTemporaryDir program;
    const QString www = program.filePath(QStringLiteral("www"));
    touch(www + QStringLiteral("/index.html"));
    touch(www + QStringLiteral("/css/site.css"));
    touch(www + QStringLiteral("/img/Logo.PNG"));
    touch(www + QStringLiteral("/a b.js"));
    touch(www + QStringLiteral("/notes.txt"));
    touch(www + QStringLiteral("/templates/ServerFunctionInvoker.html"));
    touch(www + QStringLiteral("/Templates/other.html"));
    touch(program.filePath(QStringLiteral("outside.html")));
    touch(program.filePath(QStringLiteral("wwwx/sibling.html")));
    // Of the three links only alias.htm may be served. Its target is a listed file inside www,
    // while link.html leads outside and inner.html into templates.
    ASSERT_TRUE(QFile::link(program.filePath(QStringLiteral("outside.html")), www + QStringLiteral("/link.html")));
    ASSERT_TRUE(QFile::link(www + QStringLiteral("/templates/ServerFunctionInvoker.html"),
                            www + QStringLiteral("/inner.html")));
    ASSERT_TRUE(QFile::link(www + QStringLiteral("/index.html"), www + QStringLiteral("/alias.htm")));

    const StaticFiles files(www);
    struct Case {
        const char* path;
        const char* mime; // nullptr: not served
    };
    // Paths are written as in a URL, still percent-encoded: %20 has to find "a b.js", while
    // encoded dots, slashes and backslashes must not lead out of the root.
    const Case cases[] = {
        {"/index.html", "text/html"},
        {"/css/site.css", "text/css"},
        {"/img/Logo.PNG", "image/x-png"},
        {"/a%20b.js", "text/javascript"},
        {"/css//site.css", "text/css"},
        {"/alias.htm", "text/html"},
        {"/", nullptr},
        {"/css", nullptr},
        {"/notes.txt", nullptr},
        {"/missing.html", nullptr},
        {"/../outside.html", nullptr},
        {"/css/../../outside.html", nullptr},
        {"/%2e%2e/outside.html", nullptr},
        {"/..%2Foutside.html", nullptr},
        {"/css%2F..%2F..%2Foutside.html", nullptr},
        {"/..%5Coutside.html", nullptr},
        {"/../wwwx/sibling.html", nullptr},
        {"/templates/ServerFunctionInvoker.html", nullptr},
        {"/TEMPLATES/ServerFunctionInvoker.html", nullptr},
        {"/Templates/other.html", nullptr},
        {"/link.html", nullptr},
        {"/inner.html", nullptr},
        {"/index.html%00.png", nullptr},
    };
    for (const Case& c : cases) {
        const auto file = files.resolve(QString::fromLatin1(c.path));
        if (!c.mime) {
            EXPECT_FALSE(file.has_value()) << c.path;
            continue;
        }
        ASSERT_TRUE(file.has_value()) << c.path;
        EXPECT_EQ(file->mimeType, QByteArray(c.mime)) << c.path;
        // Without the slash at the end, a file in the neighbouring folder wwwx would pass this
        // prefix check too.
        EXPECT_TRUE(file->path.startsWith(QFileInfo(www).canonicalFilePath() + QLatin1Char('/'))) << c.path;
    }
}

TEST(StaticFiles, MissingRootServesNothing)
{
    QTemporaryDir program;
    EXPECT_FALSE(
        StaticFiles(program.filePath(QStringLiteral("www"))).resolve(QStringLiteral("/index.html")).has_value());
}
