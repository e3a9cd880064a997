// The protocol editor with the real 4M1A adapter on a generated back office
// behind a real adapter thread and a real store file: rules and campaigns
// stored as typed, the two price kinds numbered each their own way, a
// campaign whose stock card the ERP lacks, deletion of exactly one
// protocol, and the protocol download that the devices then read.

#include "AdminWorld.h"
#include "CalendarTexts.h"
#include "ChildByName.h"
#include "ModalDriver.h"
#include "admin/StoreTableModel.h"
#include "admin/ui/TprotokolForm.h"
#include "core/Clock.h"
#include "records/DayNumber.h"
#include "records/HeadPerCall.h"
#include "records/TextFields.h"
#include "store/StoreDownloads.h"

#include <gtest/gtest.h>

#include <QCalendarWidget>
#include <QComboBox>
#include <QDateEdit>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

using namespace vl::server;
using namespace vl::test;

namespace {

// The form is opened on a fresh world for each test and driven through its grids and buttons by
// object name. Helpers type and choose as a user would, and results are read from the models or
// from the download stream.
class ProtocolEditor : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The clock is fixed before the form opens, because a new protocol takes its start date
        // from it and the tests compare that date with 17 December 2026.
        vl::Clock::setInstance(std::make_shared<vl::FixedClock>(QDateTime(QDate(2026, 12, 17), QTime(9, 30))));
        m_form = ShowProtocols(m_world.context(), nullptr);
        auto* status = child<QLabel>(m_form, "lblErp");
        // The label is empty once the ERP's lists have arrived. Without this wait a test could
        // open a drop-down that has no stock cards yet.
        ASSERT_TRUE(AdminWorld::wait([&] { return status->text().isEmpty(); })) << status->text().toStdString();
    }
    // The form goes first, while m_world, whose context it was given, still exists. Resetting the
    // clock keeps the fixed date from reaching tests that run later in the same process.
    void TearDown() override
    {
        delete m_form;
        vl::Clock::setInstance(nullptr);
    }

    QTableView& view(const char* name) { return *child<QTableView>(m_form, name); }
    // The cast is unchecked, so it holds only for grids whose view has a StoreTableModel set
    // directly, with no proxy model between.
    StoreTableModel& model(const char* name) { return *static_cast<StoreTableModel*>(view(name).model()); }
    // Appends a row through the grid's own command and returns it.
    int append(const char* grid)
    {
        // Append buttons are named after their grid, so "gridCari" gives "gridCariAppend".
        click(m_form, (std::string(grid) + "Append").c_str());
        // New rows are added at the end, so the first append to an empty grid returns 0.
        return model(grid).rowCount() - 1;
    }
    // A failed assertion leaves only this helper. The test records the failure and carries on with
    // its next line.
    void set(const char* grid, int row, const char* column, const QVariant& value)
    {
        StoreTableModel& m = model(grid);
        // Tick columns take their value under the check-state role and the others under the edit
        // role, so callers can pass Qt::Checked or plain text alike.
        const bool tick = m.columnAt(m.columnOf(QString::fromLatin1(column))).kind == StoreColumnKind::Tick;
        ASSERT_TRUE(m.setData(m.index(row, m.columnOf(QString::fromLatin1(column))), value,
                              tick ? Qt::CheckStateRole : Qt::EditRole))
            << column;
    }
    // Chooses a drop-down entry by its text through the grid's own editor.
    void choose(const char* grid, int row, const char* column, const QString& text)
    {
        QTableView& v = view(grid);
        StoreTableModel& m = model(grid);
        const QModelIndex cell = m.index(row, m.columnOf(QString::fromLatin1(column)));
        // The editor is made by the delegate directly and never opened in the view, so the pointer
        // here owns it and destroys it when the helper ends.
        std::unique_ptr<QWidget> editor(v.itemDelegate()->createEditor(v.viewport(), {}, cell));
        auto* combo = qobject_cast<QComboBox*>(editor.get());
        ASSERT_NE(combo, nullptr) << column;
        // The same order as in a real edit: load the cell into the editor, change the choice, then
        // write it back through the delegate.
        v.itemDelegate()->setEditorData(combo, cell);
        combo->setCurrentIndex(combo->findText(text));
        // findText gives -1 for a text the list lacks. Stopping here keeps an empty choice from
        // being written to the cell.
        ASSERT_GE(combo->currentIndex(), 0) << text.toStdString();
        v.itemDelegate()->setModelData(combo, &m, cell);
    }
    // A rule of the grid with every value it needs: stored by its last value.
    void fillRule(const char* grid, int row, const QString& value)
    {
        // The drop-downs go first and the value after them, since the row is stored only when its
        // last needed value arrives.
        choose(grid, row, "FIELDNAME", QStringLiteral("Özel Kod 1"));
        choose(grid, row, "OPERAND", QStringLiteral("Eşittir"));
        set(grid, row, "FLDVALUE", value);
        // Stock rules need a price kind and a price as well, which customer rules do not have. The
        // QByteArray makes this a comparison of the text, not of two pointers.
        if (QByteArray(grid) == "gridStok") {
            choose(grid, row, "FIYATTIP", QStringLiteral("Fiyat Grubu"));
            set(grid, row, "FIYAT", QStringLiteral("2"));
        }
    }
    // The same card serves as the one bought and as the target. FIATTIP is left alone, and the
    // campaign is still complete enough to be sent.
    void fillCampaign(int row, qint32 card)
    {
        set("gridKampanya", row, "STOKID", card);
        set("gridKampanya", row, "MIKTAR", QStringLiteral("10"));
        set("gridKampanya", row, "HEDEFSTOK", card);
        set("gridKampanya", row, "HEDEFMIKTAR", QStringLiteral("1"));
    }
    // Gives the text the user sees, which for a drop-down column differs from the stored key that
    // valueAt returns.
    QString shown(const char* grid, int row, const char* column)
    {
        StoreTableModel& m = model(grid);
        return m.data(m.index(row, m.columnOf(QString::fromLatin1(column))), Qt::DisplayRole).toString();
    }

    AdminWorld m_world;
    TprotokolForm* m_form = nullptr;
};

} // namespace

