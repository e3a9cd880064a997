/*
 * Runs the actions of the database menu (backup, restore, create, download, refresh) on a test
 * database and compares what the user would have been told, word for word. ScriptedUi answers the
 * questions and logs each message, while the files and row counts show what was really done. The
 * tests set the two menus against each other: Admin may go on after a second question when unsent
 * rows would be lost, whereas VeriTabani refuses. A last test covers countUnsent() directly, which
 * sorts unsent rows into named kinds.
 */
#include "client/shell/DatabaseMenuLogic.h"
#include "client/core/ClientTestSupport.h"
#include "client/core/sending/SendStatus.h"
#include "client/core/settings/ClientSettings.h"
#include "client/shell/ShellUi.h"
#include "client/shell/UnsentItems.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

using namespace vl::client;
using vl::test::ClientHome;
using Menu = DatabaseMenuLogic::Menu;

namespace {

// Answers the questions from a script ("Tamam" when it runs out) and
// records what the user would see; an opened screen closes at once.
class ScriptedUi : public ShellUi {
public:
    void message(const QString& title, const QString& text) override { log.append(title + QLatin1Char('|') + text); }
    void plainMessage(const QString& text) override { log.append(QStringLiteral("plain|") + text); }
    void ask(const QString& text, Action onOk, Action onCancel) override
    {
        // Logged before it is answered, so a declined question still leaves its line.
        log.append(QStringLiteral("ask|") + text);
        // takeFirst() uses up one answer per question. With {true, false} the first question is
        // accepted and the second declined; any further one would be accepted again.
        const bool yes = answers.isEmpty() || answers.takeFirst();
        if (yes && onOk)
            onOk();
        if (!yes && onCancel)
            onCancel();
    }
    void openScreen(ShellScreen screen, Closed onClosed) override
    {
        opened.append(screen);
        // Runs between the opening and the closing of the screen, which lets a test change the
        // database as a finished download would have done.
        if (whileOpen)
            whileOpen(screen);
        if (onClosed)
            onClosed(1);
    }
    void openScreenWith(ShellScreen screen, const QVariantMap&, Answered onClosed) override
    {
        // onClosed is held by reference, which works because openScreen() calls the lambda before
        // it returns.
        openScreen(screen, [&onClosed](int result) {
            if (onClosed)
                onClosed(result, {});
        });
    }
    // On the caller's thread, so the test sees the outcome at once.
    void runInBackground(Work work, Finished finished) override
    {
        // Counted so that a test can tell whether an action used the worker at all, though nothing
        // here leaves the calling thread.
        ++background;
        finished(work());
    }

    QStringList log;
    QList<bool> answers;
    QList<ShellScreen> opened;
    std::function<void(ShellScreen)> whileOpen;
    int background = 0;
};

class DatabaseMenu : public ::testing::Test {
protected:
    // Each call makes a new logic object on the fixture's database, UI and downloads folder. What
    // is shared between two menus in one test is therefore the log, the answers and the files.
    DatabaseMenuLogic logic(Menu menu) { return DatabaseMenuLogic(menu, home.dm(), ui, downloads.path()); }

    QString dbPath() { return home.dm().databasePath(); }
    QString backupPath() { return QDir(downloads.path()).filePath(QStringLiteral("VELMORA.DB")); }

    // An entegre of 0 marks the collection as unsent and 1 as sent, which decides whether
    // restoring or creating meets resistance.
    void addCollection(int kartNo, int entegre)
    {
        home.insert(QStringLiteral("TBLCARIGIRIS"),
                    {{QStringLiteral("KARTNO"), kartNo},
                     {QStringLiteral("CARIID"), 1},
                     {QStringLiteral("TUTARI"), 100.0 * kartNo},
                     {QStringLiteral("ENTEGRE"), entegre}});
    }
    qint64 collections() { return home.count(QStringLiteral("SELECT COUNT(*) FROM TBLCARIGIRIS")); }

