// Rows already stored, in the administration grids offscreen on a real store
// file with the real 4M1A adapter: emptying a required value of a layout
// item, a protocol, a customer rule, a stock rule or a campaign is refused
// with one message naming the column, and neither the store nor what the
// devices download changes; an editor passed through with Tab whose focus a
// message box takes writes nothing; an emptied number is NULL and shows
// empty; a whole-number cell refuses "12,5" whole; a window closed with a
// half-filled new row says so, whichever way it is closed.

#include "AdminWorld.h"
#include "ChildByName.h"
#include "NumberFieldKeys.h"
#include "admin/StoreTableModel.h"
#include "admin/ui/TdizaynFrm.h"
#include "admin/ui/TprotokolForm.h"
#include "store/StoreDownloads.h"
#include "store/TsqliteDM.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QTabWidget>
#include <QTableView>

using namespace vl::server;
using namespace vl::test;

namespace {

// The cast is unchecked, so this works only for a view that holds a StoreTableModel directly; a
// proxy model in between would need unwrapping first.
StoreTableModel& gridModel(QTableView& view)
{
    return *static_cast<StoreTableModel*>(view.model());
}

// The editor open in the view's current cell.
QWidget* cellEditor(QTableView& view)
{
    // Null when the cell has no open editor, which the tests below use as the sign that an editor
    // has closed.
    return view.indexWidget(view.currentIndex());
}

// Asks for the display text, which for a choice column is the name and not the code: OPERAND 7
// comes back as "Dolu".
QString shownIn(StoreTableModel& model, int row, const char* column)
{
    return model.data(model.index(row, model.columnOf(QString::fromLatin1(column))), Qt::DisplayRole).toString();
}

// SetUp stores one row in each table, so the tests address the stored row as row 0 and a newly
// appended one as row 1.
class StoredRows : public ::testing::Test {
protected:
    void SetUp() override
    {
        TsqliteDM dm(m_world.storeFile());
        dm.conn().exec("INSERT INTO TBLPRINTER (PRNTYPE, ISLEM, PRNDATA) VALUES (0, 4, 'Firma(1,1)')");
        // No end day: a day picker passed through must not invent one.
        dm.conn().exec("INSERT INTO TBLPROTOKOLBASLIK (ID, KOD, BASLAMA, BITIS, KDVDAHIL) "
                       "VALUES (1, 'P1', '2026-01-01 00:00:00', NULL, 0)");
        // PROTOKOLID 1 ties this rule, and the stock rule and campaign after it, to the protocol
        // stored above with ID 1.
        dm.conn().exec("INSERT INTO TBLPROTOKOLCARI (PROTOKOLID, OPERAND, FIELDNAME, FLDVALUE) VALUES (1, 4, 0, 'C1')");
        // No first discount, a second one of 5.
        dm.conn().exec("INSERT INTO TBLPROTOKOLSTOK (PROTOKOLID, OPERAND, FIELDNAME, FLDVALUE, FIYATTIP, FIYAT, "
                       "ISKONTO2) VALUES (1, 0, 0, 'A', 1, 2.5, 5)");
        // The two stock IDs of 0 only hold the place until openProtocols() puts in a card the ERP
        // really lists. The 30 in OPSIYONGUN is the value later tests expect to see kept or
        // emptied.
        dm.conn().exec("INSERT INTO TBLPROTOKOLKAMPANYA (PROTOKOLID, STOKID, MIKTAR, HEDEFSTOK, HEDEFMIKTAR, "
                       "OPSIYONGUN) VALUES (1, 0, 10, 0, 1, 30)");
    }

