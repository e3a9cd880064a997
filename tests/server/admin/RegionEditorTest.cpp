// The region editor with the real 4M1A adapter on a generated back office
// behind a real adapter thread and a real store file: regions added with
// their salesperson, customers put on weekdays without repeats, every
// customer ticked stored (or named when the ERP no longer gives it back),
// texts stored as typed, deletions that take exactly one region, the region
// download that the devices then read, and a customer picker whose search
// field's Enter presses no bulk command.

#include "AdminWorld.h"
#include "ChildByName.h"
#include "ModalDriver.h"
#include "NumberFieldKeys.h"
#include "admin/RegionEditorLogic.h"
#include "admin/StoreTableModel.h"
#include "admin/ui/TbolgeDetayForm.h"
#include "admin/ui/TbolgelerFrm.h"
#include "admin/ui/TcariListForm.h"
#include "records/HeadPerCall.h"
#include "records/TextFields.h"
#include "store/StoreDownloads.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTableView>

#include <algorithm>
#include <future>

using namespace vl::server;
using namespace vl::test;

namespace {

// The dialog of that class now shown over owner (closed ones linger until deleted).
template <class Dialog>
Dialog* openDialog(QWidget& owner)
{
    // Polls until a visible dialog of the class exists, and stays null if the wait runs out.
    // Callers therefore check the result before using it.
    Dialog* shown = nullptr;
    AdminWorld::wait([&] {
        for (Dialog* d : owner.findChildren<Dialog*>())
            if (d->isVisible())
                shown = d;
        return shown != nullptr;
    });
    return shown;
}

// The fixture opens the region window on a fresh world and store file. Its helpers go the whole
// way through the dialogs: addRegion makes a region current, and pickFirst then puts customers on
// that region and the weekday chosen.
class RegionEditor : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A customer whose name and code carry an apostrophe.
        m_world.erpExec(QStringLiteral("UPDATE FIRMALAR SET FIRMAADI = 'D''Angelo Gıda', CARIKODU = 'C''01' "
                                       "WHERE IDFIRMALAR = (SELECT MIN(IDFIRMALAR) FROM FIRMALAR WHERE DURUMU = 0 "
                                       "AND COALESCE(IDPERSONEL, -1) = -1)"));
        // Opened after the ERP row was changed. That row is the lowest-numbered active customer
        // without a salesperson, and the weekday test expects it first in the list.
        m_form = ShowRegions(m_world.context(), nullptr);
    }
    // Deletes the window while m_world is still there, as members are destroyed only after
    // TearDown.
    void TearDown() override { delete m_form; }

    StoreTableModel& regions()
    {
        return *static_cast<StoreTableModel*>(child<QTableView>(m_form, "gridBolgeler")->model());
    }
    // Holds only the customers of the current region on the chosen weekday, so its row count
    // changes when either selection does.
    StoreTableModel& customers()
    {
        return *static_cast<StoreTableModel*>(child<QTableView>(m_form, "gridCariler")->model());
    }

    void addRegion(const QString& description)
    {
        click(m_form, "btnBolgeEkle");
        auto* detail = openDialog<TbolgeDetayForm>(*m_form);
        ASSERT_NE(detail, nullptr);
        auto* plasiyer = child<QComboBox>(detail, "cbPlasiyer");
        // The salespersons come from the adapter thread, so the list can still be empty when the
        // dialog appears.
        ASSERT_TRUE(AdminWorld::wait([&] { return plasiyer->count() > 0; }));
        child<QLineEdit>(detail, "edAciklama")->setText(description);
        // Takes the first salesperson, whoever that is in the generated data. Tests compare the
        // name only with itself or with empty.
        plasiyer->setCurrentIndex(0);
        // Counted before the click. The region is expected as soon as the click returns, so no
        // wait follows it.
        const int before = regions().rowCount();
        click(detail, "btnTamam");
        ASSERT_EQ(regions().rowCount(), before + 1);
    }

    // Kart Ekle: waits for the picker's list and returns the picker (which
    // deletes itself when closed).
    TcariListForm* openPicker()
    {
        click(m_form, "btnKartEkle");
        auto* picker = openDialog<TcariListForm>(*m_form);
        if (!picker)
            return nullptr;
        // An EXPECT, because ASSERT cannot be used in a function that returns a value. After a
        // timeout the caller gets the picker with an empty list.
        EXPECT_TRUE(AdminWorld::wait([&] { return picker->logic().model().rowCount() > 0; }));
        return picker;
    }

    // Ticks the first n customers offered and confirms; waits until they are stored.
    void pickFirst(int n)
    {
        TcariListForm* picker = openPicker();
        ASSERT_NE(picker, nullptr);
        QVector<int> rows;
        for (int i = 0; i < n; ++i)
            rows.append(i);
        // Ticks rows 0 to n-1 of what is offered now. Customers already on the weekday are not
        // offered, so a second call takes the next ones.
        picker->logic().model().setTicks(rows, true);
        const int before = customers().rowCount();
        click(picker, "btnTamam");
        // The ticked customers are read again from the ERP on its own thread, so they reach the
        // grid some time after the click. With 2 ticked on an empty day the wait ends at 2 rows.
        ASSERT_TRUE(AdminWorld::wait([&] { return customers().rowCount() == before + n; }));
    }

    AdminWorld m_world;
    TbolgelerFrm* m_form = nullptr;
};

} // namespace