    ClientHome home;
    QTemporaryDir downloads;
    ScriptedUi ui;
};

// Takes a backup, adds a row, restores, and finds the state of the backup again. Every question is
// accepted, as no answers are scripted.
TEST_F(DatabaseMenu, BackupAndRestoreOfADatabaseWithUnsentRows)
{
    addCollection(1, 0);
    home.insert(QStringLiteral("TBLSATFATBASLIK"), {{QStringLiteral("KARTNO"), 1}, {QStringLiteral("ENTEGRE"), 0}});
    DatabaseMenuLogic admin = logic(Menu::Admin);

    admin.backup();
    EXPECT_EQ(
        ui.log,
        QStringList{QStringLiteral("Bilgi|Data Dosyası: ") + backupPath() + QStringLiteral("\rKonumuna Yedeklendi")});
    ASSERT_TRUE(QFileInfo::exists(backupPath()));
    // The backup has to be complete in its one file. A "-wal" file beside it would mean that
    // SQLite still keeps some of the changes outside.
    EXPECT_FALSE(QFileInfo::exists(backupPath() + QStringLiteral("-wal")));
    EXPECT_TRUE(home.dm().isConnected());

    // Work goes on after the backup: one more unsent collection.
    addCollection(2, 0);
    ASSERT_EQ(collections(), 2);

    // The administrator restores: overwrite question, then the second one naming what is lost.
    ui.log.clear();
    admin.restore();
    // Two questions and the closing message; checked first because the lines below index the log.
    ASSERT_EQ(ui.log.size(), 3);
    EXPECT_EQ(ui.log[0],
              QStringLiteral("ask|") + dbPath()
                  + QStringLiteral("\rData Dosyası Mevcut\r\nÜstüne Yazılsın mı?\r\n(Tüm Veriler Silinir)"));
    // The counts describe the live database that is about to be lost, not the backup: collections
    // 1 and 2 are both unsent, although the backup holds just the first.
    EXPECT_EQ(ui.log[1],
              QStringLiteral("ask|Entegre Edilmemiş\r1 ADET SATIŞ FATURASI\r2 ADET TAHSİLAT\rVar.\r\n"
                             "Gönderilmemiş Veriler Silinecek\r\nYine De Devam Edilsin mi?"));
    EXPECT_EQ(ui.log[2], QStringLiteral("Bilgi|Yedek Dosyası: ") + backupPath() + QStringLiteral("\rTekrar Yüklendi"));
    EXPECT_TRUE(home.dm().isConnected());
    // The backup's rows are back, still unsent.
    EXPECT_EQ(collections(), 1);
    EXPECT_EQ(home.count(QStringLiteral("SELECT COUNT(*) FROM TBLCARIGIRIS WHERE ENTEGRE = 0 AND KARTNO = 1")), 1);
    EXPECT_EQ(home.count(QStringLiteral("SELECT COUNT(*) FROM TBLSATFATBASLIK")), 1);

    // The restored file is a working database.
    addCollection(3, 1);
    EXPECT_EQ(collections(), 2);
}

TEST_F(DatabaseMenu, AdministratorCanDeclineTheSecondQuestion)
{
    // The row in the backup is already sent, so the second question can only come from the unsent
    // collection added after the backup.
    addCollection(1, 1);
    DatabaseMenuLogic admin = logic(Menu::Admin);
    admin.backup();
    addCollection(2, 0);

    // Declining the first question leaves one line in the log, declining the second leaves two.
    // Both collections must still be there each time, so nothing may be overwritten before the
    // last answer.
    for (const QList<bool>& answers : {QList<bool>{false}, QList<bool>{true, false}}) {
        ui.log.clear();
        ui.answers = answers;
        admin.restore();
        EXPECT_EQ(ui.log.size(), answers.size());
        EXPECT_EQ(collections(), 2);
    }
    ui.log.clear();
    ui.answers = {true, false};
    admin.createDatabase();
    EXPECT_EQ(ui.log.size(), 2);
    EXPECT_EQ(collections(), 2);

    // Nothing unsent: one question is enough.
    home.dm().ExecQ(QStringLiteral("UPDATE TBLCARIGIRIS SET ENTEGRE = 1"), false);
    ui.log.clear();
    admin.createDatabase();
    EXPECT_EQ(
        ui.log,
        (QStringList{QStringLiteral("ask|") + dbPath()
                         + QStringLiteral("\rData Dosyası Mevcut\r\nYeniden Oluşturulsun mu?\r\n(Tüm Veriler Silinir)"),
                     QStringLiteral("plain|Data Dosyası\r\rOluşturuldu")}));
    // The new database has the tables but none of the old rows.
    EXPECT_EQ(collections(), 0);
    EXPECT_TRUE(home.dm().isConnected());
}

// In the VeriTabani menu unsent rows end creating and restoring with an error, without any
// question. What counts as unsent differs by table: ENTEGRE of 0 or null for the document headers,
// a negative KARTNO for a new customer, and for the log and the shipments the row as given here is
// enough.
TEST_F(DatabaseMenu, EveryUnsentKindBlocksTheDatabaseFormsCreateAndRestore)
{
    struct Case {
        QString table;
        QVariantMap row;
        QString modul;
    };
    const QList<Case> cases = {
        {QStringLiteral("TBLALSIPBASLIK"), {{QStringLiteral("ENTEGRE"), 0}}, QStringLiteral("ALINAN SİPARİŞ")},
        {QStringLiteral("TBLSTOKCIKISBASLIK"), {{QStringLiteral("ENTEGRE"), QVariant()}}, QStringLiteral("STOK ÇIKIŞ")},
        {QStringLiteral("TBLLOG"), {{QStringLiteral("MODUL"), 998}}, QStringLiteral("LOG")},
        {QStringLiteral("TBLSIPARISSEVK"), {{QStringLiteral("SIPARISID"), 4}}, QStringLiteral("SEVKİYAT")},
        {QStringLiteral("TBLCARI"), {{QStringLiteral("KARTNO"), -1}}, QStringLiteral("YENİ CARİ")},
        {QStringLiteral("TBLSAYIM"), {{QStringLiteral("SAYIMADI"), QStringLiteral("A")}}, QStringLiteral("SAYIM")},
    };
    for (const Case& c : cases) {
        // A new database and folder for each row, so that the message names this one kind and no
        // backup is left over from the row before.
        ClientHome fresh;
        fresh.insert(c.table, c.row);
        QTemporaryDir folder;
        ScriptedUi answers;
        DatabaseMenuLogic form(Menu::VeriTabani, fresh.dm(), answers, folder.path());
        // Puts a backup in place, so that a missing file cannot be what stops restore() further
        // down. Its own message is cleared right after.
        form.backup();
        answers.log.clear();

        const QString refusal =
            QStringLiteral("Hata|Entegre Edilmemiş\r1 ADET ") + c.modul + QStringLiteral("\rVar. Güncelleme Yapılamaz");
        form.createDatabase();
        form.restore();
        EXPECT_EQ(answers.log, (QStringList{refusal, refusal})) << c.table.toStdString();
        // The refusal must leave the unsent row where it was.
        EXPECT_EQ(fresh.count(QStringLiteral("SELECT COUNT(*) FROM ") + c.table), 1);
    }
}

TEST_F(DatabaseMenu, DownloadRefusedWhileDocumentsAreUnsentOnlyInTheDatabaseForm)
{
    addCollection(1, 0);
    logic(Menu::VeriTabani).download();
    EXPECT_EQ(ui.log,
              QStringList{QStringLiteral("Hata|Entegre Edilmemiş\r1 ADET TAHSİLAT\rVar. Güncelleme Yapılamaz")});
    EXPECT_TRUE(ui.opened.isEmpty());
    // The refusal comes before the backup that this menu otherwise takes ahead of a download.
    EXPECT_FALSE(QFileInfo::exists(backupPath()));

    ui.log.clear();
    logic(Menu::Admin).download();
    EXPECT_TRUE(ui.log.isEmpty());
    EXPECT_EQ(ui.opened, QList<ShellScreen>{ShellScreen::Download});
}

TEST_F(DatabaseMenu, DatabaseFormDownloadBacksUpAndReloadsTheSalesperson)
{
    // An unsent order does not stand in the download's way.
    home.insert(QStringLiteral("TBLALSIPBASLIK"), {{QStringLiteral("ENTEGRE"), 0}});
    home.insert(QStringLiteral("TBLPERSONEL"), {{QStringLiteral("KARTNO"), 7}, {QStringLiteral("DEPOKARTNO"), 2}});
    // The signed-in user starts out matching the row above, with depot 2. The logic has to read
    // the row again after the download, or these old values would stay.
    home.dm().updateActiveUser([](TActiveUser& u) {
        u.FPersonel = 7;
        u.FDepo = 2;
    });
    // Plays the part of the download: the salesperson's row changes while the screen is open, so
    // reading it before the screen closes would miss the new values.
    ui.whileOpen = [this](ShellScreen) {
        home.dm().ExecQ(QStringLiteral("UPDATE TBLPERSONEL SET DEPOKARTNO = 9, KASAKARTNO = 4, AD = 'Ayşe', "
                                       "SOYAD = 'Kaya', BELGEBASLIK = 'XY', FATURANO = 5"),
                        false);
    };
    logic(Menu::VeriTabani).download();
    EXPECT_TRUE(ui.log.isEmpty());
    EXPECT_TRUE(QFileInfo::exists(backupPath()));
    EXPECT_EQ(ui.opened, QList<ShellScreen>{ShellScreen::Download});
    const TActiveUser u = home.dm().activeUser();
    // Depot 2 has become 9, and the name is put together from AD and SOYAD with a blank between
    // them.
    EXPECT_EQ(u.FDepo, 9);
    EXPECT_EQ(u.FKasa, 4);
    EXPECT_EQ(u.FPersonelAdi, QStringLiteral("Ayşe Kaya"));
    EXPECT_EQ(u.FBelgeBaslik, QStringLiteral("XY"));
    EXPECT_EQ(u.FFaturaNo, 5);
}

TEST_F(DatabaseMenu, MissingFilesAreNamed)
{
    DatabaseMenuLogic admin = logic(Menu::Admin);
    admin.restore();
    // takeFirst() also empties the log again for the next part of the test.
    EXPECT_EQ(ui.log.takeFirst(),
              QStringLiteral("Hata|") + backupPath() + QStringLiteral("\rYedek Dosyası Bulunamadı\r\n"));

    // The connection has to be closed before the file is removed, or it would keep working on the
    // old file.
    home.dm().disconnect();
    ASSERT_TRUE(QFile::remove(dbPath()));
    // SQLite's side files belong to the removed database and must not be found next to a newly
    // created one. They may not exist, so the result is not checked.
    QFile::remove(dbPath() + QStringLiteral("-wal"));
    QFile::remove(dbPath() + QStringLiteral("-shm"));
    const QString missing = QStringLiteral("Hata|") + dbPath() + QStringLiteral("\rData Dosyası Bulunamadı\r\n");
    admin.backup();
    admin.download();
    admin.openUsers();
    // All three actions name the missing file, and openUsers() adds that a database has to be
    // created first. None of them opens a screen.
    EXPECT_EQ(ui.log, (QStringList{missing, missing, missing + QStringLiteral("Önce Database Oluşturmanız Lazım")}));
    EXPECT_TRUE(ui.opened.isEmpty());

    // Creating needs no question when there is no file.
    ui.log.clear();
    admin.createDatabase();
    EXPECT_EQ(ui.log, QStringList{QStringLiteral("plain|Data Dosyası Oluşturuldu")});
    EXPECT_TRUE(home.dm().isConnected());
    admin.openUsers();
    admin.openSettings();
    // After creating, the users screen that was refused above opens.
    EXPECT_EQ(ui.opened, (QList<ShellScreen>{ShellScreen::Users, ShellScreen::Settings}));
}

TEST_F(DatabaseMenu, OverwritingABackupAsksFirst)
{
    // Both collections in this test are sent, because an unsent one would make this menu refuse
    // the restore at the end.
    addCollection(1, 1);
    DatabaseMenuLogic form = logic(Menu::VeriTabani);
    form.backup();
    EXPECT_EQ(ui.log.size(), 1);
    addCollection(2, 1);

    ui.log.clear();
    ui.answers = {false};
    form.backup();
    EXPECT_EQ(ui.log,
              QStringList{QStringLiteral("ask|") + backupPath()
                          + QStringLiteral("\rData Dosyası Mevcut\r\nÜstüne Yazılsın mı?\r\n(Tüm Veriler Silinir)")});

    // The database form says nothing after overwriting; the copy is the new one.
    ui.log.clear();
    // The scripted answers are used up, so the question is accepted this time. The single line in
    // the log is that question.
    form.backup();
    EXPECT_EQ(ui.log.size(), 1);
    form.restore();
    // Had the second backup not replaced the file, the restore would bring back just one
    // collection.
    EXPECT_EQ(collections(), 2);
}

TEST_F(DatabaseMenu, RefreshesRunOnTheWorkerAndShowWhatStoppedThem)
{
    QStringList status;
    // The receiver is global and writes into a local list, so it has to be taken out again at the
    // end of the test.
    setSendStatusReceiver([&status](const QString& text) { status.append(text); });
    DatabaseMenuLogic form = logic(Menu::VeriTabani);

    // No settings file: the status line says so, no message, no server called.
    form.refreshLayouts();
    form.refreshLabelTemplates();
    EXPECT_EQ(status, QStringList(2, QStringLiteral("Ayarlar Dosyası Bulunamadı")));
    EXPECT_TRUE(ui.log.isEmpty());
    // Both refreshes went through runInBackground(), even though they stopped early.
    EXPECT_EQ(ui.background, 2);

    // A port that is not a number stops the refresh with the reason.
    ClientSettings::modify(home.dm().settingsPath(), [](ClientSettings& s) {
        s.setValue(QStringLiteral("SERVERIP"), QStringLiteral("127.0.0.1"));
        s.setValue(QStringLiteral("PORT"), QStringLiteral("14x3"));
    });
    // The address is now valid, so the port is what stops the refresh. Unlike the missing settings
    // file, this comes as an error message, and it quotes the value that was entered.
    form.refreshLayouts();
    ASSERT_EQ(ui.log.size(), 1);
    EXPECT_TRUE(ui.log.first().startsWith(QStringLiteral("Hata|"))) << ui.log.first().toStdString();
    EXPECT_TRUE(ui.log.first().contains(QStringLiteral("14x3"))) << ui.log.first().toStdString();
    setSendStatusReceiver({});
}

TEST(UnsentItems, CountsInTheFixedOrder)
{
    ClientHome home;
    EXPECT_TRUE(countUnsent(home.dm(), UnsentScope::Everything).isEmpty());
    home.insert(QStringLiteral("TBLSAYIM"),
                {{QStringLiteral("SAYIMADI"), QStringLiteral("A")}, {QStringLiteral("ENTEGRE"), 0}});
    home.insert(QStringLiteral("TBLSAYIM"),
                {{QStringLiteral("SAYIMADI"), QStringLiteral("A")}, {QStringLiteral("ENTEGRE"), 0}});
    // Three count rows, yet the expected number is 1: the two rows named A are one count, and B is
    // already sent.
    home.insert(QStringLiteral("TBLSAYIM"),
                {{QStringLiteral("SAYIMADI"), QStringLiteral("B")}, {QStringLiteral("ENTEGRE"), 1}});
    // Stored before the DEPO KABUL row but expected after it, so the order of the result cannot
    // come from the order of insertion.
    home.insert(QStringLiteral("TBLVERSIPBASLIK"), {{QStringLiteral("ENTEGRE"), 0}});
    home.insert(QStringLiteral("TBLDEPOKABULBASLIK"), {{QStringLiteral("ENTEGRE"), QVariant()}});
    // A visit with SENDSERVER set to 1 adds no entry in either scope.
    home.insert(QStringLiteral("TBLZIYARET"), {{QStringLiteral("SENDSERVER"), 1}});

    // The narrower scope leaves out the supplier order, which appears as the third entry under
    // Everything.
    const QList<UnsentItem> download = countUnsent(home.dm(), UnsentScope::Download);
    ASSERT_EQ(download.size(), 2);
    EXPECT_EQ(download[0].modul, QStringLiteral("SAYIM"));
    EXPECT_EQ(download[0].adet, 1);
    EXPECT_EQ(download[1].modul, QStringLiteral("DEPO KABUL"));

    const QList<UnsentItem> all = countUnsent(home.dm(), UnsentScope::Everything);
    ASSERT_EQ(all.size(), 3);
    EXPECT_EQ(all[2].modul, QStringLiteral("VERİLEN SİPARİŞ"));
}

} // namespace