    // The protocol editor on the tab of grid, its stock cards read; the
    // campaign names the first stock card the ERP lists.
    QDialog* openProtocols(const char* grid)
    {
        QDialog* form = ShowProtocols(m_world.context(), nullptr);
        auto* status = child<QLabel>(form, "lblErp");
        // The label turns empty once the stock cards are read, and the choices below depend on
        // that. EXPECT is used because gtest's ASSERT macros can't stand in a function that
        // returns a value.
        EXPECT_TRUE(AdminWorld::wait([&] { return status->text().isEmpty(); })) << status->text().toStdString();
        StoreTableModel& campaigns = gridModel(*child<QTableView>(form, "gridKampanya"));
        const auto& cards = campaigns.columnAt(campaigns.columnOf(QStringLiteral("STOKID"))).choices;
        EXPECT_TRUE(cards && !cards->items().isEmpty());
        // Tested again because a failed EXPECT doesn't stop the function, and front() on an empty
        // list would be undefined.
        if (cards && !cards->items().isEmpty()) {
            TsqliteDM dm(m_world.storeFile());
            // One arg() call fills both places, since QString replaces every occurrence of the
            // same marker. Both stock columns thus get a code that has a name to show.
            dm.conn().exec(QStringLiteral("UPDATE TBLPROTOKOLKAMPANYA SET STOKID = %1, HEDEFSTOK = %1")
                               .arg(cards->items().front().code)
                               .toStdString());
            // The update went past the model through another connection, so the grid has to read
            // its row again.
            campaigns.select();
        }
        const QByteArray name(grid);
        // Any other name, here gridCari and gridProtokoller, gets the first tab.
        child<QTabWidget>(form, "pcProtokol")->setCurrentIndex(name == "gridStok" ? 1 : name == "gridKampanya" ? 2 : 0);
        return form;
    }
    // The window has no parent, so the caller owns it and has to delete it.
    QDialog* open(const char* grid)
    {
        return QByteArray(grid) == "dzGrid" ? ShowPrintDesign(m_world.context(), 0, nullptr) : openProtocols(grid);
    }

    // Every stored value of the grids' tables, NULL told from 0 and from
    // empty text, and what the devices download of them.
    QByteArray stored()
    {
        // Reads through a connection of its own, so it sees what is really in the file and not
        // what a grid holds. The order by ID keeps two results comparable byte by byte.
        TsqliteDM dm(m_world.storeFile());
        QByteArray all;
        for (const char* table :
             {"TBLPRINTER", "TBLPROTOKOLBASLIK", "TBLPROTOKOLCARI", "TBLPROTOKOLSTOK", "TBLPROTOKOLKAMPANYA"}) {
            SQLite::Statement q(dm.conn(), std::string("SELECT * FROM ") + table + " ORDER BY ID");
            while (q.executeStep()) {
                for (int c = 0; c < q.getColumnCount(); ++c)
                    all += q.getColumn(c).isNull() ? QByteArray("NULL") : QByteArray(q.getColumn(c).getText());
                all += '\n';
            }
        }
        return all + CreateDizaynStream(m_world.storeFile()) + CreateProtokolStream(m_world.storeFile(), -1);
    }
    // Messages pile up here, so a loop that compares the whole list has to clear it after each
    // case.
    QStringList& errors() { return m_world.notifier().errors; }

    AdminWorld m_world;
};

} // namespace

