// Every administration window of vlServer on an office screen (1024 x 768),
// opened as the tray menu and its buttons open it, with the real 4M1A
// adapter: the window lies inside the screen and every command in sight
// shows its whole caption inside it. Each window, and each tab of it, is
// kept as a picture in $VL_TEST_GRAB_DIR when that is set. Qt's own buttons
// read Turkish, and the campaign grid's stock lists show whole codes and
// names.

#include "AdminWorld.h"
#include "ChildByName.h"
#include "ModalDriver.h"
#include "OffscreenScreen.h"
#include "TmainForm.h"
#include "WindowFit.h"
#include "admin/ui/TbolgeDetayForm.h"
#include "admin/ui/TcariListForm.h"
#include "admin/ui/TdizaynFrm.h"
#include "admin/ui/TprotokolForm.h"
#include "store/TsqliteDM.h"

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QCompleter>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTabWidget>
#include <QTableView>

using namespace vl::server;
using namespace vl::test;

namespace {

// Goes down one menu level per part of the path: "Tanımlar>Bölgeler" first finds "Tanımlar", moves
// into its submenu, then returns the action "Bölgeler" found there. Texts must match exactly, and
// each part before the last must name an entry with a submenu, because that menu is searched next.
QAction* menuEntry(QMenu& menu, const QString& path)
{
    QMenu* current = &menu;
    const QStringList parts = path.split(QLatin1Char('>'));
    for (int i = 0; i < parts.size(); ++i)
        for (QAction* a : current->actions())
            if (a->text() == parts[i]) {
                if (i == parts.size() - 1)
                    return a;
                current = a->menu();
                break;
            }
    return nullptr;
}

// The dialog of that class now shown over owner.
template <class Dialog = QDialog>
Dialog* shownOver(QWidget& owner, const char* name = nullptr)
{
    // Polls through AdminWorld::wait until a matching dialog below owner is visible. If several
    // are visible the last one found wins, so a caller closes one window before looking for the
    // next of the same class. The result is nullptr when the wait gives up, and callers have to
    // check it.
    Dialog* shown = nullptr;
    AdminWorld::wait([&] {
        // A null QString makes findChildren accept any object name, so without a name the class
        // alone decides.
        const QString objectName = name ? QString::fromLatin1(name) : QString();
        for (Dialog* d : owner.findChildren<Dialog*>(objectName))
            if (d->isVisible())
                shown = d;
        return shown != nullptr;
    });
    return shown;
}

class AdminWindowFit : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(QGuiApplication::primaryScreen()->size(), kOfficeScreen) << "the tests run on an office screen";
        // The rows go straight into the store before any window opens. They give protocol P1,
        // valid through 2026, one campaign line, which the campaign grid needs for a cell to edit
        // in row 0.
        TsqliteDM dm(m_world.storeFile());
        dm.conn().exec("INSERT INTO TBLPROTOKOLBASLIK (ID, KOD, BASLAMA, BITIS, KDVDAHIL) "
                       "VALUES (1, 'P1', '2026-01-01 00:00:00', '2026-12-31 00:00:00', 0)");
        dm.conn().exec("INSERT INTO TBLPROTOKOLKAMPANYA (PROTOKOLID, STOKID, MIKTAR, HEDEFSTOK, HEDEFMIKTAR) "
                       "VALUES (1, 1, 10, 1, 1)");
        m_form.present();
    }

    // Checks window as shown now and keeps its picture.
    void check(const QString& name, QWidget* window)
    {
        // A failed ASSERT leaves only this helper, not the calling test, so the caller carries on
        // with its next step.
        ASSERT_NE(window, nullptr) << name.toStdString();
        // Pending layout and paint events have to run first, otherwise the window would be
        // measured in a state the user never sees.
        QCoreApplication::processEvents();
        const QStringList faults = windowFitFaults(name, window);
        EXPECT_TRUE(faults.isEmpty()) << faults.join('\n').toStdString();
        EXPECT_TRUE(keepWindowPicture(window, name + QStringLiteral(".png")));
    }
    // Checks window with each of its tabs shown in turn.
    void checkEachTab(const QString& name, QWidget* window, const char* tabsName)
    {
        // Pictures are numbered from 1 while tab indexes start at 0: the tab at index 2 of
        // "server-ayarlar" is kept as "server-ayarlar-3". The first tab is shown again afterwards,
        // so a test that needs another one must select it itself.
        auto* tabs = child<QTabWidget>(window, tabsName);
        for (int i = 0; i < tabs->count(); ++i) {
            tabs->setCurrentIndex(i);
            check(QStringLiteral("%1-%2").arg(name).arg(i + 1), window);
        }
        tabs->setCurrentIndex(0);
    }
    QDialog* openFromMenu(const char* path, const char* window)
    {
        QAction* action = menuEntry(*child<QMenu>(&m_form, "tipm"), QString::fromUtf8(path));
        if (!action)
            return nullptr;
        // The triggered handler has to return while its window is still open; one that blocked in
        // a modal loop would keep shownOver from running until the window had closed.
        action->trigger();
        return shownOver(m_form, window);
    }
    void waitForErp(QWidget* window)
    {
        // An empty lblErp is taken as the sign that the window has finished with the ERP. On a
        // timeout the text still shown becomes the failure message and the test goes on.
        auto* status = child<QLabel>(window, "lblErp");
        EXPECT_TRUE(AdminWorld::wait([&] { return status->text().isEmpty(); })) << status->text().toStdString();
    }

    // The world must be declared before the form: members are built in this order and destroyed in
    // reverse, and the form is constructed from the world's notifier, folder and adapter.
    AdminWorld m_world;
    TmainForm m_form{m_world.notifier(), m_world.programDir(), m_world.adapter()};
};

} // namespace

