// The administration grids offscreen on a real store file: a row appended
// and then left (window closed, Escape in its editor, Escape with no cell in
// edit, another row chosen) is never stored nor downloaded; a row left
// half-filled is refused with a message; Enter moves exactly one cell and
// writes each value into its own column; Enter and Escape act on the cell
// before the window.

#include "AdminWorld.h"
#include "ChildByName.h"
#include "admin/StoreTableModel.h"
#include "admin/ui/TdizaynFrm.h"
#include "admin/ui/TprotokolForm.h"
#include "store/StoreDownloads.h"
#include "store/TsqliteDM.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTabWidget>
#include <QTableView>

using namespace vl::server;
using namespace vl::test;

namespace {

// Delivers the key at once, without the event queue or keyboard focus. QApplication passes a key
// press that a widget ignores on to its parent, which is how an Escape sent to the view can reach
// the dialog.
void press(QWidget* target, int key)
{
    QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(target, &event);
}

// The cast is unchecked: it fits only views whose model is the StoreTableModel itself, with no
// proxy in between.
StoreTableModel& modelOf(QTableView& view)
{
    return *static_cast<StoreTableModel*>(view.model());
}

// The editor open in the view's current cell.
QWidget* openEditor(QTableView& view)
{
    // Direct children only, so that a line edit inside a combo box is not returned in place of the
    // combo. Hidden widgets are skipped, which leaves out an editor already closed but not yet
    // deleted.
    for (QWidget* w : view.viewport()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if ((qobject_cast<QComboBox*>(w) || qobject_cast<QLineEdit*>(w)) && w->isVisible())
            return w;
    return nullptr;
}

// The ways to abandon an appended row; the first test runs them all against its five grids.
enum class Leave { CloseWindow, EscapeInEditor, EscapeWithoutEditor, OtherRow };

const char* nameOf(Leave leave)
{
    switch (leave) {
    case Leave::CloseWindow: return "window closed";
    case Leave::EscapeInEditor: return "Escape in the cell's editor";
    case Leave::EscapeWithoutEditor: return "Escape with no cell in edit";
    case Leave::OtherRow: return "another row chosen";
    }
    return "";
}

// Googletest builds a new fixture per test, so every test starts with its own folder, store and
// adapter.
class GridRows : public ::testing::Test {
protected:
    void SetUp() override
    {
        // One stored row in every grid, so there is another row to go to.
        TsqliteDM dm(m_world.storeFile());
        // PRNTYPE 0 matches the type that open() passes to ShowPrintDesign, so the row appears in
        // dzGrid.
        dm.conn().exec("INSERT INTO TBLPRINTER (PRNTYPE, ISLEM, PRNDATA) VALUES (0, 4, 'Firma(1,1)')");
        dm.conn().exec("INSERT INTO TBLPROTOKOLBASLIK (ID, KOD, BASLAMA, BITIS, KDVDAHIL) "
                       "VALUES (1, 'P1', '2026-01-01 00:00:00', '2026-12-31 00:00:00', 0)");
        // PROTOKOLID 1, here and in the next two inserts, ties the rows to the protocol with ID 1
        // inserted above.
        dm.conn().exec("INSERT INTO TBLPROTOKOLCARI (PROTOKOLID, OPERAND, FIELDNAME, FLDVALUE) VALUES (1, 4, 0, 'C1')");
        dm.conn().exec("INSERT INTO TBLPROTOKOLSTOK (PROTOKOLID, OPERAND, FIELDNAME, FLDVALUE, FIYATTIP, FIYAT) "
                       "VALUES (1, 0, 0, 'A', 0, 2)");
        dm.conn().exec("INSERT INTO TBLPROTOKOLKAMPANYA (PROTOKOLID, STOKID, MIKTAR, HEDEFSTOK, HEDEFMIKTAR) "
                       "VALUES (1, 1, 10, 1, 1)");
    }

    QDialog* openProtocols()
    {
        QDialog* form = ShowProtocols(m_world.context(), nullptr);
        auto* status = child<QLabel>(form, "lblErp");
        // The window is ready for the tests once its status label is empty. A timeout is recorded
        // with the label's last text, but the form is still returned.
        EXPECT_TRUE(AdminWorld::wait([&] { return status->text().isEmpty(); })) << status->text().toStdString();
        return form;
    }
    // Opens the window that holds the named grid: the print design for dzGrid, otherwise the
    // protocol window with the grid's tab in front. gridStok is on tab 1 and gridKampanya on tab
    // 2; gridCari and gridProtokoller use tab 0. The tab matters because openEditor() accepts only
    // visible editors.
    QDialog* open(const char* grid)
    {
        if (QByteArray(grid) == "dzGrid")
            return ShowPrintDesign(m_world.context(), 0, nullptr);
        QDialog* form = openProtocols();
        const QByteArray name(grid);
        child<QTabWidget>(form, "pcProtokol")->setCurrentIndex(name == "gridStok" ? 1 : name == "gridKampanya" ? 2 : 0);
        return form;
    }
    // Every row of the grids' tables and what the devices download of them.
    QByteArray stored()
    {
        // A separate connection, so the result shows what is in the store and not what a model
        // holds in memory.
        TsqliteDM dm(m_world.storeFile());
        QByteArray all;
        for (const char* table :
             {"TBLPRINTER", "TBLPROTOKOLBASLIK", "TBLPROTOKOLCARI", "TBLPROTOKOLSTOK", "TBLPROTOKOLKAMPANYA"})
            all +=
                QByteArray::number(dm.conn().execAndGet(std::string("SELECT COUNT(*) FROM ") + table).getInt()) + ' ';
        // The counts catch a row that the downloads leave out, and the streams catch a changed
        // value that leaves the counts alone.
        return all + CreateDizaynStream(m_world.storeFile()) + CreateProtokolStream(m_world.storeFile(), -1);
    }

    AdminWorld m_world;
};

} // namespace

TEST_F(GridRows, ARowAppendedAndLeftIsNeitherStoredNorDownloaded)
{
    // Taken once for all 20 rounds: since no round may change the store, a row left behind by one
    // fails its own comparison.
    const QByteArray before = stored();
    for (const char* grid : {"dzGrid", "gridProtokoller", "gridCari", "gridStok", "gridKampanya"}) {
        for (Leave leave : {Leave::CloseWindow, Leave::EscapeInEditor, Leave::EscapeWithoutEditor, Leave::OtherRow}) {
            SCOPED_TRACE(std::string(grid) + ", " + nameOf(leave));
            // Becomes null if closing the window also destroys it, which keeps the delete at the
            // end of the round valid.
            QPointer<QDialog> form = open(grid);
            auto& view = *child<QTableView>(form, grid);
            StoreTableModel& model = modelOf(view);
            click(form, (std::string(grid) + "Append").c_str());
            // The stored row is row 0 and the appended one is row 1, hence two rows and
            // pendingRow() 1.
            ASSERT_EQ(model.rowCount(), 2);
            ASSERT_EQ(model.pendingRow(), 1);
            QWidget* editor = openEditor(view);
            ASSERT_NE(editor, nullptr) << "the new row opens in its first cell";
            switch (leave) {
            case Leave::CloseWindow: form->close(); break;
            case Leave::EscapeInEditor:
                press(editor, Qt::Key_Escape);
                // The row may go only when the event loop turns, so the count is waited for and
                // not read at once.
                EXPECT_TRUE(AdminWorld::wait([&] { return model.rowCount() == 1; }));
                EXPECT_TRUE(form->isVisible()) << "the Escape was the editor's";
                break;
            case Leave::EscapeWithoutEditor:
                // Closes the editor by the delegate's own signal, without committing; NoHint keeps
                // the view from opening another cell.
                emit view.itemDelegate()->closeEditor(editor, QAbstractItemDelegate::NoHint);
                ASSERT_EQ(view.indexWidget(view.currentIndex()), nullptr);
                // Two presses with different effects: the first takes the row from 2 back to 1 and
                // leaves the window open, and the second finds nothing pending and closes it.
                press(&view, Qt::Key_Escape);
                EXPECT_EQ(model.rowCount(), 1);
                EXPECT_TRUE(form->isVisible()) << "the first Escape takes the new row";
                press(&view, Qt::Key_Escape);
                EXPECT_FALSE(form->isVisible()) << "nothing in edit, nothing unsaved: the window closes";
                break;
            case Leave::OtherRow:
                view.setCurrentIndex(model.index(0, 0));
                EXPECT_TRUE(AdminWorld::wait([&] { return model.rowCount() == 1; }));
                break;
            }
            // Deleted before the store is compared, so that anything written while the window is
            // torn down would show.
            delete form;
            EXPECT_EQ(stored(), before);
        }
    }
    EXPECT_TRUE(m_world.notifier().errors.isEmpty()) << m_world.notifier().errors.join('\n').toStdString();
}

TEST_F(GridRows, AHalfFilledRowIsRefusedWithAMessageAndAnEmptyOperatorNeedsNoValue)
{
    const QByteArray before = stored();
    QDialog* form = open("gridStok");
    auto& view = *child<QTableView>(form, "gridStok");
    StoreTableModel& model = modelOf(view);
    // Finds cells by column name, so the test does not depend on the order of the columns.
    const auto cell = [&](int row, const char* column) { return model.index(row, model.columnOf(column)); };

    click(form, "gridStokAppend");
    // setData() succeeds although the row is incomplete: the value is kept in the pending row,
    // whose id stays 0 until it is stored.
    ASSERT_TRUE(model.setData(cell(1, "FIELDNAME"), 1, Qt::EditRole));
    EXPECT_EQ(model.idAt(1), 0) << "not stored yet";
    click(form, "gridStokAppend");
    EXPECT_EQ(model.rowCount(), 2) << "no second new row while the first lacks values";
    // Moving to the stored row drops the incomplete one, which gives the second message; the
    // refused append gave the first. Both name the four empty columns and not FIELDNAME, which was
    // filled.
    view.setCurrentIndex(model.index(0, 0));
    ASSERT_TRUE(AdminWorld::wait([&] { return model.rowCount() == 1; }));
    EXPECT_EQ(m_world.notifier().errors,
              QStringList({QStringLiteral("Önce yeni satırı tamamlayın; eksik: \"İşlem\", \"Değer\", \"Fiyat Adı\", "
                                          "\"Fiyat\"."),
                           QStringLiteral("Yeni satır kaydedilmedi; eksik: \"İşlem\", \"Değer\", \"Fiyat Adı\", "
                                          "\"Fiyat\".")}));
    EXPECT_EQ(stored(), before);

    // "Dolu" compares with no value: the rule is complete without one.
    m_world.notifier().errors.clear();
    // The dropped row freed its place, so the new one is row 1 again.
    click(form, "gridStokAppend");
    for (const auto& [column, value] : {std::pair{"FIELDNAME", 1}, {"OPERAND", 7}, {"FIYATTIP", 1}, {"FIYAT", 5}})
        ASSERT_TRUE(model.setData(cell(1, column), value, Qt::EditRole)) << column;
    // The fourth value completes the row and stores it without a further step, as the id is no
    // longer 0.
    EXPECT_NE(model.idAt(1), 0);
    delete form;
    TsqliteDM dm(m_world.storeFile());
    // The fixture's own rule has OPERAND 0, so the single match is the new row, with NULL and not
    // an empty text as its value.
    EXPECT_EQ(
        dm.conn().execAndGet("SELECT COUNT(*) FROM TBLPROTOKOLSTOK WHERE OPERAND = 7 AND FLDVALUE IS NULL").getInt(),
        1);
    EXPECT_TRUE(m_world.notifier().errors.isEmpty()) << m_world.notifier().errors.join('\n').toStdString();
}

TEST_F(GridRows, EnterFromEachCampaignColumnLandsInTheNextAndStoresItsOwnValue)
{
    QDialog* form = open("gridKampanya");
    auto& view = *child<QTableView>(form, "gridKampanya");
    StoreTableModel& model = modelOf(view);
    click(form, "gridKampanyaAppend");
    const int row = 1;
    for (int column = 0; column < model.columnCount(); ++column) {
        SCOPED_TRACE(model.headerData(column, Qt::Horizontal, Qt::DisplayRole).toString().toStdString());
        view.setCurrentIndex(model.index(row, column));
        view.edit(model.index(row, column));
        QWidget* editor = openEditor(view);
        ASSERT_NE(editor, nullptr);
        // Drop-downs take their first entry; text cells get the column's number plus one, so
        // column 3 gets "4" and a value that lands in the wrong column is noticed.
        if (auto* combo = qobject_cast<QComboBox*>(editor))
            combo->setCurrentIndex(0);
        else
            static_cast<QLineEdit*>(editor)->setText(QString::number(column + 1));
        press(editor, Qt::Key_Return);
        const bool last = column + 1 == model.columnCount();
        ASSERT_TRUE(AdminWorld::wait([&] { return view.currentIndex() != model.index(row, column); }));
        // The wait ends at the first change of cell. Two more rounds of events give an unwanted
        // second move time to happen, so a skipped cell fails the check below.
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        // After the last column the target is row 2, column 0, which exists only if Enter has
        // appended another row.
        EXPECT_EQ(view.currentIndex(), last ? model.index(row + 1, 0) : model.index(row, column + 1));
    }
    // Each number typed went into the column it was typed in.
    for (const char* column : {"MIKTAR", "HEDEFMIKTAR", "FIAT", "ISKONTO1", "ISKONTO4", "OPSIYONGUN"})
        EXPECT_EQ(model.valueAt(row, QString::fromLatin1(column)).toDouble(), model.columnOf(column) + 1) << column;
    EXPECT_NE(model.idAt(row), 0) << "complete, so stored";
    EXPECT_EQ(model.pendingRow(), row + 1) << "the last Enter started a new row";
    delete form;
}

TEST_F(GridRows, EnterOpensTheCellAndNeverPressesTheWindowsButton)
{
    QPointer<QDialog> form = open("dzGrid");
    auto& view = *child<QTableView>(form, "dzGrid");
    // Column 1 is edited with a line edit, which the unchecked cast below relies on.
    view.setCurrentIndex(view.model()->index(0, 1));
    press(&view, Qt::Key_Return);
    // A dialog answers an Enter it receives by clicking its default button, so the window staying
    // open shows that the view kept the key.
    EXPECT_TRUE(form->isVisible());
    ASSERT_NE(view.indexWidget(view.currentIndex()), nullptr) << "Enter opened the cell";
    QWidget* editor = openEditor(view);
    ASSERT_NE(editor, nullptr);
    static_cast<QLineEdit*>(editor)->setText(QStringLiteral("Firma(2,2)"));
    press(editor, Qt::Key_Return);
    // Waits for the editor to close before the model is read, since the typed text has to be
    // committed first.
    ASSERT_TRUE(AdminWorld::wait([&] { return view.indexWidget(view.currentIndex()) == nullptr; }));
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(modelOf(view).valueAt(0, QStringLiteral("PRNDATA")).toString(), QStringLiteral("Firma(2,2)"));
    click(form, "btnKapat");
    EXPECT_FALSE(form->isVisible());
    delete form;
}