TEST_F(StoredRows, EmptyingARequiredValueIsRefusedAndTheDownloadStaysTheSame)
{
    struct Case {
        const char* grid;
        const char* column;
        const char* header;
    };
    const Case cases[] = {
        {"dzGrid", "ISLEM", "İşlem"},
        {"gridProtokoller", "KOD", "Protokol Kodu"},
        {"gridCari", "FIELDNAME", "Alan Adı"},
        {"gridCari", "OPERAND", "İşlem"},
        {"gridCari", "FLDVALUE", "Değer"},
        {"gridStok", "FIELDNAME", "Alan Adı"},
        {"gridStok", "OPERAND", "İşlem"},
        {"gridStok", "FLDVALUE", "Değer"},
        {"gridStok", "FIYATTIP", "Fiyat Adı"},
        {"gridStok", "FIYAT", "Fiyat"},
        {"gridKampanya", "STOKID", "İşlem Stok"},
        {"gridKampanya", "MIKTAR", "İşlem Miktar"},
        {"gridKampanya", "HEDEFSTOK", "Hedef Stok"},
        {"gridKampanya", "HEDEFMIKTAR", "Hedef Miktar"},
    };
    for (const Case& c : cases) {
        // The header alone would not tell the cases apart: "İşlem" is the title of ISLEM in one
        // grid and of OPERAND in two others.
        SCOPED_TRACE(std::string(c.grid) + ", " + c.column);
        std::unique_ptr<QDialog> form(open(c.grid));
        // Taken only after the window is open, because openProtocols() itself updates the campaign
        // row.
        const QByteArray before = stored();
        auto& view = *child<QTableView>(form.get(), c.grid);
        StoreTableModel& model = gridModel(view);
        const QModelIndex cell = model.index(0, model.columnOf(QString::fromLatin1(c.column)));
        const QString was = shownIn(model, 0, c.column);
        // A cell that started out empty would pass the later checks without anything having been
        // refused.
        ASSERT_FALSE(was.isEmpty());

        view.setCurrentIndex(cell);
        view.edit(cell);
        QWidget* editor = cellEditor(view);
        ASSERT_NE(editor, nullptr);
        // Choice columns are edited in a combo box and the others in a line edit. The cast below
        // relies on there being no third kind, so a column with another editor needs a branch of
        // its own.
        if (auto* combo = qobject_cast<QComboBox*>(editor))
            combo->clearEditText();
        else
            static_cast<QLineEdit*>(editor)->clear();
        pressKey(editor, Qt::Key_Return);
        // The editor may close only when later events are handled, so the message and the store
        // are read after it has gone.
        ASSERT_TRUE(AdminWorld::wait([&] { return !cellEditor(view); }));

        // Comparing the whole list also proves that there was exactly one message.
        EXPECT_EQ(errors(), QStringList(QStringLiteral("\"%1\" boş bırakılamaz.").arg(QString::fromUtf8(c.header))));
        EXPECT_EQ(shownIn(model, 0, c.column), was) << "the cell keeps its stored value";
        EXPECT_EQ(stored(), before);
        errors().clear();
    }
}

TEST_F(StoredRows, AnOperatorThatNeedsAValueIsRefusedOnARuleWithoutOne)
{
    {
        TsqliteDM dm(m_world.storeFile());
        // The rule is valid as it stands, since operator 7 needs no value. It becomes incomplete
        // only by the change to operator 4 below.
        dm.conn().exec("UPDATE TBLPROTOKOLCARI SET OPERAND = 7, FLDVALUE = NULL"); // "Dolu"
    }
    std::unique_ptr<QDialog> form(open("gridCari"));
    const QByteArray before = stored();
    StoreTableModel& model = gridModel(*child<QTableView>(form.get(), "gridCari"));
    EXPECT_FALSE(model.setData(model.index(0, model.columnOf(QStringLiteral("OPERAND"))), 4, Qt::EditRole));
    // The message names the empty value column, not the operator column that was edited, because
    // the missing value is what the user has to supply.
    EXPECT_EQ(errors(), QStringList(QStringLiteral("\"Değer\" boş bırakılamaz.")));
    EXPECT_EQ(shownIn(model, 0, "OPERAND"), QStringLiteral("Dolu"));
    EXPECT_EQ(stored(), before);
}

TEST_F(StoredRows, AnEmptiedNumberIsStoredAsNothingAndShowsEmpty)
{
    std::unique_ptr<QDialog> form(open("gridKampanya"));
    // Both values are set through the model without an editor, so it doesn't matter that gridStok
    // lies on a tab that isn't in front.
    for (const auto& [grid, column] : {std::pair{"gridStok", "ISKONTO2"}, {"gridKampanya", "OPSIYONGUN"}}) {
        SCOPED_TRACE(column);
        StoreTableModel& model = gridModel(*child<QTableView>(form.get(), grid));
        ASSERT_FALSE(shownIn(model, 0, column).isEmpty());
        ASSERT_TRUE(
            model.setData(model.index(0, model.columnOf(QString::fromLatin1(column))), QString(), Qt::EditRole));
        EXPECT_EQ(shownIn(model, 0, column), QString());
        // The first look checks what the model keeps after the edit, the second what it gets back
        // from the store.
        model.select();
        EXPECT_EQ(shownIn(model, 0, column), QString());
    }
    TsqliteDM dm(m_world.storeFile());
    // IS NULL tells a missing number from a stored 0 or an empty text; the count of 1 is the
    // single row from SetUp.
    EXPECT_EQ(dm.conn().execAndGet("SELECT COUNT(*) FROM TBLPROTOKOLSTOK WHERE ISKONTO2 IS NULL").getInt(), 1);
    EXPECT_EQ(dm.conn().execAndGet("SELECT COUNT(*) FROM TBLPROTOKOLKAMPANYA WHERE OPSIYONGUN IS NULL").getInt(), 1);
    EXPECT_TRUE(errors().isEmpty()) << errors().join('\n').toStdString();
}

