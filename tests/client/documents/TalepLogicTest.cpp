// The stock request without its window: the vehicle's capacity (warning
// while entering, refusal at save, the salesperson who may request more,
// the warehouse's stock counted as positive balances per stock card), the
// rows a save writes, an edit stored again under a new ID, view mode, and
// the proposal's quantities joining the request.

#include "PickerFixture.h"
#include "ScriptedSayimUi.h"
#include "client/core/RowsText.h"

#include "client/core/db/TvlDM.h"
#include "client/documents/TalepLogic.h"

#include <gtest/gtest.h>

using namespace vl::client;
using vl::test::PickerHome;
using vl::test::ScriptedSayimUi;

namespace {

// Runs TalepLogic with a scripted user interface that records its messages and whether the form
// closed. The fixture fills a vehicle warehouse, open() starts a form in the wanted mode, lines
// are added, and OnSave() either stores them and closes or leaves the form open. Results are read
// from the database with stored() or a count, not from the form. The two texts here tell the
// warning given during entry from the refusal given at save.
const QString kWarning = QStringLiteral("Bilgi|Dikkat\r\r\nAraç Kapasitesi Aşıldı\rTalepleriniz Kontrol Edin");
const QString kRefusal =
    QStringLiteral("Bilgi|Dikkat\r\r\nAraç Kapasitesi Aşıldı\rTalep Saklanamaz\rTalepleriniz Kontrol Edin");

class TalepTest : public ::testing::Test {
protected:
    TalepTest()
    {
        home.home().insert(QStringLiteral("TBLPERSONEL"),
                           {{QStringLiteral("KARTNO"), 7},
                            {QStringLiteral("AD"), QStringLiteral("Ali")},
                            {QStringLiteral("SOYAD"), QStringLiteral("Veli")}});
        // Warehouse 3, the vehicle: 100 of Çay loaded and 90 moved out (10 left),
        // 5 Su sold without any loaded (a balance of -5, not on the vehicle).
        home.home().insert(
            QStringLiteral("TBLDEPOENVANTER"),
            {{QStringLiteral("DEPOID"), 3}, {QStringLiteral("STOKID"), 20}, {QStringLiteral("ENVANTER"), 100}});
        home.home().insert(
            QStringLiteral("TBLDEPOHAREKETBASLIK"),
            {{QStringLiteral("KARTNO"), 50}, {QStringLiteral("DEPOID"), 3}, {QStringLiteral("GIRDEPOID"), 1}});
        home.home().insert(QStringLiteral("TBLDEPOHAREKETHAREKET"),
                           {{QStringLiteral("FATURAID"), 50},
                            {QStringLiteral("STOKID"), 20},
                            {QStringLiteral("BIRIMID"), 200},
                            {QStringLiteral("MIKTARI"), 90}});
        home.home().insert(QStringLiteral("TBLSATFATBASLIK"),
                           {{QStringLiteral("KARTNO"), 60}, {QStringLiteral("DEPOID"), 3}});
        home.home().insert(QStringLiteral("TBLSATFATHAREKET"),
                           {{QStringLiteral("FATURAID"), 60},
                            {QStringLiteral("STOKID"), 10},
                            {QStringLiteral("BIRIMID"), 100},
                            {QStringLiteral("MIKTARI"), 5}});
        // Capacity 0 turns the check off, so tests that are not about capacity can store any
        // quantity.
        setUser(0, false, 3);
    }

    // Capacity, the right to request more and the warehouse change together; the salesperson is
    // fixed at 7, the card inserted above, which the form's name and the stored rows rely on.
    void setUser(double capacity, bool fazlaTalep, int depo)
    {
        home.setUser([=](TActiveUser& u) {
            u.FPersonel = 7;
            u.FDepo = depo;
            u.FAracKapasite = capacity;
            u.FFazlaTalep = fazlaTalep;
        });
    }

    std::unique_ptr<TalepLogic> open(TEditType mode = TEditType::edtAdd, int kartNo = 0)
    {
        auto logic = std::make_unique<TalepLogic>(home.dm(), ui);
        // The mode and the key must be set before FormShow(), which loads the request according to
        // them.
        logic->FEditType = mode;
        logic->KartNo = kartNo;
        logic->FormShow();
        return logic;
    }

    // Gives one entry per detail line, in the order the lines were written, with the header's
    // columns first. The join leaves out a header that has no lines.
    std::string stored()
    {
        return vl::test::rowsText(
            home.dm(),
            QStringLiteral("SELECT B.ID, B.TARIH, B.SENDSERVER, B.PLASIYER, D.STOKID, D.BIRIMID, D.MIKTAR "
                           "FROM TBLTALEPBASLIK B JOIN TBLTALEPDETAY D ON D.BASLIKID = B.ID ORDER BY D.ID"));
    }

    PickerHome home;
    ScriptedSayimUi ui;
};

} // namespace

