/*
 * Checks the settings form's logic against a real VELMORA.DAT in a temporary folder. The tests put
 * a file there through ClientSettings, or leave it out, then let SettingsFormLogic load, change
 * and save it. What was written is read back by a fresh ClientSettings object, so the checks look
 * at the disk and not at values the logic still holds in memory. The order of the field table
 * matters too, because loading follows it.
 */
#include "client/shell/SettingsFormLogic.h"
#include "client/core/settings/ClientSettings.h"
#include "client/core/texts/ConvertError.h"
#include "secrets/PasswordHash.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

using namespace vl::client;

namespace {

class SettingsForm : public ::testing::Test {
protected:
    // Only names the file. Nothing exists there until write(), modify() or a save, which is how a
    // test gets the case of a missing file.
    QString path() const { return QDir(dir.path()).filePath(QStringLiteral("VELMORA.DAT")); }
    ClientSettings saved() const
    {
        ClientSettings s(path());
        s.load();
        return s;
    }
    // Goes past the form's logic, so a test can also plant values the form would not produce, such
    // as a text in a number field or a key outside its table.
    void write(const QList<QPair<QString, QString>>& values) const
    {
        ClientSettings::modify(path(), [&](ClientSettings& s) {
            for (const auto& v : values)
                s.setValue(v.first, v.second);
        });
    }

