/*
 * Checks the user windows' logic on a test database: adding, editing, listing and deleting
 * salespeople, and picking their warehouse and cash box. UserPropLogic writes rows to TBLPERSONEL,
 * UserListLogic reads them back as list entries, and LoginLogic proves that a saved user can sign
 * in. A user has two numbers that must not be mixed up: ID, by which the list and the form find
 * the row, and KARTNO, the key handed out on saving.
 */
#include "client/core/ClientTestSupport.h"
#include "client/core/settings/ClientSettings.h"
#include "client/shell/ListPickerLogic.h"
#include "client/shell/LoginLogic.h"
#include "client/shell/UserListLogic.h"
#include "client/shell/UserPropLogic.h"
#include "secrets/PasswordHash.h"

#include <gtest/gtest.h>

using namespace vl::client;
using vl::test::ClientHome;

namespace {

class Users : public ::testing::Test {
protected:
    // Two warehouses and two cash boxes for the tests to choose from. They go in with their names
    // out of alphabetical order, so that the sorting of the pickers shows.
    void SetUp() override
    {
        home.insert(QStringLiteral("TBLDEPOLAR"),
                    {{QStringLiteral("KARTNO"), 1},
                     {QStringLiteral("KOD"), QStringLiteral("MRK")},
                     {QStringLiteral("ACIKLAMA"), QStringLiteral("Merkez")}});
        home.insert(QStringLiteral("TBLDEPOLAR"),
                    {{QStringLiteral("KARTNO"), 4},
                     {QStringLiteral("KOD"), QStringLiteral("ARC")},
                     {QStringLiteral("ACIKLAMA"), QStringLiteral("Araç 34")}});
        home.insert(QStringLiteral("TBLKASALAR"),
                    {{QStringLiteral("KARTNO"), 2},
                     {QStringLiteral("KASAADI"), QStringLiteral("Nakit")},
                     {QStringLiteral("ACIKLAMA"), QStringLiteral("Ana Kasa")}});
        home.insert(QStringLiteral("TBLKASALAR"),
                    {{QStringLiteral("KARTNO"), 3},
                     {QStringLiteral("KASAADI"), QStringLiteral("Banka")},
                     {QStringLiteral("ACIKLAMA"), QStringLiteral("POS")}});
    }

    // The row number that UserPropLogic::load() and UserListLogic::deleteUser() take. Gives 0 when
    // no user has that name.
    int idOf(const QString& kullanici)
    {
        return int(home.dm()
                       .GetDBValue(QStringLiteral("SELECT ID FROM TBLPERSONEL WHERE KULLANICIADI = :K"), 0,
                                   {{QStringLiteral("K"), kullanici}})
                       .toLongLong());
    }
    // The user's KARTNO, which is negative for users added on the device and so differs from the
    // ID.
    int keyOf(const QString& kullanici)
    {
        return int(home.dm()
                       .GetDBValue(QStringLiteral("SELECT KARTNO FROM TBLPERSONEL WHERE KULLANICIADI = :K"), 0,
                                   {{QStringLiteral("K"), kullanici}})
                       .toLongLong());
    }
    // A UserPropLogic that has loaded nothing saves a new user. The result is empty on success and
    // otherwise the message to show, so callers compare it with an empty QString.
    QString addUser(const QString& kullanici, const QString& password)
    {
        UserPropLogic user(home.dm());
        return user.save(QStringLiteral("Ad"), QStringLiteral("Soyad"), kullanici, password);
    }

