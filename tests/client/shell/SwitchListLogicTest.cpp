/*
 * Checks the two tables of on/off switches and the logic that shows and saves them. Both tables
 * are written to one settings file, each through its own SwitchListLogic, so a save must leave the
 * other table's keys and the plain settings alone. Switches are addressed by their row in the
 * table, while the file knows them by key.
 */
#include "client/shell/SwitchListLogic.h"
#include "client/core/settings/ClientSettings.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QSet>
#include <QTemporaryDir>

using namespace vl::client;

namespace {

// The keys are C strings, so their contents are compared, not their pointers. A key that is not
// found marks the test as failed and gives false, which lets the remaining checks still run.
bool defaultOf(const QList<SwitchItem>& items, const char* key)
{
    for (const SwitchItem& item : items) {
        if (qstrcmp(item.key, key) == 0)
            return item.defaultOn;
    }
    ADD_FAILURE() << "no switch " << key;
    return false;
}

class Switches : public ::testing::Test {
protected:
    QString path() const { return QDir(dir.path()).filePath(QStringLiteral("VELMORA.DAT")); }
    ClientSettings saved() const
    {
        ClientSettings s(path());
        s.load();
        return s;
    }
    QTemporaryDir dir;
};

TEST_F(Switches, TablesHoldTheKeysOfBothForms)
{
    EXPECT_EQ(buttonSwitches().size(), 66);
    EXPECT_EQ(rightSwitches().size(), 35);
    QSet<QString> keys;
    for (const auto* list : {&buttonSwitches(), &rightSwitches()}) {
        for (const SwitchItem& item : *list)
            keys.insert(QString::fromLatin1(item.key));
    }
    // 66 + 35 = 101, so no key occurs twice, neither within one table nor across both. A shared
    // key would let one form overwrite the other's switch.
    EXPECT_EQ(keys.size(), 101);
    for (const char* odd : {"SAYISIADEBUTTON", "RAPORVETITABANI", "TAHSILATBUTTON", "FATURATAHSILATBUTTON"})
        EXPECT_TRUE(keys.contains(QString::fromLatin1(odd))) << odd;
    EXPECT_EQ(QString::fromUtf8(buttonSwitches().first().group), QStringLiteral("Ana Menü"));
    EXPECT_EQ(QString::fromUtf8(rightSwitches().last().caption), QStringLiteral("Yerel Yazıcıdan Yazdır"));
    EXPECT_TRUE(defaultOf(rightSwitches(), "KILOMETREKONTROL"));
    EXPECT_TRUE(defaultOf(rightSwitches(), "AUTOSEND"));
    EXPECT_FALSE(defaultOf(rightSwitches(), "SEPET"));
    EXPECT_FALSE(defaultOf(rightSwitches(), "LOCALPRINTER"));
}

TEST_F(Switches, AFileWithoutKeysShowsDefaultsAndKapatWritesThemAll)
{
    // PORT alone makes the file exist without a single switch key, so load() succeeds and each
    // switch falls back to its default.
    ClientSettings::modify(path(),
                           [](ClientSettings& s) { s.setValue(QStringLiteral("PORT"), QStringLiteral("1453")); });
    SwitchListLogic buttons(buttonSwitches(), path());
    SwitchListLogic rights(rightSwitches(), path());
    ASSERT_TRUE(buttons.load());
    ASSERT_TRUE(rights.load());
    for (int i = 0; i < buttonSwitches().size(); ++i)
        EXPECT_TRUE(buttons.isOn(i)) << i;
    for (int i = 0; i < rightSwitches().size(); ++i)
        EXPECT_EQ(rights.isOn(i), rightSwitches()[i].defaultOn) << i;
    buttons.save();
    rights.save();

    const ClientSettings s = saved();
    int written = 0;
    for (const auto* list : {&buttonSwitches(), &rightSwitches()}) {
        for (const SwitchItem& item : *list) {
            // "missing" differs from both "1" and "0", so a key that was not written cannot pass
            // as a switch that is off.
            const QString value = s.ReadSetting(QString::fromLatin1(item.key), QStringLiteral("missing"));
            EXPECT_EQ(value, item.defaultOn ? QStringLiteral("1") : QStringLiteral("0")) << item.key;
            ++written;
        }
    }
    EXPECT_EQ(written, 101);
    EXPECT_EQ(s.ReadSetting(QStringLiteral("PORT"), {}), QStringLiteral("1453"));
}

TEST_F(Switches, OnlyOneIsOn)
{
    ClientSettings::modify(path(), [](ClientSettings& s) {
        s.setValue(QStringLiteral("MUSTERIZIYARETIBUTTON"), QStringLiteral("0"));
        // Only "1" turns a switch on; "yes" reads as off. A missing key would give the default,
        // which is on for these buttons, so the two off rows below do come from the file.
        s.setValue(QStringLiteral("SEVKIYATBUTTON"), QStringLiteral("yes"));
        s.setValue(QStringLiteral("FIYATGORBUTTON"), QStringLiteral("1"));
        s.setValue(QStringLiteral("SEPET"), QStringLiteral("1"));
    });
    SwitchListLogic buttons(buttonSwitches(), path());
    buttons.load();
    EXPECT_FALSE(buttons.isOn(0));
    EXPECT_FALSE(buttons.isOn(1));
    EXPECT_TRUE(buttons.isOn(2));

    // A switch turned off is written as "0".
    buttons.setOn(2, false);
    buttons.save();
    EXPECT_EQ(saved().ReadSetting(QStringLiteral("FIYATGORBUTTON"), {}), QStringLiteral("0"));
    // Saving writes the state and not the old text: the "yes" that was read as off is now "0".
    EXPECT_EQ(saved().ReadSetting(QStringLiteral("SEVKIYATBUTTON"), {}), QStringLiteral("0"));
}

TEST_F(Switches, WithoutAFileNoSwitchExistsAndKapatWritesOnes)
{
    SwitchListLogic rights(rightSwitches(), path());
    EXPECT_FALSE(rights.load());
    EXPECT_FALSE(rights.hasSwitches());
    // With no file the defaults are not used: even SEPET and LOCALPRINTER, which are off by
    // default, are written as "1".
    rights.save();
    const ClientSettings s = saved();
    for (const SwitchItem& item : rightSwitches())
        EXPECT_EQ(s.ReadSetting(QString::fromLatin1(item.key), {}), QStringLiteral("1")) << item.key;
}

} // namespace
