/*
 * Puts fuzz inputs on disk under one temporary folder that the whole process shares.
 */
#include "FuzzFolder.h"

#include "FuzzFailure.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace vl::fuzz {

QString fuzzFolder(const QString& sub)
{
    // Made on the first call and reused by later ones; static destruction at normal exit removes
    // it.
    static const QTemporaryDir dir;
    expect(dir.isValid(), "no temporary folder for the settings files");
    if (sub.isEmpty())
        return dir.path() + QLatin1Char('/');
    const QString path = dir.path() + QLatin1Char('/') + sub + QLatin1Char('/');
    expect(QDir().mkpath(path), "cannot make a fuzz subfolder");
    return path;
}

QString writeFuzzFile(const QString& sub, const QString& name, const QByteArray& bytes)
{
    const QString path = fuzzFolder(sub) + name;
    QFile file(path);
    expect(file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size(),
           "cannot write the fuzz input file");
    // Leaving scope closes the file, which flushes it before the caller opens the path.
    return path;
}

} // namespace vl::fuzz