TEST_F(ProtocolEditor, RulesAndCampaignsAreStoredAsTypedAndDownloaded)
{
    // The row just added is the protocol that the rows of the three other grids below will belong
    // to.
    const int p = append("gridProtokoller");
    ASSERT_EQ(p, 0);
    EXPECT_EQ(model("gridProtokoller").valueAt(p, QStringLiteral("BASLAMA")).toString(),
              QStringLiteral("2026-12-17 00:00:00"))
        << "a new protocol starts today";
    set("gridProtokoller", p, "KOD", QStringLiteral("K'1"));
    set("gridProtokoller", p, "KDVDAHIL", Qt::Checked);
    set("gridProtokoller", p, "BITIS", QDate(2027, 1, 31));

    int r = append("gridCari");
    choose("gridCari", r, "FIELDNAME", QStringLiteral("Firma Adı"));
    choose("gridCari", r, "OPERAND", QStringLiteral("Eşittir"));
    set("gridCari", r, "FLDVALUE", QStringLiteral("O'Neil"));
    // Left blank on purpose: the download further down must contain the customer rule above and
    // not this one.
    append("gridCari");

    r = append("gridStok");
    choose("gridStok", r, "FIELDNAME", QStringLiteral("Stok Kodu"));
    choose("gridStok", r, "OPERAND", QStringLiteral("Başlar"));
    set("gridStok", r, "FLDVALUE", QStringLiteral("A"));
    // This text is stored as 0 here, but as 1 in the campaign grid below, where the column is
    // spelled FIATTIP. The download checks both numbers.
    choose("gridStok", r, "FIYATTIP", QStringLiteral("Fiyat Grubu"));
    set("gridStok", r, "FIYAT", QStringLiteral("2"));
    set("gridStok", r, "ISKONTO1", QStringLiteral("12.5"));

    // A campaign on a card the ERP lists, and one whose card the ERP no longer has.
    r = append("gridKampanya");
    QTableView& campaigns = view("gridKampanya");
    const QModelIndex stokCell = model("gridKampanya").index(r, 0);
    // Built only to read which cards the ERP offers. Nothing is written back from it, and the card
    // is set through the model afterwards.
    std::unique_ptr<QWidget> editor(campaigns.itemDelegate()->createEditor(campaigns.viewport(), {}, stokCell));
    auto* combo = qobject_cast<QComboBox*>(editor.get());
    ASSERT_NE(combo, nullptr);
    ASSERT_GT(combo->count(), 0) << "the ERP's stock cards";
    // The card's key sits under the user role of the entry. That key, and not the visible text, is
    // what the column stores.
    const qint32 card = combo->model()->index(0, 0).data(Qt::UserRole).toInt();
    set("gridKampanya", r, "STOKID", card);
    // Checked before the next line, because every string contains the empty one and a blank cell
    // would pass there.
    EXPECT_FALSE(shown("gridKampanya", r, "STOKID").isEmpty());
    EXPECT_TRUE(combo->itemText(0).contains(shown("gridKampanya", r, "STOKID")));
    choose("gridKampanya", r, "FIATTIP", QStringLiteral("Fiyat Grubu"));
    set("gridKampanya", r, "MIKTAR", QStringLiteral("6"));
    set("gridKampanya", r, "HEDEFMIKTAR", QStringLiteral("1"));
    set("gridKampanya", r, "HEDEFSTOK", 987654);
    // A card missing from the list has no text to show, so the cell is blank. The key itself must
    // survive, and it is found again in the download.
    EXPECT_TRUE(shown("gridKampanya", r, "HEDEFSTOK").isEmpty());
    EXPECT_EQ(model("gridKampanya").valueAt(r, QStringLiteral("HEDEFSTOK")).toInt(), 987654);

    // Enter from the last cell of the last row starts a new row.
    campaigns.setCurrentIndex(model("gridKampanya").index(r, model("gridKampanya").columnCount() - 1));
    // sendEvent delivers at once and does not take ownership, so the event can live on the stack.
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(&campaigns, &enter);
    // The grid had one row, so Enter makes it two and puts the cursor in the first cell of row 1.
    EXPECT_EQ(model("gridKampanya").rowCount(), 2);
    EXPECT_EQ(campaigns.currentIndex().row(), 1);
    EXPECT_EQ(campaigns.currentIndex().column(), 0);
    // Enter in a cell's editor stores the value and moves on too.
    const QModelIndex miktar = model("gridKampanya").index(1, model("gridKampanya").columnOf(QStringLiteral("MIKTAR")));
    campaigns.setCurrentIndex(miktar);
    // This time the view opens the editor itself, as a child of its viewport, so that the Enter
    // key passes through the view's own handling.
    campaigns.edit(miktar);
    auto* cellEditor = campaigns.viewport()->findChild<QLineEdit*>();
    ASSERT_NE(cellEditor, nullptr);
    cellEditor->setText(QStringLiteral("3.5"));
    QKeyEvent enterInEditor(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(cellEditor, &enterInEditor);
    // The cursor moves on only after the event loop has run, so the test waits for the next column
    // instead of checking at once.
    ASSERT_TRUE(AdminWorld::wait([&] { return campaigns.currentIndex().column() == miktar.column() + 1; }));
    EXPECT_EQ(model("gridKampanya").valueAt(1, QStringLiteral("MIKTAR")).toDouble(), 3.5);

    // The second argument is the key after which reading goes on, so -1 begins with the first
    // protocol.
    const auto page = vl::records::readProtocolPage(CreateProtokolStream(m_world.storeFile(), -1));
    ASSERT_TRUE(page.has_value());
    // The ticked box arrives as 1.
    EXPECT_EQ(page->header.KDVDAHIL, 1);
    EXPECT_EQ(page->header.BASLAMA, vl::records::toDayNumber(QDate(2026, 12, 17)));
    EXPECT_EQ(page->header.BITIS, vl::records::toDayNumber(QDate(2027, 1, 31)));
    ASSERT_EQ(page->cariler.size(), 1u) << "the rule nobody filled is not sent";
    EXPECT_EQ(page->cariler[0].FIELDNAME, 1);
    EXPECT_EQ(page->cariler[0].OPERAND, 4);
    EXPECT_EQ(vl::records::WideArrayToStr(page->cariler[0].FLDVALUE), QStringLiteral("O'Neil"));
    ASSERT_EQ(page->stoklar.size(), 1u);
    EXPECT_EQ(page->stoklar[0].FIYATTIP, 0) << "\"Fiyat Grubu\" of a stock rule";
    EXPECT_EQ(page->stoklar[0].ISKONTO1, 12.5);
    // The second campaign got only the quantity 3.5, so it stays in the grid but is not sent.
    ASSERT_EQ(page->kampanyalar.size(), 1u) << "the second campaign lacks its stock cards";
    EXPECT_EQ(page->kampanyalar[0].FIATTIP, 1) << "\"Fiyat Grubu\" of a campaign";
    EXPECT_EQ(page->kampanyalar[0].STOKID, card);
    EXPECT_EQ(page->kampanyalar[0].HEDEFSTOK, 987654);
    EXPECT_EQ(page->kampanyalar[0].HEDEFMIKTAR, 1.0);
    EXPECT_TRUE(m_world.notifier().errors.isEmpty()) << m_world.notifier().errors.join('\n').toStdString();
}

TEST_F(ProtocolEditor, DeletingAProtocolTakesItsRowsAndNothingElse)
{
    // Builds two protocols with one row in each tab, all marked with the protocol's own code, so a
    // deletion that reaches too far shows up in the counts.
    for (const char* kod : {"Birinci", "İkinci"}) {
        const int p = append("gridProtokoller");
        // The tabs work on the selected protocol, so it must be made current before rows are
        // appended to them.
        view("gridProtokoller").setCurrentIndex(model("gridProtokoller").index(p, 0));
        set("gridProtokoller", p, "KOD", QString::fromUtf8(kod));
        fillRule("gridCari", append("gridCari"), QString::fromUtf8(kod));
        fillRule("gridStok", append("gridStok"), QString::fromUtf8(kod));
        fillCampaign(append("gridKampanya"), 1);
    }
    // Back to the first protocol. One customer rule, not two, shows that the tab holds the rows of
    // this protocol alone.
    view("gridProtokoller").setCurrentIndex(model("gridProtokoller").index(0, 0));
    ASSERT_EQ(model("gridCari").rowCount(), 1);

    // The handler is set before the click, because the question opens inside the click and needs
    // an answer before the click can return.
    onNextModal([](QDialog& d) { d.close(); });
    click(m_form, "btnProtokolSil");
    EXPECT_EQ(model("gridProtokoller").rowCount(), 2) << "closing the question deletes nothing";

    // VLBTN_0 is the button that says yes to the question.
    onNextModal([](QDialog& d) { click(&d, "VLBTN_0"); });
    click(m_form, "btnProtokolSil");
    ASSERT_EQ(model("gridProtokoller").rowCount(), 1);
    EXPECT_EQ(model("gridProtokoller").valueAt(0, QStringLiteral("KOD")).toString(), QStringLiteral("İkinci"));
    EXPECT_EQ(model("gridKampanya").rowCount(), 1) << "the tabs follow the protocol now selected";

    // Reading from the start now finds the second protocol first, with its row in each of the
    // three lists still there.
    const auto page = vl::records::readProtocolPage(CreateProtokolStream(m_world.storeFile(), -1));
    ASSERT_TRUE(page.has_value());
    EXPECT_EQ(page->header.ID, model("gridProtokoller").idAt(0));
    EXPECT_EQ(page->cariler.size(), 1u);
    EXPECT_EQ(page->stoklar.size(), 1u);
    EXPECT_EQ(page->kampanyalar.size(), 1u);
    // Asking for what follows the last protocol gives no page, which also proves that the first
    // one is no longer sent.
    EXPECT_FALSE(vl::records::readProtocolPage(CreateProtokolStream(m_world.storeFile(), page->header.ID)));

    // Deleting the last protocol must empty the tabs as well, as there is no other one to move to.
    onNextModal([](QDialog& d) { click(&d, "VLBTN_0"); });
    click(m_form, "btnProtokolSil");
    EXPECT_EQ(model("gridProtokoller").rowCount(), 0);
    EXPECT_EQ(model("gridCari").rowCount(), 0);
    // With no protocol there is nothing to ask about or delete.
    click(m_form, "btnProtokolSil");
    // The form is modal itself, so seeing it as the active modal widget means that no question was
    // opened over it.
    EXPECT_EQ(QApplication::activeModalWidget(), m_form);
}

TEST_F(ProtocolEditor, ItsCalendarReadsTurkishWhileNumbersKeepTheirPoint)
{
    m_form->show();
    const int p = append("gridProtokoller");
    QTableView& protocols = view("gridProtokoller");
    const QModelIndex start =
        model("gridProtokoller").index(p, model("gridProtokoller").columnOf(QStringLiteral("BASLAMA")));
    protocols.setCurrentIndex(start);
    // The date editor opens inside the viewport, which is where the next line looks for it.
    protocols.edit(start);
    auto* date = protocols.viewport()->findChild<QDateEdit*>();
    ASSERT_NE(date, nullptr);
    EXPECT_EQ(date->text(), QStringLiteral("17.12.2026"));
    QCalendarWidget* calendar = openCalendar(date);
    ASSERT_NE(calendar, nullptr);
    const CalendarTexts texts = calendarTexts(calendar);
    EXPECT_EQ(texts.month, QStringLiteral("Aralık"));
    EXPECT_EQ(texts.days,
              (QStringList{QStringLiteral("Pzt"), QStringLiteral("Sal"), QStringLiteral("Çar"), QStringLiteral("Per"),
                           QStringLiteral("Cum"), QStringLiteral("Cmt"), QStringLiteral("Paz")}));
    // A picture for looking at by eye, saved only when the variable names a directory. The result
    // of the test does not depend on it.
    if (const QString dir = qEnvironmentVariable("VL_TEST_GRAB_DIR"); !dir.isEmpty())
        calendar->window()->grab().save(dir + QStringLiteral("/vlserver-protocol-calendar.png"));
    // The popup is closed before the test goes on to type in another grid.
    calendar->window()->close();
    set("gridProtokoller", p, "KOD", QStringLiteral("TR"));

    // A number typed in the same window: ',' and '.' are both the decimal point, and it shows '.'.
    const int r = append("gridStok");
    QTableView& rules = view("gridStok");
    StoreTableModel& m = model("gridStok");
    const QModelIndex cell = m.index(r, m.columnOf(QStringLiteral("ISKONTO1")));
    for (const char* typed : {"12,5", "12.5"}) {
        SCOPED_TRACE(typed);
        // A new editor for each spelling, so that the second text does not start from what the
        // first one left in the field.
        std::unique_ptr<QWidget> editor(rules.itemDelegate()->createEditor(rules.viewport(), {}, cell));
        auto* number = qobject_cast<QLineEdit*>(editor.get());
        ASSERT_NE(number, nullptr);
        number->setText(QString::fromLatin1(typed));
        // The text becomes a number on this step: "12,5" is read as 12.5, not as 125, and is shown
        // with a point afterwards.
        rules.itemDelegate()->setModelData(number, &m, cell);
        EXPECT_EQ(m.valueAt(r, QStringLiteral("ISKONTO1")).toDouble(), 12.5);
        EXPECT_EQ(shown("gridStok", r, "ISKONTO1"), QStringLiteral("12.5"));
    }
}