TEST_F(TalepTest, TheCapacityWarnsWhileEnteringAndRefusesAtSave)
{
    struct Case {
        const char* what;
        double capacity;
        bool fazlaTalep;
        double requested;
        bool warned;
        bool stored;
    };
    // The warning looks at the request alone, the refusal at the request plus the 10 on the
    // vehicle. So 95 gives no warning, but 95 + 10 = 105 is above 100 and is refused. 90 + 10 =
    // 100 just fits, since only more than the capacity is refused.
    const Case cases[] = {
        {"capacity 0 checks nothing", 0, false, 500, false, true},
        {"the request alone above capacity warns and is refused", 100, false, 120, true, false},
        {"the request with the vehicle's stock above capacity is refused without a warning", 100, false, 95, false,
         false},
        {"a salesperson who may request more stores it", 100, true, 120, true, true},
        {"100 loaded and 90 moved out count 10, a negative balance nothing", 100, false, 90, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case counts detail rows, so those of the case before must go first.
        home.dm().ExecQ(QStringLiteral("DELETE FROM TBLTALEPDETAY"), false);
        // Clears the recorded messages and the closed flag, which would otherwise carry over from
        // the last case.
        ui = ScriptedSayimUi();
        setUser(c.capacity, c.fazlaTalep, 3);
        auto logic = open();
        logic->AddByUnit(200, 20, c.requested);
        // 100 - 90 = 10 on the vehicle. If the -5 of Su were counted as well, the sum would be
        // only 5 above the request.
        EXPECT_DOUBLE_EQ(logic->FToplam(), c.requested + 10);
        EXPECT_EQ(ui.messages.contains(kWarning), c.warned);
        logic->OnSave();
        EXPECT_EQ(ui.closed.has_value(), c.stored);
        EXPECT_EQ(ui.messages.contains(kRefusal), !c.stored);
        EXPECT_EQ(home.home().count(QStringLiteral("SELECT COUNT(*) FROM TBLTALEPDETAY")), c.stored ? 1 : 0);
        // The line stays after a warning.
        EXPECT_EQ(logic->lines().size(), 1);
    }
}

TEST_F(TalepTest, ASaveStoresTheRequestAndAnEditStoresItAgainUnderANewID)
{
    auto logic = open();
    EXPECT_EQ(logic->caption(), QStringLiteral("Talep Formu"));
    EXPECT_EQ(logic->fields.sayimAdi, QStringLiteral("Ali Veli"));
    logic->AddByUnit(101, 10, 2);
    // The second proposed line has no unit (0) and is dropped: the save below writes 2.35 of stock
    // 20 and nothing of the 4.
    logic->AddProposal({TSiparisObject{.FStokKartNo = 20, .FBirimKartNo = 200, .FMiktar = 2.35},
                        TSiparisObject{.FStokKartNo = 20, .FBirimKartNo = 0, .FMiktar = 4}});
    logic->OnSave();
    EXPECT_EQ(ui.closed, true);
    EXPECT_EQ(stored(), "1 2024-06-15 0 7 10 101 2; 1 2024-06-15 0 7 20 200 2.35");

    auto edited = open(TEditType::edtEdit, 1);
    ASSERT_EQ(edited->lines().size(), 2);
    EXPECT_TRUE(edited->entryShown());
    // Nothing was changed, yet the save writes the request as ID 2 and ID 1 is gone, so a key held
    // from before the save no longer finds it.
    edited->OnSave();
    EXPECT_EQ(stored(), "2 2024-06-15 0 7 10 101 2; 2 2024-06-15 0 7 20 200 2.35");

    auto viewed = open(TEditType::edtView, 2);
    EXPECT_EQ(viewed->lines().size(), 2);
    EXPECT_FALSE(viewed->entryShown());
}

TEST_F(TalepTest, AFailedSaveKeepsTheEditedRequest)
{
    auto logic = open();
    logic->AddByUnit(101, 10, 2);
    logic->OnSave();
    // Only a line of stock 20 fails, so the line of stock 10, added first, can already be written
    // when the error comes. RAISE(ABORT) undoes just the failing statement; the rest of the save
    // has to be rolled back by the save itself.
    home.dm().ExecQ(QStringLiteral("CREATE TRIGGER FAIL_TALEP BEFORE INSERT ON TBLTALEPDETAY WHEN NEW.STOKID = 20 "
                                   "BEGIN SELECT RAISE(ABORT, 'disk full'); END"),
                    false);
    // The first save set the closed flag; without a fresh interface the check below would see that
    // old value.
    ui = ScriptedSayimUi();
    auto edited = open(TEditType::edtEdit, 1);
    edited->AddByUnit(200, 20, 1);
    edited->OnSave();
    EXPECT_FALSE(ui.closed.has_value());
    // Request 1 is still there under its old ID, and no part of the new one remains.
    EXPECT_EQ(stored(), "1 2024-06-15 0 7 10 101 2");
}
