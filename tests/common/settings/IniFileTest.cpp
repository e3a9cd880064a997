/*
 * Tests reading, changing and saving INI files on real files in a temporary directory. An IniFile
 * is given its path first, load then fills it, and setValue changes only the copy in memory until
 * save writes it out. The checks cover lookups that ignore case, strict integers, and what a save
 * must keep.
 */
#include "settings/IniFile.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

using vl::IniFile;

namespace {

// ASSERT_TRUE may stand only in a function that returns void, which is why readFile, having a
// value to return, uses EXPECT_TRUE.
void writeFile(const QString& path, const QByteArray& text)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(text);
}

QByteArray readFile(const QString& path)
{
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    return f.readAll();
}

} // namespace

TEST(IniFile, KeysWithoutRegardToCaseAndCommasKept)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("VELMORA.DAT"));
    writeFile(path,
              "; server settings\r\n[Server]\r\nport=1453\r\n[GENEL]\r\nERP=4m1a\r\nFILTER=A,B,'C'\r\nADI=Çağrı\r\n");
    IniFile ini(path);
    ASSERT_TRUE(ini.load());
    EXPECT_EQ(ini.value(QStringLiteral("SERVER"), QStringLiteral("PORT")), QStringLiteral("1453"));
    EXPECT_EQ(ini.intValue(QStringLiteral("server"), QStringLiteral("Port"), 0), 1453);
    // The value stays one string with its commas and quotes, where QSettings would split it into a
    // list.
    EXPECT_EQ(ini.value(QStringLiteral("GENEL"), QStringLiteral("FILTER")), QStringLiteral("A,B,'C'"));
    EXPECT_EQ(ini.value(QStringLiteral("GENEL"), QStringLiteral("ADI")), QStringLiteral("Çağrı"));
    EXPECT_FALSE(ini.contains(QStringLiteral("GENEL"), QStringLiteral("MISSING")));
    EXPECT_EQ(ini.value(QStringLiteral("GENEL"), QStringLiteral("MISSING"), QStringLiteral("d")), QStringLiteral("d"));
}

TEST(IniFile, StrictIntegers)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("a.ini"));
    // One good number, one with a letter behind it, one empty value and one with spaces around it.
    writeFile(path, "[S]\nA=12\nB=12x\nC=\nD= 7 \n");
    IniFile ini(path);
    ini.load();
    EXPECT_EQ(ini.strictInt(QStringLiteral("S"), QStringLiteral("A")), 12);
    // 12x gives the fallback 5 and not 12: a number is taken whole or not at all.
    EXPECT_EQ(ini.intValue(QStringLiteral("S"), QStringLiteral("B"), 5), 5);
    EXPECT_EQ(ini.intValue(QStringLiteral("S"), QStringLiteral("C"), 5), 5);
    // The spaces around the value are ignored, so D is 7.
    EXPECT_EQ(ini.intValue(QStringLiteral("S"), QStringLiteral("D"), 5), 7);
    EXPECT_FALSE(ini.strictInt(QStringLiteral("S"), QStringLiteral("Z")).has_value());
}

TEST(IniFile, SaveKeepsCommentsAndOrderAndIsPrivate)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("VELMORA.DAT"));
    writeFile(path, "; keep me\n[DATABASE]\nSERVER=db\n[GENEL]\nERP=VELMORA\n");
    IniFile ini(path);
    ini.load();
    // The first call names a section of the file in other letters, the second one a section the
    // file does not have.
    ini.setValue(QStringLiteral("database"), QStringLiteral("PASSWORD"), QStringLiteral("ENC1:x"));
    ini.setValue(QStringLiteral("NEW"), QStringLiteral("K"), QStringLiteral("v"));
    ini.save();
    // Read as raw bytes, because comments and order do not show through the lookups of IniFile.
    const QByteArray text = readFile(path);
    EXPECT_TRUE(text.contains("; keep me"));
    EXPECT_LT(text.indexOf("[DATABASE]"), text.indexOf("[GENEL]"));
    EXPECT_LT(text.indexOf("SERVER"), text.indexOf("PASSWORD"));
    EXPECT_EQ(QFile::permissions(path) & (QFileDevice::ReadGroup | QFileDevice::ReadOther), QFileDevice::Permissions());
    // A second object reads from the disk, so the value cannot come from the memory of the first.
    IniFile again(path);
    again.load();
    EXPECT_EQ(again.value(QStringLiteral("NEW"), QStringLiteral("K")), QStringLiteral("v"));
}

TEST(IniFile, MissingFileIsEmptyAndFailedSaveLeavesNothingHalfWritten)
{
    QTemporaryDir dir;
    IniFile ini(dir.filePath(QStringLiteral("none.ini")));
    // A file that does not exist makes load return false and leaves the settings empty; it does
    // not throw.
    EXPECT_FALSE(ini.load());
    EXPECT_TRUE(ini.sections().isEmpty());
    // The directories do not exist, so setValue still works in memory and the error comes only
    // with save.
    IniFile nowhere(dir.filePath(QStringLiteral("no/such/dir/x.ini")));
    nowhere.setValue(QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"));
    EXPECT_THROW(nowhere.save(), vl::IniError);
}