TEST_F(StoredRows, AnEditorPassedThroughWithTabWhoseFocusAMessageTakesWritesNothing)
{
    struct Case {
        const char* grid;
        const char* from;
        const char* to;
    };
    // Both target cells are NULL in the stored rows, so a 0 or a day written by the closing editor
    // would show. The columns left behind, FIYAT and BASLAMA, hold values that must not change
    // either.
    for (const Case& c : {Case{"gridStok", "FIYAT", "ISKONTO1"}, Case{"gridProtokoller", "BASLAMA", "BITIS"}}) {
        SCOPED_TRACE(c.to);
        std::unique_ptr<QDialog> form(open(c.grid));
        const QByteArray before = stored();
        auto& view = *child<QTableView>(form.get(), c.grid);
        StoreTableModel& model = gridModel(view);
        // Keyboard focus belongs to the active window, and offscreen no user activates one, so the
        // test does it itself.
        QApplication::setActiveWindow(form.get());
        const QModelIndex from = model.index(0, model.columnOf(QString::fromLatin1(c.from)));
        const QModelIndex to = model.index(0, model.columnOf(QString::fromLatin1(c.to)));
        view.setCurrentIndex(from);
        view.edit(from);
        ASSERT_NE(cellEditor(view), nullptr);
        cellEditor(view)->setFocus();
        // Sent to whichever widget has the focus, which may be a part of the editor and not the
        // editor itself.
        pressKey(QApplication::focusWidget(), Qt::Key_Tab);
        // Tab has to close the first editor and open one in the next cell, so both the new
        // position and the new editor are awaited.
        ASSERT_TRUE(AdminWorld::wait([&] { return view.currentIndex() == to && cellEditor(view); }));
        cellEditor(view)->setFocus();

        QMessageBox box(QMessageBox::Warning, QStringLiteral("Protokoller"), QStringLiteral("Uyarı"));
        // Shown with show() and not exec(), which would hold the test here until someone answered
        // the box.
        box.show();
        // Activating the box takes the focus from the editor. A Qt item delegate commits and
        // closes its editor on losing focus, and this commit must not turn an untouched empty cell
        // into a value.
        QApplication::setActiveWindow(&box);
        ASSERT_TRUE(AdminWorld::wait([&] { return !cellEditor(view); })) << "the editor lost its focus and closed";

        EXPECT_EQ(shownIn(model, 0, c.to), QString());
        EXPECT_EQ(stored(), before);
        EXPECT_TRUE(errors().isEmpty()) << errors().join('\n').toStdString();
    }
}

TEST_F(StoredRows, AWholeNumberCellRefusesATextWithASeparator)
{
    std::unique_ptr<QDialog> form(open("gridKampanya"));
    const QByteArray before = stored();
    auto& view = *child<QTableView>(form.get(), "gridKampanya");
    StoreTableModel& model = gridModel(view);
    for (const QString& typed : {QStringLiteral("12,5"), QStringLiteral("12.5")}) {
        SCOPED_TRACE(typed.toStdString());
        const QModelIndex cell = model.index(0, model.columnOf(QStringLiteral("OPSIYONGUN")));
        view.setCurrentIndex(cell);
        view.edit(cell);
        auto* editor = qobject_cast<QLineEdit*>(cellEditor(view));
        ASSERT_NE(editor, nullptr);
        // With the old text selected, the first key replaces the 30; otherwise the typed
        // characters would be added to it.
        editor->selectAll();
        typeAndEnter(editor, typed);
        ASSERT_TRUE(AdminWorld::wait([&] { return !cellEditor(view); }));
        // Both texts lead to the same message, so a typed comma appears in it as a point.
        EXPECT_EQ(errors(), QStringList(QStringLiteral("Opsiyon Gün: \"12.5\" bir tam sayı değil.")));
        // The old 30 must stand: neither 12, cut off at the separator, nor 125, with the separator
        // dropped, may be stored.
        EXPECT_EQ(shownIn(model, 0, "OPSIYONGUN"), QStringLiteral("30"));
        EXPECT_EQ(stored(), before);
        errors().clear();
    }
}