    QTemporaryDir dir;
};

TEST_F(SettingsForm, TableHoldsEveryKeyInOrder)
{
    QStringList keys;
    for (const auto& f : SettingsFormLogic::fields())
        keys.append(f.key);
    EXPECT_EQ(keys,
              (QStringList{"ADMINUSER", "ADMINPASS", "SERVERIP", "SERVERICIP", "PRINTSERVERIP", "PORT", "STOKGRUP",
                           "CARISIRALAMA", "STOKSIRALAMA", "CARIBASLIK", "STYLE", "STOKSORGU", "BARKODKLAVYE",
                           "NUMERICKLAVYE", "FIYATKLAVYE", "YAZICIBEKLEME", "YAZICIKOLONSAYISI", "FIYATGRUBU",
                           "FATURAKOPYASAYISI"}));
    EXPECT_EQ(SettingsFormLogic::field(QStringLiteral("CARISIRALAMA")).items.size(), 12);
    EXPECT_EQ(SettingsFormLogic::field(QStringLiteral("CARISIRALAMA")).items.last(), QStringLiteral("ROOT SIRASI"));
    EXPECT_EQ(SettingsFormLogic::field(QStringLiteral("STYLE")).items.at(4), QStringLiteral(" Sterling"));
    // An unknown key throws instead of giving back an empty field, so a mistyped key shows at
    // once.
    EXPECT_THROW(SettingsFormLogic::field(QStringLiteral("NOPE")), std::out_of_range);
}

TEST_F(SettingsForm, WithoutAFileKapatCreatesOneWithEveryKey)
{
    SettingsFormLogic logic(path());
    // The result tells whether a file was there. The defaults are filled in either way.
    EXPECT_FALSE(logic.load());
    EXPECT_EQ(logic.text(QStringLiteral("ADMINUSER")), QStringLiteral("ADMIN"));
    EXPECT_EQ(logic.text(QStringLiteral("PORT")), QStringLiteral("1453"));
    EXPECT_EQ(logic.value(QStringLiteral("STOKSIRALAMA")), 1);
    EXPECT_EQ(logic.value(QStringLiteral("CARISIRALAMA")), 1);
    EXPECT_EQ(logic.value(QStringLiteral("FATURAKOPYASAYISI")), 1);
    // -1 stands for no style chosen. It is saved as the text "-1" like any other number, so the
    // key is in the file afterwards.
    EXPECT_EQ(logic.value(QStringLiteral("STYLE")), -1);
    logic.setAdminPassword(QStringLiteral("Yeni1"));
    logic.save();

    const ClientSettings s = saved();
    for (const auto& f : SettingsFormLogic::fields())
        EXPECT_TRUE(s.contains(f.key)) << f.key.toStdString();
    EXPECT_EQ(s.ReadSetting(QStringLiteral("STYLE"), {}), QStringLiteral("-1"));
    EXPECT_EQ(s.ReadSetting(QStringLiteral("CARISIRALAMA"), {}), QStringLiteral("1"));
    EXPECT_EQ(s.ReadSetting(QStringLiteral("PORT"), {}), QStringLiteral("1453"));
    // Typed as "Yeni1" and checked as "yeni1": upper and lower case count as the same.
    EXPECT_TRUE(s.verifyAdminPassword(QStringLiteral("yeni1")));
}

TEST_F(SettingsForm, ReadsWhatIsThereAndDefaultsTheRest)
{
    write({{QStringLiteral("SERVERIP"), QStringLiteral("10.0.0.5")},
           {QStringLiteral("CARISIRALAMA"), QStringLiteral("9")},
           {QStringLiteral("STYLE"), QStringLiteral("3")},
           {QStringLiteral("LOGO"), QStringLiteral("^GF")}});
    SettingsFormLogic logic(path());
    EXPECT_TRUE(logic.load());
    EXPECT_EQ(logic.text(QStringLiteral("SERVERIP")), QStringLiteral("10.0.0.5"));
    EXPECT_EQ(logic.text(QStringLiteral("SERVERICIP")), QString());
    EXPECT_EQ(logic.value(QStringLiteral("CARISIRALAMA")), 9);
    EXPECT_EQ(logic.value(QStringLiteral("STOKSIRALAMA")), 1);
    EXPECT_EQ(logic.value(QStringLiteral("STYLE")), 3);

    // 2.9 copies are 2; numbers stay within their range.
    logic.setNumber(QStringLiteral("FATURAKOPYASAYISI"), 2.9);
    // Both ends are clamped, not refused: -4 is stored as 0 and 25000 as 10000.
    logic.setNumber(QStringLiteral("YAZICIBEKLEME"), -4);
    logic.setNumber(QStringLiteral("YAZICIKOLONSAYISI"), 25000);
    logic.setValue(QStringLiteral("STYLE"), 0);
    logic.save();
    const ClientSettings s = saved();
    EXPECT_EQ(s.ReadSetting(QStringLiteral("FATURAKOPYASAYISI"), {}), QStringLiteral("2"));
    EXPECT_EQ(s.ReadSetting(QStringLiteral("YAZICIBEKLEME"), {}), QStringLiteral("0"));
    EXPECT_EQ(s.ReadSetting(QStringLiteral("YAZICIKOLONSAYISI"), {}), QStringLiteral("10000"));
    EXPECT_EQ(s.ReadSetting(QStringLiteral("STYLE"), {}), QStringLiteral("0"));
    // LOGO is not in the field table. The save must change the file's own keys in place and leave
    // others as they were.
    EXPECT_EQ(s.ReadSetting(QStringLiteral("LOGO"), {}), QStringLiteral("^GF"));
}

TEST_F(SettingsForm, AdministratorPasswordChangesOnlyWhenTyped)
{
    ClientSettings::modify(path(), [](ClientSettings& s) { s.setAdminPassword(QStringLiteral("Eski")); });
    const QString before = saved().ReadSetting(QStringLiteral("ADMINPASS"), {});
    SettingsFormLogic logic(path());
    logic.load();
    // The password field is loaded empty although a password is stored. Empty therefore means
    // "unchanged" on saving, and the stored text has to stay the same to the letter.
    EXPECT_EQ(logic.text(QStringLiteral("ADMINPASS")), QString());
    logic.save();
    EXPECT_EQ(saved().ReadSetting(QStringLiteral("ADMINPASS"), {}), before);

    logic.setText(QStringLiteral("ADMINPASS"), QStringLiteral("Yeni"));
    logic.save();
    const QString after = saved().ReadSetting(QStringLiteral("ADMINPASS"), {});
    EXPECT_TRUE(vl::looksLikePasswordHash(after));
    EXPECT_TRUE(saved().verifyAdminPassword(QStringLiteral("YENI")));
    EXPECT_FALSE(saved().verifyAdminPassword(QStringLiteral("Eski")));
}

TEST_F(SettingsForm, ANumberThatIsNotOneStopsTheReading)
{
    write({{QStringLiteral("STOKSIRALAMA"), QStringLiteral("4")},
           {QStringLiteral("CARIBASLIK"), QStringLiteral("x")},
           {QStringLiteral("FIYATGRUBU"), QStringLiteral("2")}});
    SettingsFormLogic logic(path());
    // Fields are read in table order. STOKSIRALAMA comes before CARIBASLIK and already holds 4
    // when "x" throws; FIYATGRUBU comes after it and stays 0, though the file says 2.
    EXPECT_THROW(logic.load(), ConvertError);
    EXPECT_EQ(logic.value(QStringLiteral("STOKSIRALAMA")), 4);
    EXPECT_EQ(logic.value(QStringLiteral("FIYATGRUBU")), 0);
}

} // namespace
