// Every input of every fuzz corpus through its entry point, so the streams
// that once broke a reader stay checked by the normal build.

#include "FuzzTargets.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <exception>

namespace vl::fuzz {
namespace {

QDir corpusRoot()
{
    return QDir(QStringLiteral(VL_FUZZ_CORPUS));
}

class FuzzCorpusReplay : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        if (QCoreApplication::instance())
            return;
        static int argc = 1;
        static char name[] = "vl-fuzz-replay";
        static char* argv[] = {name, nullptr};
        // Never destroyed: the readers may use Qt services until the very end.
        new QCoreApplication(argc, argv);
    }
};

TEST_F(FuzzCorpusReplay, EveryCorpusFolderNamesATarget)
{
    for (const QString& folder : corpusRoot().entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        SCOPED_TRACE(folder.toStdString());
        EXPECT_NE(findFuzzTarget(folder.toUtf8().constData()), nullptr);
    }
}

TEST_F(FuzzCorpusReplay, EveryInputPassesItsTarget)
{
    for (const FuzzTarget& target : fuzzTargets()) {
        SCOPED_TRACE(target.name);
        const QDir corpus(corpusRoot().filePath(QLatin1String(target.name)));
        const QStringList inputs = corpus.entryList(QDir::Files, QDir::Name);
        EXPECT_FALSE(inputs.isEmpty()) << "no seed inputs in " << corpus.path().toStdString();
        for (const QString& name : inputs) {
            SCOPED_TRACE(name.toStdString());
            QFile file(corpus.filePath(name));
            ASSERT_TRUE(file.open(QIODevice::ReadOnly));
            const QByteArray input = file.readAll();
            try {
                target.run(input);
            } catch (const std::exception& e) {
                ADD_FAILURE() << "the input broke the reader: " << e.what();
            }
        }
    }
}

} // namespace
} // namespace vl::fuzz