TEST_F(AdminWindowFit, TheTrayWindowAndTheSettingsWindowWithEveryLayoutEditor)
{
    check(QStringLiteral("server-main"), &m_form);
    QDialog* settings = openFromMenu("Ayarlar", "TayarlarFrm");
    checkEachTab(QStringLiteral("server-ayarlar"), settings, "pcAyarlar");
    // checkEachTab went back to the first tab, so the third is selected again before the layout
    // buttons are clicked.
    child<QTabWidget>(settings, "pcAyarlar")->setCurrentIndex(2);
    for (const int type : {0, 1, 2, 3, 4, 5, 6, 998, 999}) {
        SCOPED_TRACE(type);
        // The type number is part of the button's object name, for example 998 gives
        // "btnDizayn998".
        click(settings, QStringLiteral("btnDizayn%1").arg(type).toLatin1().constData());
        auto* design = shownOver<TdizaynFrm>(*settings);
        check(QStringLiteral("server-dizayn-%1").arg(type), design);
        click(design, "btnKapat");
        // Lets the closing finish before the next round, where shownOver would otherwise accept
        // the editor that is still visible.
        QCoreApplication::processEvents();
    }
    click(settings, "btnIptal");
}

TEST_F(AdminWindowFit, TheRegionEditorItsDialogsAndTheDeleteQuestion)
{
    QDialog* regions = openFromMenu("Tanımlar>Bölgeler", "TbolgelerFrm");
    ASSERT_NE(regions, nullptr);
    waitForErp(regions);
    check(QStringLiteral("server-bolgeler"), regions);

    click(regions, "btnBolgeEkle");
    auto* detail = shownOver<TbolgeDetayForm>(*regions);
    ASSERT_NE(detail, nullptr);
    auto* plasiyer = child<QComboBox>(detail, "cbPlasiyer");
    // The list of the combo box is filled after the window appears; reading it at once could give
    // a count of 0 and select index -1.
    ASSERT_TRUE(AdminWorld::wait([&] { return plasiyer->count() > 0; }));
    child<QLineEdit>(detail, "edAciklama")->setText(QStringLiteral("Merkez Bölge"));
    plasiyer->setCurrentIndex(plasiyer->count() - 1);
    check(QStringLiteral("server-bolge-detay"), detail);
    click(detail, "btnTamam");

    click(regions, "btnKartEkle");
    auto* picker = shownOver<TcariListForm>(*regions);
    ASSERT_NE(picker, nullptr);
    waitForErp(picker);
    check(QStringLiteral("server-cari-listesi"), picker);
    click(picker, "btnIptal");

    bool asked = false;
    // The answer has to be registered before the click, because the click on btnBolgeSil returns
    // only once the question is closed. The flag makes the test fail if no question came up at
    // all.
    onNextModal([&](QDialog& question) {
        asked = true;
        check(QStringLiteral("server-silme-onayi"), &question);
        click(&question, "VLBTN_1");
    });
    click(regions, "btnBolgeSil");
    EXPECT_TRUE(asked);
}

TEST_F(AdminWindowFit, TheProtocolEditorWithEachTab)
{
    QDialog* protocols = openFromMenu("Tanımlar>Protokoller", "TprotokolForm");
    ASSERT_NE(protocols, nullptr);
    waitForErp(protocols);
    checkEachTab(QStringLiteral("server-protokoller"), protocols, "pcProtokol");
}