TEST_F(RegionEditor, WithoutARegionTheCommandsDoNothingAndTheFirstRegionStartsOnMonday)
{
    auto* gun = child<QComboBox>(m_form, "cbGun");
    EXPECT_FALSE(gun->isEnabled());
    click(m_form, "btnKartEkle");
    click(m_form, "btnBolgeSil");
    // Runs whatever the clicks may have queued, so that a picker opened with a delay would be
    // found by the next line.
    QCoreApplication::processEvents();
    EXPECT_EQ(m_form->findChild<TcariListForm*>(), nullptr);

    addRegion(QStringLiteral("O'Brien Bölgesi"));
    // Having a region is what enables the weekday box, which was disabled above.
    EXPECT_TRUE(gun->isEnabled());
    EXPECT_EQ(gun->currentText(), QStringLiteral("Pazartesi"));
    EXPECT_EQ(regions().valueAt(0, QStringLiteral("ACIKLAMA")).toString(), QStringLiteral("O'Brien Bölgesi"));
    EXPECT_FALSE(regions().valueAt(0, QStringLiteral("PERSONELADI")).toString().isEmpty());
    EXPECT_TRUE(m_world.notifier().errors.isEmpty()) << m_world.notifier().errors.join('\n').toStdString();
}

TEST_F(RegionEditor, ACustomerOnTheWeekdayIsNotOfferedAgainButIsOnOtherDays)
{
    addRegion(QStringLiteral("Merkez"));
    // This first picker is opened just to count the offer for an empty weekday, and then
    // cancelled, so nothing is added.
    TcariListForm* all = openPicker();
    ASSERT_NE(all, nullptr);
    const int offered = all->logic().model().rowCount();
    click(all, "btnIptal");
    pickFirst(2);
    EXPECT_EQ(customers().valueAt(0, QStringLiteral("FIRMAADI")).toString(), QStringLiteral("D'Angelo Gıda"));
    EXPECT_EQ(customers().valueAt(0, QStringLiteral("FIRMAKODU")).toString(), QStringLiteral("C'01"));

    TcariListForm* picker = openPicker();
    ASSERT_NE(picker, nullptr);
    // The two customers picked for Monday are missing from the offer, and no others.
    EXPECT_EQ(picker->logic().model().rowCount(), offered - 2);
    click(picker, "btnIptal");

    // The box counts from 0 and the download from 1, so Salı is index 1 here and GUN 2 below.
    child<QComboBox>(m_form, "cbGun")->setCurrentIndex(1); // Salı
    EXPECT_EQ(customers().rowCount(), 0);
    // Monday's first customer is on offer again today, so the first row is that same one.
    pickFirst(1);

    // Renaming changes the description only.
    const QString personel = regions().valueAt(0, QStringLiteral("PERSONELADI")).toString();
    ASSERT_TRUE(regions().setData(regions().index(0, 0), QStringLiteral("Merkez 'Yeni'"), Qt::EditRole));

    // The second argument is the key after which reading goes on, so 0 begins with the first
    // region. The page covers every weekday: two customers of Monday and one of Tuesday.
    const auto page = vl::records::readRegionPage(CreateBolgeCarilerStream(m_world.storeFile(), 0));
    ASSERT_TRUE(page.has_value());
    ASSERT_EQ(page->customers.size(), 3u);
    EXPECT_EQ(page->customers[0].GUN, 1);
    EXPECT_EQ(page->customers[1].GUN, 1);
    EXPECT_EQ(page->customers[2].GUN, 2);
    EXPECT_EQ(page->customers[2].CARIID, page->customers[0].CARIID) << "the same customer on another weekday";
    // A second logic reads the file anew, which shows that the new name was stored and not just
    // changed in the window's model.
    RegionEditorLogic reread(m_world.programDir());
    EXPECT_EQ(reread.bolgeQ().valueAt(0, QStringLiteral("ACIKLAMA")).toString(), QStringLiteral("Merkez 'Yeni'"));
    EXPECT_EQ(reread.bolgeQ().valueAt(0, QStringLiteral("PERSONELADI")).toString(), personel);
}

