// The warehouse transfer without its window: the rows a save writes, an
// edit stored again under a new key with the same lines, view mode, the
// warehouses' keys, and what "Yazdır" prints.

#include "PickerFixture.h"
#include "ScriptedSayimUi.h"
#include "client/core/RowsText.h"

#include "client/core/db/Query.h"
#include "client/core/db/TvlDM.h"
#include "client/documents/DepoHareketLogic.h"

#include <gtest/gtest.h>

using namespace vl::client;
using vl::test::PickerHome;
using vl::test::ScriptedSayimUi;

namespace {

class DepoHareketTest : public ::testing::Test {
protected:
    // The user is set before a test opens a transfer. The 7 expected in the stored header and
    // lines is this staff number.
    DepoHareketTest()
    {
        home.setUser([](TActiveUser& u) {
            u.FPersonel = 7;
            u.FDepo = 2;
        });
    }

    // Mode and key must be set before FormShow(), which prepares the form from them; an edit or a
    // view has its lines loaded when this returns.
    std::unique_ptr<DepoHareketLogic> open(TEditType mode = TEditType::edtAdd, int kartNo = 0)
    {
        auto logic = std::make_unique<DepoHareketLogic>(home.dm(), ui);
        logic->FEditType = mode;
        logic->KartNo = kartNo;
        logic->FormShow();
        return logic;
    }

    // A transfer of 2 KOLI and 1.5 PAKET from D1 to ARAC; its key.
    int storeOne()
    {
        auto logic = open();
        logic->AddByUnit(101, 10, 2);
        logic->AddByUnit(200, 20, 1.5);
        logic->cikisDepo = QStringLiteral("D1");
        logic->girisDepo = QStringLiteral("ARAC");
        logic->OnSave();
        // Relies on rising keys: the newest transfer is the one with the highest key.
        return int(home.home().number(QStringLiteral("SELECT MAX(KARTNO) FROM TBLDEPOHAREKETBASLIK")));
    }

    // One text for a transfer's lines, with columns parted by a space and rows by "; ". Sorting by
    // SIRANO keeps the order fixed, and a key without lines gives an empty text.
    std::string lines(int kartNo)
    {
        return vl::test::rowsText(
            home.dm(),
            QStringLiteral("SELECT STOKID, BIRIMID, MIKTARI, SIRANO, DEPOID, PERSONEL, KUR, FIYATI "
                           "FROM TBLDEPOHAREKETHAREKET WHERE FATURAID = :K ORDER BY SIRANO"),
            {{QStringLiteral("K"), kartNo}});
    }

    PickerHome home;
    // Shared by the logic objects a test opens, so what one of them records stays until ui is
    // replaced.
    ScriptedSayimUi ui;
};

} // namespace

TEST_F(DepoHareketTest, ASaveWritesTheHeaderAndLinesOfTheTransfer)
{
    auto logic = open();
    EXPECT_EQ(logic->caption(), QStringLiteral("Depo Hareket"));
    // Ordered by description: "Araç Deposu" before "Merkez Depo"; both boxes on the first.
    EXPECT_EQ(logic->depoKodlari(), (QStringList{QStringLiteral("ARAC"), QStringLiteral("D1")}));
    EXPECT_EQ(logic->cikisDepo, QStringLiteral("ARAC"));
    EXPECT_EQ(logic->girisDepo, QStringLiteral("ARAC"));

    // The transfer is stored through a second form; the one above only shows the defaults of a new
    // entry.
    const int kartNo = storeOne();
    EXPECT_EQ(kartNo, 1);
    EXPECT_EQ(ui.closed, true);
    Query q;
    home.dm().openQ(QStringLiteral("SELECT * FROM TBLDEPOHAREKETBASLIK"), &q);
    ASSERT_EQ(q.recordCount(), 1);
    const std::pair<const char*, const char*> header[] = {
        {"CARIID", "-1"},
        {"DEPOID", "1"},
        {"GIRDEPOID", "2"},
        {"PERSONELID", "7"},
        {"TARIH", "2024-06-15"},
        {"VADE", "2024-06-15"},
        {"KUR", "1"},
        {"ENTEGRE", "0"},
        {"AY", "6"},
        {"YIL", "2024"},
        {"KAYITTARIHI", "2024-06-15 10:00:00"},
        {"BELGENO", ""},
        {"TUTARI", "0"},
    };
    for (const auto& [column, value] : header) {
        SCOPED_TRACE(column);
        EXPECT_EQ(q.asString(QString::fromLatin1(column)), QString::fromLatin1(value));
    }
    // The first line reads as stock 10, unit 101, quantity 2, position 0, warehouse 2, staff 7,
    // rate 1 and price 0. Positions count from 0 in the order the lines were added.
    EXPECT_EQ(lines(1), "10 101 2 0 2 7 1 0; 20 200 1.5 1 2 7 1 0");
}