TEST_F(StoredRows, EveryWayOfClosingSaysAHalfFilledRowWasNotStored)
{
    enum class Way { Kapat, CloseBox, EscapeOutsideTheGrid };
    struct Case {
        const char* grid;
        Way way;
        const char* trace;
    };
    const QString layoutMessage = QStringLiteral("Yeni satır kaydedilmedi; eksik: \"İşlem\".");
    // Only FIELDNAME is filled in the new stock rule, so the other four required columns are
    // missing, and the message lists them in this order.
    const QString ruleMessage =
        QStringLiteral("Yeni satır kaydedilmedi; eksik: \"İşlem\", \"Değer\", \"Fiyat Adı\", \"Fiyat\".");
    const Case cases[] = {
        {"dzGrid", Way::Kapat, "layout, Kapat"},
        {"dzGrid", Way::CloseBox, "layout, close box"},
        {"dzGrid", Way::EscapeOutsideTheGrid, "layout, Escape"},
        {"gridStok", Way::CloseBox, "stock rule, close box"},
        {"gridStok", Way::EscapeOutsideTheGrid, "stock rule, Escape"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.trace);
        // A QPointer turns null if the window deletes itself, so the delete at the end of the loop
        // can't hit it a second time.
        QPointer<QDialog> form = open(c.grid);
        const QByteArray before = stored();
        auto& view = *child<QTableView>(form, c.grid);
        StoreTableModel& model = gridModel(view);
        // The append button carries the name of its grid, for example "dzGridAppend".
        click(form, (std::string(c.grid) + "Append").c_str());
        const bool layout = QByteArray(c.grid) == "dzGrid";
        ASSERT_TRUE(model.setData(
            model.index(1, model.columnOf(layout ? QStringLiteral("PRNDATA") : QStringLiteral("FIELDNAME"))),
            layout ? QVariant(QStringLiteral("Firma(2,2)")) : QVariant(1), Qt::EditRole));
        // Confirms that the new row is still waiting to be completed; without such a row, closing
        // would have nothing to report.
        ASSERT_EQ(model.pendingRow(), 1);
        // Closes an editor that is still open, without a commit and without moving on to another
        // cell, so the row holds only the value set above.
        emit view.itemDelegate()->closeEditor(cellEditor(view), QAbstractItemDelegate::NoHint);
        switch (c.way) {
        case Way::Kapat: click(form, "btnKapat"); break;
        case Way::CloseBox: form->close(); break;
        case Way::EscapeOutsideTheGrid: {
            // The key goes to a control of the window other than the grid.
            QWidget* elsewhere = layout ? static_cast<QWidget*>(child<QWidget>(form, "btnKapat"))
                                        : child<QWidget>(form, "gridProtokoller");
            // A key the control leaves unhandled goes up through its parents to the dialog, which
            // takes Escape as a wish to close.
            pressKey(elsewhere, Qt::Key_Escape);
            break;
        }
        }
        // The message informs but doesn't hold the window back: it has to be closed all the same.
        EXPECT_FALSE(form->isVisible());
        EXPECT_EQ(errors(), QStringList(layout ? layoutMessage : ruleMessage));
        // Deleted before the store is read again, so that anything written while the window is
        // torn down would be noticed too.
        delete form;
        EXPECT_EQ(stored(), before);
        errors().clear();
    }
}
