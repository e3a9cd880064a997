/*
 * Checks a script's shape first, then either writes it to its golden file or compares it with the
 * file as text.
 */
#include "GoldenFiles.h"

#include "TsqlScriptCheck.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

namespace vl::test {

void expectGolden(const QString& dir, const QString& name, const QString& script)
{
    const QStringList problems = tsqlScriptProblems(script);
    EXPECT_TRUE(problems.isEmpty()) << name.toStdString() << ": " << problems.join(QStringLiteral("; ")).toStdString();
    const QString path = QDir(dir).filePath(name + QStringLiteral(".sql"));
    const QString actual = QString(script).replace(QStringLiteral("\r\n"), QStringLiteral("\n")) + QLatin1Char('\n');
    QFile f(path);
    // Only the variable's presence counts, so even a value of 0 rewrites the files.
    if (qEnvironmentVariableIsSet("VL_UPDATE_GOLDEN")) {
        ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << path.toStdString();
        f.write(actual.toUtf8());
        return;
    }
    // A fatal assertion leaves this function only; the calling test runs on.
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << path.toStdString() << " is missing";
    EXPECT_EQ(actual, QString::fromUtf8(f.readAll())) << name.toStdString();
}

} // namespace vl::test