TEST_F(RegionEditor, DeletingARegionTakesItsCustomersOfEveryDayAndNothingElse)
{
    addRegion(QStringLiteral("Birinci"));
    pickFirst(2);
    // Puts a customer on a second weekday, so that the deletion has to reach rows which the grid
    // would not show for Monday.
    child<QComboBox>(m_form, "cbGun")->setCurrentIndex(6); // Pazar
    pickFirst(1);
    // The new region becomes the current one, so the customer picked next belongs to it.
    addRegion(QStringLiteral("İkinci"));
    pickFirst(1);

    // "Kart Sil" with nothing ticked deletes nothing.
    onNextModal([](QDialog& d) { click(&d, "VLBTN_0"); });
    click(m_form, "btnKartSil");
    EXPECT_EQ(customers().rowCount(), 1);

    // Closing the question deletes nothing.
    child<QTableView>(m_form, "gridBolgeler")->setCurrentIndex(regions().index(0, 0));
    onNextModal([](QDialog& d) { d.close(); });
    click(m_form, "btnBolgeSil");
    EXPECT_EQ(regions().rowCount(), 2);

    onNextModal([](QDialog& d) { click(&d, "VLBTN_0"); });
    click(m_form, "btnBolgeSil");
    ASSERT_EQ(regions().rowCount(), 1);
    EXPECT_EQ(regions().valueAt(0, QStringLiteral("ACIKLAMA")).toString(), QStringLiteral("İkinci"));

    // The page that comes first is now that of the remaining region, with its single customer.
    const auto first = vl::records::readRegionPage(CreateBolgeCarilerStream(m_world.storeFile(), 0));
    ASSERT_TRUE(first.has_value());
    EXPECT_EQ(first->region.ID, regions().idAt(0));
    EXPECT_EQ(first->customers.size(), 1u);
    // No page follows it, so the deleted region is not sent anywhere in the download.
    EXPECT_FALSE(vl::records::readRegionPage(CreateBolgeCarilerStream(m_world.storeFile(), first->region.ID)));
}