TEST_F(AdminWindowFit, TheCampaignStockListsShowWholeCodesAndNames)
{
    QDialog* protocols = openFromMenu("Tanımlar>Protokoller", "TprotokolForm");
    ASSERT_NE(protocols, nullptr);
    waitForErp(protocols);
    child<QTabWidget>(protocols, "pcProtokol")->setCurrentIndex(2);
    auto* grid = child<QTableView>(protocols, "gridKampanya");
    // The column is found by its caption, so the test does not depend on the column order; -1
    // remains if no header matches.
    int stockColumn = -1;
    for (int c = 0; c < grid->model()->columnCount(); ++c)
        if (grid->model()->headerData(c, Qt::Horizontal).toString() == QStringLiteral("İşlem Stok"))
            stockColumn = c;
    ASSERT_GE(stockColumn, 0);
    const QModelIndex cell = grid->model()->index(0, stockColumn);
    grid->setCurrentIndex(cell);
    grid->edit(cell);
    QComboBox* combo = nullptr;
    // An open cell editor is a child of the grid's viewport, and the visible combo box there is
    // the one edit() has just opened.
    for (auto* w : grid->viewport()->findChildren<QComboBox*>())
        if (w->isVisible())
            combo = w;
    ASSERT_NE(combo, nullptr);
    ASSERT_GT(combo->count(), 0);
    int widest = 0;
    QString widestText;
    for (int i = 0; i < combo->count(); ++i) {
        const int width = combo->view()->fontMetrics().horizontalAdvance(combo->itemText(i));
        if (width > widest) {
            widest = width;
            widestText = combo->itemText(i);
        }
    }
    // Guards the next check: if every entry fitted the cell, a popup merely as wide as the column
    // would pass without proving anything. With a column of 120 pixels and an entry of 300, the
    // popup must reach 300.
    EXPECT_GT(widest, grid->columnWidth(stockColumn)) << "the list's entries are wider than the cell";

    combo->showPopup();
    QCoreApplication::processEvents();
    EXPECT_GE(combo->view()->viewport()->width(), widest) << widestText.toStdString();
    combo->hidePopup();

    // The completer offers the same entries as a code or a name is typed.
    combo->lineEdit()->setText(widestText.left(3));
    // Setting the text from code does not start completion as typing does, so prefix and popup are
    // driven by hand. The first three characters of the widest entry ensure that at least that
    // entry matches.
    combo->completer()->setCompletionPrefix(widestText.left(3));
    combo->completer()->complete();
    QCoreApplication::processEvents();
    QAbstractItemView* offered = combo->completer()->popup();
    ASSERT_TRUE(offered->isVisible());
    int widestOffered = 0;
    // The popup's model holds only the entries that match the prefix, so the width is measured
    // over these and not over the whole list.
    for (int i = 0; i < offered->model()->rowCount(); ++i)
        widestOffered = std::max(
            widestOffered, offered->fontMetrics().horizontalAdvance(offered->model()->index(i, 0).data().toString()));
    EXPECT_GE(offered->viewport()->width(), widestOffered);
    // The popup is a window of its own, so its position is mapped to screen coordinates before it
    // is compared with the usable screen area.
    const QRect popup(offered->mapToGlobal(QPoint(0, 0)), offered->size());
    EXPECT_TRUE(QGuiApplication::primaryScreen()->availableGeometry().contains(popup));
    offered->hide();
}

TEST(AdminQtTexts, StandardButtonsReadTurkish)
{
    const struct {
        QDialogButtonBox::StandardButton button;
        const char* caption;
    } cases[] = {
        {QDialogButtonBox::Ok, "Tamam"},
        {QDialogButtonBox::Cancel, "İptal"},
        {QDialogButtonBox::Yes, "Evet"},
        {QDialogButtonBox::No, "Hayır"},
    };
    QMessageBox box(QMessageBox::Critical, QStringLiteral("VELMORA Server"), QStringLiteral("Hata"));
    QDialogButtonBox buttons;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.caption);
        buttons.addButton(c.button);
        // Qt may put a mnemonic mark into a caption, so "&Evet" is compared as "Evet".
        EXPECT_EQ(buttons.button(c.button)->text().remove(QLatin1Char('&')), QString::fromUtf8(c.caption));
    }
    // The box was given no buttons, and Qt adds OK only when it is shown; asking for the button
    // earlier would return nullptr.
    box.show();
    auto* ok = qobject_cast<QPushButton*>(box.button(QMessageBox::Ok));
    ASSERT_NE(ok, nullptr) << "a message box without buttons shows OK";
    EXPECT_EQ(ok->text(), QStringLiteral("Tamam"));
    box.close();
}
