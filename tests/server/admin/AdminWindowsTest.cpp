// The administration windows as the tray menu opens them, offscreen and
// without an ERP: each opens, is grabbed to a picture (kept in
// $VL_TEST_GRAB_DIR when set), and the settings window reads and writes
// VELMORA.DAT as its buttons say.

#include "AdminWorld.h"
#include "ChildByName.h"
#include "TmainForm.h"
#include "settings/IniFile.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTabWidget>

using namespace vl::server;
using namespace vl::test;

namespace {

// Follows path through the menus, one level per part between the '>' signs, comparing action texts
// exactly. For "Tanımlar>Bölgeler", round 0 finds "Tanımlar" and steps into its submenu, and round
// 1 returns the action "Bölgeler". Parts before the last must belong to entries with a submenu,
// because the search goes on in a->menu(). A last part that matches nothing gives nullptr.
QAction* entry(QMenu& menu, const QString& path)
{
    QMenu* current = &menu;
    const QStringList parts = path.split(QLatin1Char('>'));
    for (int i = 0; i < parts.size(); ++i)
        for (QAction* a : current->actions())
            if (a->text() == parts[i]) {
                if (i == parts.size() - 1)
                    return a;
                current = a->menu();
                // Ends only the walk over this menu's actions; the next part is then looked up in
                // the submenu.
                break;
            }
    return nullptr;
}

// Searches the whole tree below owner by object name and passes over hidden dialogs, so a closed
// window that is still a child of owner is not taken for the one just opened. Returns nullptr when
// none is visible.
QDialog* shownDialog(QWidget& owner, const char* name)
{
    for (auto* d : owner.findChildren<QDialog*>(QString::fromLatin1(name)))
        if (d->isVisible())
            return d;
    return nullptr;
}

void grab(QWidget& window, const char* file)
{
    const QPixmap picture = window.grab();
    EXPECT_FALSE(picture.isNull());
    const QString dir = qEnvironmentVariable("VL_TEST_GRAB_DIR");
    if (!dir.isEmpty()) {
        // The suffix of file picks the image format, and save() creates no folder, so a directory
        // that does not exist fails the test.
        EXPECT_TRUE(picture.save(QDir(dir).filePath(QString::fromLatin1(file))));
    }
}

// Reads without text translation, so a line end stays as its two bytes and comparisons are exact.
// A file that cannot be opened looks like an empty one.
QByteArray bytesOf(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

TEST(AdminWindows, EachOpensFromTheTrayMenu)
{
    AdminWorld world(false);
    // Declared after world and so destroyed before it: the notifier given to the form outlives the
    // form.
    TmainForm form(world.notifier(), world.programDir(), nullptr);
    struct Case {
        const char* entry;
        const char* window;
        const char* caption;
        const char* picture;
    };
    const Case cases[] = {
        {"Ayarlar", "TayarlarFrm", "Ayarlar", "ayarlar.png"},
        {"Tanımlar>Bölgeler", "TbolgelerFrm", "Bölge Tanımları", "bolgeler.png"},
        {"Tanımlar>Protokoller", "TprotokolForm", "Protokoller", "protokoller.png"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry);
        QAction* action = entry(*child<QMenu>(&form, "tipm"), QString::fromUtf8(c.entry));
        ASSERT_NE(action, nullptr);
        action->trigger();
        QDialog* window = shownDialog(form, c.window);
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(window->windowTitle(), QString::fromUtf8(c.caption));
        // Lets pending layout and paint events run before the picture is taken.
        QCoreApplication::processEvents();
        grab(*window, c.picture);
        // The design window opens from the settings window, so this case goes one dialog deeper
        // and closes the inner one first.
        if (QString::fromLatin1(c.window) == QStringLiteral("TayarlarFrm")) {
            click(window, "btnDizayn0");
            QDialog* design = shownDialog(*window, "TdizaynFrm");
            ASSERT_NE(design, nullptr);
            EXPECT_EQ(design->windowTitle(), QStringLiteral("Fatura Dizayn"));
            auto* empty = child<QLabel>(design, "dzGridEmptyText");
            ASSERT_NE(empty, nullptr);
            EXPECT_TRUE(empty->isVisibleTo(design));
            EXPECT_EQ(empty->text(), QStringLiteral("Gösterilecek Veri Buluınamadı"));
            grab(*design, "dizayn.png");
            click(design, "btnKapat");
        }
        window->close();
        QCoreApplication::processEvents();
    }
    // Checked once after the loop, so a window that opened but reported an error still fails the
    // test.
    EXPECT_TRUE(world.notifier().errors.isEmpty()) << world.notifier().errors.join('\n').toStdString();
}

TEST(AdminWindows, SettingsWindowSavesOnKaydetAndLeavesTheFileOnIptal)
{
    AdminWorld world(false);
    const QString file = QDir(world.programDir()).filePath(QStringLiteral("VELMORA.DAT"));
    {
        // The braces close the file, and so flush it, before the form below can read it.
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // No port is given, so the 1453 expected further down cannot come from this file.
        f.write("[DATABASE]\r\nSERVER=erp\r\n");
    }
    TmainForm form(world.notifier(), world.programDir(), nullptr);
    QAction* ayarlar = entry(*child<QMenu>(&form, "tipm"), QStringLiteral("Ayarlar"));

    ayarlar->trigger();
    QDialog* window = shownDialog(form, "TayarlarFrm");
    ASSERT_NE(window, nullptr);
    child<QLineEdit>(window, "edSERVER")->setText(QStringLiteral("changed"));
    click(window, "btnIptal");
    EXPECT_EQ(bytesOf(file), QByteArray("[DATABASE]\r\nSERVER=erp\r\n"));
    QCoreApplication::processEvents();

    // Opening again shows that the text typed before Iptal was dropped: edSERVER is back to "erp".
    ayarlar->trigger();
    window = shownDialog(form, "TayarlarFrm");
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(child<QLineEdit>(window, "edPORT")->text(), QStringLiteral("1453"));
    EXPECT_EQ(child<QLineEdit>(window, "edSERVER")->text(), QStringLiteral("erp"));
    EXPECT_EQ(child<QLineEdit>(window, "edPASSWORD")->echoMode(), QLineEdit::Password);
    child<QLineEdit>(window, "edPASSWORD")->setText(QStringLiteral("gizli"));
    click(window, "btnKaydet");
    EXPECT_FALSE(window->isVisible());
    vl::IniFile saved(file);
    ASSERT_TRUE(saved.load());
    // The port was missing from the file and left untouched in the window, yet Kaydet writes it.
    EXPECT_EQ(saved.value(QStringLiteral("SERVER"), QStringLiteral("PORT")), QStringLiteral("1453"));
    EXPECT_TRUE(
        saved.value(QStringLiteral("DATABASE"), QStringLiteral("PASSWORD")).startsWith(QStringLiteral("ENC1:")));
    // Looks at the raw bytes, so the plain password must not turn up under another key either.
    EXPECT_FALSE(bytesOf(file).contains("gizli"));
}

TEST(AdminWindows, SettingsWindowRefusesAPortTheStartWouldRefuseAndLeavesTheFile)
{
    AdminWorld world(false);
    const QString file = QDir(world.programDir()).filePath(QStringLiteral("VELMORA.DAT"));
    const QByteArray before = "[SERVER]\r\nPORT=1453\r\n[DATABASE]\r\nSERVER=erp\r\n";
    {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(before);
    }
    TmainForm form(world.notifier(), world.programDir(), nullptr);
    entry(*child<QMenu>(&form, "tipm"), QStringLiteral("Ayarlar"))->trigger();
    QDialog* window = shownDialog(form, "TayarlarFrm");
    ASSERT_NE(window, nullptr);
    // Starts from another tab, so that index 0 below proves the refusal switched the tab itself.
    child<QTabWidget>(window, "pcAyarlar")->setCurrentIndex(1);
    child<QLineEdit>(window, "edPORT")->setText(QStringLiteral("abc"));
    // A valid change beside the bad port: the byte comparison below shows that it is held back
    // too, not saved in part.
    child<QLineEdit>(window, "edSERVER")->setText(QStringLiteral("changed"));
    click(window, "btnKaydet");

    EXPECT_TRUE(window->isVisible()) << "the window stays open to mend the port";
    EXPECT_EQ(bytesOf(file), before);
    // Fatal, because front() below needs an element.
    ASSERT_EQ(world.notifier().errors.size(), 1);
    EXPECT_TRUE(
        world.notifier().errors.front().startsWith(QStringLiteral("Server Port \"abc\" geçerli bir port değil")))
        << world.notifier().errors.front().toStdString();
    EXPECT_EQ(child<QTabWidget>(window, "pcAyarlar")->currentIndex(), 0) << "the port's tab is shown";

    child<QLineEdit>(window, "edPORT")->setText(QStringLiteral("8080"));
    // The same window saves once the port is mended, and the server name typed before the refusal
    // is still there to be written.
    click(window, "btnKaydet");
    EXPECT_FALSE(window->isVisible());
    vl::IniFile saved(file);
    ASSERT_TRUE(saved.load());
    EXPECT_EQ(saved.value(QStringLiteral("SERVER"), QStringLiteral("PORT")), QStringLiteral("8080"));
    EXPECT_EQ(saved.value(QStringLiteral("DATABASE"), QStringLiteral("SERVER")), QStringLiteral("changed"));
}