    ClientHome home;
};

TEST_F(Users, EmptyTableGivesAnEmptyList)
{
    EXPECT_TRUE(UserListLogic(home.dm()).load().isEmpty());
}

TEST_F(Users, NewUserWithoutChoicesTakesWarehouseOneAndNoCashBox)
{
    ASSERT_EQ(addUser(QStringLiteral("ayse"), QStringLiteral("Pw1")), QString());
    // Neither setDepo() nor setKasa() was called: the warehouse falls back to 1 and the cash box
    // to 0, which means none.
    EXPECT_EQ(home.count(QStringLiteral("SELECT DEPO FROM TBLPERSONEL")), 1);
    EXPECT_EQ(home.count(QStringLiteral("SELECT DEPOKARTNO FROM TBLPERSONEL")), 1);
    EXPECT_EQ(home.count(QStringLiteral("SELECT KASAKARTNO FROM TBLPERSONEL")), 0);
    EXPECT_EQ(home.count(QStringLiteral("SELECT COUNT(*) FROM TBLPERSONEL WHERE KAYITTARIHI IS NOT NULL")), 1);

    const QList<ListItem> list = UserListLogic(home.dm()).load();
    ASSERT_EQ(list.size(), 1);
    EXPECT_EQ(list[0].title, QStringLiteral("Ad Soyad"));
    // Warehouse 1 is shown by its code MRK. Cash box 0 has no row, so nothing follows "Kasa: ".
    EXPECT_EQ(list[0].detail, QStringLiteral("Depo: MRK, Kasa: "));
    EXPECT_EQ(list[0].key, idOf(QStringLiteral("ayse")));

    // A new user needs a password.
    EXPECT_EQ(addUser(QStringLiteral("bos"), QString()), QString::fromUtf8(UserPropLogic::kPasswordRequired));
    // The refused user left no row behind; the one counted is ayse.
    EXPECT_EQ(home.count(QStringLiteral("SELECT COUNT(*) FROM TBLPERSONEL")), 1);
}

TEST_F(Users, DeviceUsersGetDistinctKeysApartFromServerKeys)
{
    home.insert(QStringLiteral("TBLPERSONEL"),
                {{QStringLiteral("KARTNO"), 1}, {QStringLiteral("KULLANICIADI"), QStringLiteral("srv1")}});
    home.insert(QStringLiteral("TBLPERSONEL"),
                {{QStringLiteral("KARTNO"), 5}, {QStringLiteral("KULLANICIADI"), QStringLiteral("srv5")}});
    // New keys count down from -1 and leave the server's 1 and 5 out of account. With two server
    // rows and three device users, five different keys must result.
    for (const char* name : {"a", "b", "c"})
        ASSERT_EQ(addUser(QString::fromLatin1(name), QStringLiteral("pw")), QString());
    EXPECT_EQ(keyOf(QStringLiteral("a")), -1);
    EXPECT_EQ(keyOf(QStringLiteral("b")), -2);
    EXPECT_EQ(keyOf(QStringLiteral("c")), -3);
    EXPECT_EQ(home.count(QStringLiteral("SELECT COUNT(DISTINCT KARTNO) FROM TBLPERSONEL")), 5);
}

TEST_F(Users, PasswordIsStoredHashedAndTheUserCanSignIn)
{
    ASSERT_EQ(addUser(QStringLiteral("ayse"), QStringLiteral("Gizli9")), QString());
    // The query needs no WHERE, as there is a single user in the table.
    const QString stored = home.dm().GetDBValue(QStringLiteral("SELECT PASSWORD FROM TBLPERSONEL"), {}).toString();
    EXPECT_TRUE(vl::looksLikePasswordHash(stored));

    LoginLogic login(home.dm());
    // Both name and password are typed in another case than they were saved in, and the sign-in
    // must still succeed.
    const auto r = login.signIn(QStringLiteral("AYSE"), QStringLiteral("gizli9"), {}, false, false);
    EXPECT_EQ(r.kind, LoginLogic::Result::Kind::Salesperson);
    // The signed-in user is known by KARTNO, here -1 as the first user made on the device.
    EXPECT_EQ(home.dm().activeUser().FPersonel, -1);
}

TEST_F(Users, EditingLoadsTheUserAndKeepsThePasswordUnlessTyped)
{
    ASSERT_EQ(addUser(QStringLiteral("ayse"), QStringLiteral("Ilk1")), QString());
    const int id = idOf(QStringLiteral("ayse"));
    // Kept to show later that a save with an empty password leaves the stored text alone.
    const QString firstHash = home.dm().GetDBValue(QStringLiteral("SELECT PASSWORD FROM TBLPERSONEL"), {}).toString();

    UserPropLogic edit(home.dm());
    ASSERT_TRUE(edit.load(id));
    EXPECT_EQ(edit.kullaniciAdi, QStringLiteral("ayse"));
    EXPECT_EQ(edit.depoText, QStringLiteral("MRK (Merkez)"));
    EXPECT_EQ(edit.kasaText, QString());
    EXPECT_EQ(edit.FDepoKartNo, 1);
    EXPECT_EQ(edit.FKasaKartNo, 0);

    // The choice is given by KARTNO, not by row. The text for the form is put together at once as
    // code and description, so 4 becomes "ARC (Araç 34)".
    edit.setDepo(4);
    edit.setKasa(3);
    EXPECT_EQ(edit.depoText, QStringLiteral("ARC (Araç 34)"));
    EXPECT_EQ(edit.kasaText, QStringLiteral("Banka (POS)"));
    // For a user that was loaded an empty password is accepted and means "unchanged". For a new
    // user the same input is refused.
    ASSERT_EQ(edit.save(QStringLiteral("Ayşe"), QStringLiteral("Kaya"), QStringLiteral("ayse"), QString()), QString());
    EXPECT_EQ(home.dm().GetDBValue(QStringLiteral("SELECT PASSWORD FROM TBLPERSONEL"), {}).toString(), firstHash);
    EXPECT_EQ(home.count(QStringLiteral("SELECT DEPOKARTNO FROM TBLPERSONEL")), 4);
    EXPECT_EQ(home.count(QStringLiteral("SELECT KASAKARTNO FROM TBLPERSONEL")), 3);
    EXPECT_EQ(UserListLogic(home.dm()).load().first().detail, QStringLiteral("Depo: ARC, Kasa: Banka"));

    // The same object saves a second time and must update its row again. The KARTNO stays -1,
    // since editing hands out no new key.
    ASSERT_EQ(
        edit.save(QStringLiteral("Ayşe"), QStringLiteral("Kaya"), QStringLiteral("ayse"), QStringLiteral("Yeni2")),
        QString());
    const QString newHash = home.dm().GetDBValue(QStringLiteral("SELECT PASSWORD FROM TBLPERSONEL"), {}).toString();
    EXPECT_TRUE(vl::verifyLoginPassword(newHash, QStringLiteral("yeni2")));
    EXPECT_EQ(keyOf(QStringLiteral("ayse")), -1);
    EXPECT_FALSE(UserPropLogic(home.dm()).load(id + 100));
}

TEST_F(Users, DeletedUsersLeaveTheList)
{
    ASSERT_EQ(addUser(QStringLiteral("a"), QStringLiteral("pw")), QString());
    ASSERT_EQ(addUser(QStringLiteral("b"), QStringLiteral("pw")), QString());
    // Marks b as deleted directly in the table. The list must pass over the marked row, which
    // still counts in the table.
    home.dm().ExecQ(QStringLiteral("UPDATE TBLPERSONEL SET DELETED = 1 WHERE KULLANICIADI = 'b'"), false);
    UserListLogic list(home.dm());
    ASSERT_EQ(list.load().size(), 1);
    const ListItem item = list.load().first();
    EXPECT_EQ(UserListLogic::deleteQuestion(item),
              QStringLiteral("Ad Soyad\r\nKullanıcısı Silinecek\r\nEmin misiniz?"));
    list.deleteUser(item.key);
    EXPECT_TRUE(list.load().isEmpty());
    // Two rows were added and one is left: deleting through the list takes the row out, while
    // marking it as above keeps it.
    EXPECT_EQ(home.count(QStringLiteral("SELECT COUNT(*) FROM TBLPERSONEL")), 1);
}

TEST_F(Users, PickersListSortedSearchAndChoose)
{
    ListPickerLogic depolar = ListPickerLogic::depolar(home.dm());
    ASSERT_EQ(depolar.items().size(), 2);
    // Sorted by name: "Araç 34" with key 4 comes before "Merkez" with key 1, although it was
    // inserted later.
    EXPECT_EQ(depolar.items()[0].title, QStringLiteral("Araç 34"));
    EXPECT_EQ(depolar.items()[0].detail, QStringLiteral("ARC"));
    EXPECT_EQ(depolar.items()[1].key, 1);
    // The search looks at the code as well as the name, ignores case and accepts a part of the
    // word. A text of blanks filters nothing out.
    EXPECT_TRUE(depolar.matches(1, QStringLiteral("mrk")));
    EXPECT_TRUE(depolar.matches(1, QStringLiteral("merk")));
    EXPECT_FALSE(depolar.matches(0, QStringLiteral("merk")));
    EXPECT_TRUE(depolar.matches(0, QStringLiteral("  ")));

    EXPECT_EQ(depolar.chosenKey(), -1);
    // -1 is what a list without a selected row reports. It must leave the choice empty instead of
    // reaching outside the list.
    depolar.choose(-1);
    EXPECT_EQ(depolar.chosenKey(), -1);
    // choose() takes the row and chosenKey() gives the KARTNO: row 0 is "Araç 34", so the key is
    // 4.
    depolar.choose(0);
    EXPECT_EQ(depolar.chosenKey(), 4);

    const ListPickerLogic kasalar = ListPickerLogic::kasalar(home.dm());
    ASSERT_EQ(kasalar.items().size(), 2);
    EXPECT_EQ(kasalar.items()[0].title, QStringLiteral("Banka"));
    EXPECT_EQ(kasalar.items()[0].detail, QStringLiteral("POS"));
    EXPECT_EQ(kasalar.items()[1].key, 2);
}

} // namespace