// The picker offers every active customer, whatever salesperson mark below 1
// it carries; each one ticked is stored, and one the ERP no longer gives
// back by the time "Tamam" is pressed is named.
TEST_F(RegionEditor, EveryCustomerTickedIsStoredOrNamed)
{
    addRegion(QStringLiteral("Merkez"));
    // Takes the four highest keys among the active customers without a salesperson. Three of them
    // will be stored, and the fourth will disappear from the ERP.
    const auto active = m_world.erpRows(
        QStringLiteral("SELECT FIRST 4 IDFIRMALAR, CARIKODU FROM FIRMALAR WHERE COALESCE(DURUMU, 0) = 0 AND "
                       "COALESCE(IDPERSONEL, -1) < 1 ORDER BY IDFIRMALAR DESC"));
    ASSERT_EQ(active.size(), 4u);
    QList<int> stored;
    // Kept as SQL text because NULL has to go into the statement as a word, which a number could
    // not express.
    const char* const marks[] = {"0", "-1", "NULL"};
    // Each of the first three customers gets a different mark, so each way of having no
    // salesperson is covered once.
    for (int i = 0; i < 3; ++i) {
        stored.append(active[i].value(0).toInt());
        m_world.erpExec(QStringLiteral("UPDATE FIRMALAR SET IDPERSONEL = %1 WHERE IDFIRMALAR = %2")
                            .arg(QLatin1String(marks[i]))
                            .arg(stored.back()));
    }
    const int gone = active[3].value(0).toInt();

    TcariListForm* picker = openPicker();
    ASSERT_NE(picker, nullptr);
    QVector<int> rows;
    // The picker has its own order, so the rows are looked up by the customer's key instead of by
    // the position in the query.
    for (int row = 0; row < picker->logic().model().rowCount(); ++row) {
        const int key = picker->logic().model().rowAt(row).value(QStringLiteral("KARTNO")).toInt();
        if (stored.contains(key) || key == gone)
            rows.append(row);
    }
    ASSERT_EQ(rows.size(), 4) << "every mark below 1 is offered";
    // All four are ticked while the ERP still has them as active. The change that follows is seen
    // only when the customers are read again on confirming.
    picker->logic().model().setTicks(rows, true);
    // Made passive in the ERP while the picker was open.
    m_world.erpExec(QStringLiteral("UPDATE FIRMALAR SET DURUMU = 1 WHERE IDFIRMALAR = %1").arg(gone));
    // Confirming reads the ticked customers back from the ERP, which now returns three of the
    // four.
    click(picker, "btnTamam");

    // The customers read back are stored and the rest named in one step.
    ASSERT_TRUE(AdminWorld::wait([&] { return customers().rowCount() > 0 || !m_world.notifier().errors.isEmpty(); }));
    QList<int> onRegion;
    for (int row = 0; row < customers().rowCount(); ++row)
        onRegion.append(customers().valueAt(row, QStringLiteral("CARIID")).toInt());
    // The query ran from the highest key down and the grid has its own order, so both lists are
    // sorted before they are compared.
    std::sort(onRegion.begin(), onRegion.end());
    std::sort(stored.begin(), stored.end());
    EXPECT_EQ(onRegion, stored);
    // One message for the whole confirmation, in which the customer left out is named by the code
    // from the second column of the query.
    ASSERT_EQ(m_world.notifier().errors.size(), 1);
    const QString named = m_world.notifier().errors.front();
    EXPECT_TRUE(named.contains(active[3].value(1).toString())) << named.toStdString();
    EXPECT_TRUE(named.contains(QStringLiteral("bölgeye eklenmedi"))) << named.toStdString();
}

TEST_F(RegionEditor, TickedCustomersAreDeleted)
{
    addRegion(QStringLiteral("Merkez"));
    pickFirst(3);
    // Ticks the middle row of three, in the first column. Two rows must remain after the command.
    customers().setData(customers().index(1, 0), Qt::Checked, Qt::CheckStateRole);
    onNextModal([](QDialog& d) { click(&d, "VLBTN_0"); });
    click(m_form, "btnKartSil");
    EXPECT_EQ(customers().rowCount(), 2);
    // Ticks the two rows that are left, so the same command now empties the weekday.
    click(m_form, "btnHepsiniSec");
    onNextModal([](QDialog& d) { click(&d, "VLBTN_0"); });
    click(m_form, "btnKartSil");
    EXPECT_EQ(customers().rowCount(), 0);
}