TEST_F(DepoHareketTest, AnEditIsStoredUnderANewKeyWithTheSameLines)
{
    storeOne();
    // The second transfer holds key 2, so the replacement of transfer 1 lands on 3. Its lines are
    // also the untouched copy that the edited ones are compared with.
    storeOne();
    auto logic = open(TEditType::edtEdit, 1);
    EXPECT_EQ(logic->cikisDepo, QStringLiteral("D1"));
    EXPECT_EQ(logic->girisDepo, QStringLiteral("ARAC"));
    ASSERT_EQ(logic->lines().size(), 2);
    EXPECT_TRUE(logic->entryShown());
    logic->OnSave();
    EXPECT_EQ(home.home().count(QStringLiteral("SELECT COUNT(*) FROM TBLDEPOHAREKETBASLIK WHERE KARTNO = 1")), 0);
    EXPECT_EQ(lines(1), "");
    EXPECT_EQ(lines(3), lines(2));
    EXPECT_EQ(home.home().number(QStringLiteral("SELECT GIRDEPOID FROM TBLDEPOHAREKETBASLIK WHERE KARTNO = 3")), 2);
}

TEST_F(DepoHareketTest, AViewShowsTheTransferLockedAndAnUnknownWarehouseIsNotSelected)
{
    storeOne();
    // No warehouse has key 99, so the entry box has nothing to select, while the exit box still
    // finds D1.
    home.dm().ExecQ(QStringLiteral("UPDATE TBLDEPOHAREKETBASLIK SET GIRDEPOID = 99"), false);
    auto logic = open(TEditType::edtView, 1);
    EXPECT_FALSE(logic->entryShown());
    EXPECT_EQ(logic->lines().size(), 2);
    EXPECT_EQ(logic->cikisDepo, QStringLiteral("D1"));
    EXPECT_TRUE(logic->girisDepo.isEmpty());
}

TEST_F(DepoHareketTest, NothingIsStoredWithoutLinesOrWarehousesAndPrintingTakesTheNewest)
{
    storeOne();
    auto empty = open();
    // With no lines nothing new is stored, so printing falls back on the newest stored transfer,
    // key 1.
    EXPECT_EQ(empty->yazdir(), std::optional<int>(1));
    EXPECT_EQ(home.home().count(QStringLiteral("SELECT COUNT(*) FROM TBLDEPOHAREKETBASLIK")), 1);

    // Without warehouses neither box has a key to store. The line added below shows that lines
    // alone aren't enough for a save.
    home.dm().ExecQ(QStringLiteral("DELETE FROM TBLDEPOLAR"), false);
    auto noDepots = open();
    noDepots->AddByUnit(100, 10, 1);
    noDepots->OnSave();
    EXPECT_EQ(ui.closed, true);
    EXPECT_EQ(home.home().count(QStringLiteral("SELECT COUNT(*) FROM TBLDEPOHAREKETBASLIK")), 1);
}

TEST_F(DepoHareketTest, AFailedSaveKeepsTheEditedTransferAndPrintsNothing)
{
    storeOne();
    // Positions start at 0, so the trigger lets the first line in and stops the second: the save
    // breaks with part of its rows written. It is created after storeOne(), whose own lines would
    // otherwise fail.
    home.dm().ExecQ(
        QStringLiteral("CREATE TRIGGER FAIL_LINE BEFORE INSERT ON TBLDEPOHAREKETHAREKET WHEN NEW.SIRANO = 1 "
                       "BEGIN SELECT RAISE(ABORT, 'disk full'); END"),
        false);
    // storeOne() has already recorded a close. A fresh object makes the check below speak for the
    // failing save alone.
    ui = ScriptedSayimUi();
    auto logic = open(TEditType::edtEdit, 1);
    // Transfer 1 is stored and could be printed, but a failed save must not fall back on it as an
    // empty form does.
    EXPECT_EQ(logic->yazdir(), std::nullopt);
    logic->OnSave();
    EXPECT_FALSE(ui.closed.has_value());
    // The old version is back whole under its old key, without the line the failed save had
    // inserted.
    EXPECT_EQ(lines(1), "10 101 2 0 2 7 1 0; 20 200 1.5 1 2 7 1 0");
    EXPECT_EQ(home.home().count(QStringLiteral("SELECT COUNT(*) FROM TBLDEPOHAREKETBASLIK")), 1);
}