TEST_F(RegionEditor, EnterInThePickersSearchTicksNothing)
{
    addRegion(QStringLiteral("Merkez"));
    TcariListForm* picker = openPicker();
    ASSERT_NE(picker, nullptr);
    auto* search = child<QLineEdit>(picker, "edAra");
    // The picker must be the active window for the field to get the focus, as it would have when a
    // user types in it.
    QApplication::setActiveWindow(picker);
    search->setFocus();
    const QString name = picker->logic().model().rowAt(0).value(QStringLiteral("FIRMAADI")).toString();
    // The first letters of a name that is in the list, so the search has something to find when
    // Enter is pressed.
    search->setText(name.left(3));
    pressKey(search, Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_TRUE(picker->isVisible());
    EXPECT_TRUE(picker->logic().CollectSelectedCards().isEmpty()) << "no customer ticked";
    // In a Qt dialog, Enter in a line edit presses the default button, and push buttons take part
    // in this unless it is switched off. A single button left with it could tick or confirm on
    // Enter.
    for (QPushButton* b : picker->findChildren<QPushButton*>())
        EXPECT_FALSE(b->isDefault() || b->autoDefault()) << b->text().toStdString();
    // Confirming with nothing ticked must leave the weekday empty.
    click(picker, "btnTamam");
    QCoreApplication::processEvents();
    EXPECT_EQ(customers().rowCount(), 0);
}

TEST(RegionEditorHeld, TheWindowStaysUsableWhileTheAdapterIsBusy)
{
    // Two runs over the same start: in one the list arrives in the open picker, in the other the
    // picker is closed while its list is still waiting.
    for (const bool closeFirst : {false, true}) {
        SCOPED_TRACE(closeFirst ? "closed before the list came" : "list arrives after release");
        AdminWorld world;
        // The gate is declared after world and so destroyed first. If an assertion ends the test
        // early, the abandoned promise wakes the waiting job and the adapter thread is not left
        // blocked.
        std::promise<void> gate;
        // A shared future can be copied, so the job can carry its own copy to the adapter thread.
        std::shared_future<void> released = gate.get_future().share();
        QObject holder;
        // An import holding the adapter.
        world.adapter()->post([released](TvlUniversalDataMod&) { released.wait(); }, &holder,
                              [](std::exception_ptr) {});
        // The picker asks for its list while the adapter is held by the job above, so the request
        // has to wait behind it.
        auto* picker = SelectCustomerCards(world.context(), {}, nullptr);
        // Becomes null by itself when the picker is deleted, which makes it possible to check for
        // that without touching a dead object.
        QPointer<TcariListForm> alive(picker);
        int ticks = 0;
        QTimer timer;
        QObject::connect(&timer, &QTimer::timeout, [&] { ++ticks; });
        timer.start(1);
        // The timer fires only while the event loop runs. Five ticks with the gate still shut show
        // that opening the picker did not block this thread.
        ASSERT_TRUE(AdminWorld::wait([&] { return ticks >= 5; })) << "the GUI thread keeps turning";
        EXPECT_EQ(picker->logic().model().rowCount(), 0);
        // While the list is awaited the label says that it is being read, so the empty grid is not
        // mistaken for an empty list.
        EXPECT_TRUE(child<QLabel>(picker, "lblErp")->text().contains(QStringLiteral("okunuyor")));
        if (closeFirst)
            picker->close();
        // Lets the held job end, and with it the picker's request can run.
        gate.set_value();
        if (closeFirst) {
            QObject probe;
            bool done = false;
            // An empty job posted last. When its completion arrives, the picker's request has been
            // dealt with, and a late answer has had its chance to reach a closed picker.
            world.adapter()->post([](TvlUniversalDataMod&) {}, &probe, [&](std::exception_ptr) { done = true; });
            ASSERT_TRUE(AdminWorld::wait([&] { return done; }));
            QCoreApplication::processEvents();
            // The closed picker deleted itself, and the answer that came afterwards did not need
            // it.
            EXPECT_TRUE(alive.isNull());
        } else {
            EXPECT_TRUE(AdminWorld::wait([&] { return picker->logic().model().rowCount() > 0; }));
            // This picker was never closed, so it has not deleted itself and must be deleted here
            // before world goes.
            delete picker;
        }
    }
}

TEST(RegionEditorWithoutErp, OpensOnTheStoredRegionsAndSaysTheListIsUnavailable)
{
    // This world has no ERP to reach, so only the store file can supply data.
    AdminWorld world(false);
    {
        // The block ends the logic before the window opens, so the region shown below can come
        // only from the file.
        RegionEditorLogic logic(world.programDir());
        // The salesperson's name is stored along with the key 7, so the region can be listed
        // without asking the ERP.
        logic.addRegion(7, QStringLiteral("Ali Veli"), QStringLiteral("Kayıtlı"));
    }
    std::unique_ptr<TbolgelerFrm> form(ShowRegions(world.context(), nullptr));
    auto* view = child<QTableView>(form.get(), "gridBolgeler");
    ASSERT_EQ(view->model()->rowCount(), 1);
    // The picker still opens without the ERP. The failure is told inside it, on its label.
    click(form.get(), "btnKartEkle");
    auto* picker = openDialog<TcariListForm>(*form);
    ASSERT_NE(picker, nullptr);
    auto* status = child<QLabel>(picker, "lblErp");
    // The label must end with the text for an unavailable list, and not stay on the one shown
    // while reading. The wait is needed because the failure too is reported from the adapter's
    // thread.
    ASSERT_TRUE(AdminWorld::wait([&] { return status->text().contains(QStringLiteral("alınamıyor")); }));
    EXPECT_EQ(picker->logic().model().rowCount(), 0);
}
