/*
 * Runs the database commands of two menus, which differ in how they protect data not yet sent.
 * VeriTabani refuses to replace a database holding such data, while the other menu warns and lets
 * the user go on. Commands check that the files exist, ask their questions through ShellUi and do
 * the work inside attempt(), which shows failures. Questions and background jobs continue in
 * callbacks that hold this object, so it must outlive them.
 */
#include "client/shell/DatabaseMenuLogic.h"

#include "client/core/db/DbError.h"
#include "client/core/db/TvlDM.h"
#include "client/core/download/PrintDesignRefresh.h"
#include "client/shell/MaintenanceError.h"
#include "client/shell/ShellUi.h"
#include "client/shell/UnsentItems.h"
#include "core/Error.h"

#include <memory>

namespace vl::client {

namespace {

constexpr char kRecreate[] = "Yeniden Oluşturulsun mu?";
constexpr char kOverwrite[] = "Üstüne Yazılsın mı?";
constexpr char kUncountable[] = "Gönderilmemiş Veriler Okunamadı\r\nYine De Devam Edilsin mi?";

} // namespace

DatabaseMenuLogic::DatabaseMenuLogic(Menu menu, TvlDM& dm, ShellUi& ui, QString downloadsFolder)
    : m_menu(menu)
    , m_dm(dm)
    , m_ui(ui)
    , m_maintenance(dm, std::move(downloadsFolder))
{
}

// The texts passed as what hold Turkish letters in UTF-8, hence fromUtf8.
QString DatabaseMenuLogic::overwriteQuestion(const QString& path, const char* what)
{
    return path + QStringLiteral("\rData Dosyası Mevcut\r\n") + QString::fromUtf8(what)
        + QStringLiteral("\r\n(Tüm Veriler Silinir)");
}

QString DatabaseMenuLogic::missingDatabaseText() const
{
    return m_maintenance.databasePath() + QStringLiteral("\rData Dosyası Bulunamadı\r\n");
}

// Returns false once a failure has been shown, so callers just stop. Exceptions of other types
// pass through to the caller.
template <typename Work>
bool DatabaseMenuLogic::attempt(Work work)
{
    try {
        work();
        return true;
    } catch (const MaintenanceError& e) {
        m_ui.message(QStringLiteral("Hata"), e.message());
    } catch (const DbError&) {
        // The data module has shown it.
    }
    return false;
}

void DatabaseMenuLogic::guardUnsent(std::function<void()> proceed)
{
    QList<UnsentItem> items;
    // A failed count leaves items empty, which looks like nothing unsent; counted has to be tested
    // along with it.
    const bool counted = attempt([&] {
        m_maintenance.ensureConnected();
        items = countUnsent(m_dm, UnsentScope::Everything);
    });
    if (m_menu == Menu::VeriTabani) {
        if (!counted)
            return;
        // The refusal names only the first kind of unsent data, and proceed is dropped.
        if (!items.isEmpty()) {
            m_ui.message(QStringLiteral("Hata"), unsentRefusalText(items.first()));
            return;
        }
        proceed();
        return;
    }
    if (counted && items.isEmpty()) {
        proceed();
        return;
    }
    // Reached with unsent data or a failed count. In the second case attempt() has already dealt
    // with the error, and the user may still go on, which allows replacing a database that cannot
    // be read.
    m_ui.ask(counted ? unsentConfirmationText(items) : QString::fromUtf8(kUncountable), std::move(proceed));
}

void DatabaseMenuLogic::createDatabase()
{
    // Without a database nothing can be lost, so no question is asked.
    if (!m_maintenance.databaseExists()) {
        recreate(false);
        return;
    }
    const QString question = overwriteQuestion(m_maintenance.databasePath(), kRecreate);
    auto proceed = [this] { recreate(true); };
    // The order differs by menu. With unsent data, VeriTabani shows the refusal and never asks
    // about overwriting; the other menu asks about overwriting first and then about the unsent
    // data. The lambdas copy question and proceed because the answer may come after this method
    // has returned.
    if (m_menu == Menu::VeriTabani)
        guardUnsent([this, question, proceed] { m_ui.ask(question, proceed); });
    else
        m_ui.ask(question, [this, proceed] { guardUnsent(proceed); });
}

void DatabaseMenuLogic::recreate(bool existed)
{
    if (!attempt([this] { m_maintenance.createDatabase(); }))
        return;
    m_ui.plainMessage(existed ? QStringLiteral("Data Dosyası\r\rOluşturuldu")
                              : QStringLiteral("Data Dosyası Oluşturuldu"));
}

void DatabaseMenuLogic::download()
{
    if (!m_maintenance.databaseExists()) {
        m_ui.message(QStringLiteral("Hata"), missingDatabaseText());
        return;
    }
    // This menu needs only a working connection: no check for unsent data, no copy beforehand and
    // no reload of the salesperson afterwards.
    if (m_menu == Menu::Admin) {
        if (attempt([this] { m_maintenance.ensureConnected(); }))
            m_ui.openScreen(ShellScreen::Download);
        return;
    }
    QList<UnsentItem> items;
    if (!attempt([&] {
            m_maintenance.ensureConnected();
            // Counts by the Download scope, whereas guardUnsent counts Everything.
            items = countUnsent(m_dm, UnsentScope::Download);
        }))
        return;
    if (!items.isEmpty()) {
        m_ui.message(QStringLiteral("Hata"), unsentRefusalText(items.first()));
        return;
    }
    // A download replaces the master data; the copy is the way back.
    if (!attempt([this] { m_maintenance.backup(); }))
        return;
    // The screen's result is ignored, so the salesperson is read again even after a cancelled
    // download.
    m_ui.openScreen(ShellScreen::Download, [this](int) { reloadSalesperson(); });
}

void DatabaseMenuLogic::backup()
{
    if (!m_maintenance.databaseExists()) {
        m_ui.message(QStringLiteral("Hata"), missingDatabaseText());
        return;
    }
    // Only the former copy is at stake here, so unsent data is not checked. download() calls the
    // maintenance object directly and makes its copy without this question.
    if (m_maintenance.backupExists())
        m_ui.ask(overwriteQuestion(m_maintenance.backupPath(), kOverwrite), [this] { copyToBackup(true); });
    else
        copyToBackup(false);
}

void DatabaseMenuLogic::copyToBackup(bool backupExisted)
{
    if (!attempt([this] { m_maintenance.backup(); }))
        return;
    // Replacing an earlier copy from the VeriTabani menu ends without a message; a first copy, or
    // any copy from the Admin menu, reports its path.
    if (m_menu == Menu::Admin || !backupExisted) {
        m_ui.message(QStringLiteral("Bilgi"),
                     QStringLiteral("Data Dosyası: ") + m_maintenance.backupPath()
                         + QStringLiteral("\rKonumuna Yedeklendi"));
    }
}

void DatabaseMenuLogic::restore()
{
    if (!m_maintenance.backupExists()) {
        m_ui.message(QStringLiteral("Hata"),
                     m_maintenance.backupPath() + QStringLiteral("\rYedek Dosyası Bulunamadı\r\n"));
        return;
    }
    // With no current database there is nothing to overwrite, so the copy is restored at once.
    if (!m_maintenance.databaseExists()) {
        copyFromBackup();
        return;
    }
    const QString question = overwriteQuestion(m_maintenance.databasePath(), kOverwrite);
    auto proceed = [this] { copyFromBackup(); };
    // Same order of questions as in createDatabase.
    if (m_menu == Menu::VeriTabani)
        guardUnsent([this, question, proceed] { m_ui.ask(question, proceed); });
    else
        m_ui.ask(question, [this, proceed] { guardUnsent(proceed); });
}

void DatabaseMenuLogic::copyFromBackup()
{
    if (!attempt([this] { m_maintenance.restore(); }))
        return;
    m_ui.message(QStringLiteral("Bilgi"),
                 QStringLiteral("Yedek Dosyası: ") + m_maintenance.backupPath() + QStringLiteral("\rTekrar Yüklendi"));
}

void DatabaseMenuLogic::openSettings()
{
    m_ui.openScreen(ShellScreen::Settings);
}

void DatabaseMenuLogic::openUsers()
{
    if (!m_maintenance.databaseExists()) {
        m_ui.message(QStringLiteral("Hata"),
                     missingDatabaseText() + QStringLiteral("Önce Database Oluşturmanız Lazım"));
        return;
    }
    if (attempt([this] { m_maintenance.ensureConnected(); }))
        m_ui.openScreen(ShellScreen::Users);
}

void DatabaseMenuLogic::refreshLayouts()
{
    // The text is made on the worker, so the lambda takes the data module alone and touches
    // nothing of this object.
    TvlDM& dm = m_dm;
    refreshOnWorker(&PrintDesignRefresh::refreshLayouts, [&dm] {
        return QStringLiteral("%1 Dizayn Okundu")
            .arg(dm.GetDBValue(QStringLiteral("SELECT COUNT(*) FROM TBLPRINTER"), 0).toLongLong());
    });
}

void DatabaseMenuLogic::refreshLabelTemplates()
{
    refreshOnWorker(&PrintDesignRefresh::refreshLabelTemplates,
                    [] { return QStringLiteral("Etiket Dizaynlar Okundu"); });
}

// Runs the given refresh off the GUI thread. An error text comes back as the worker's result and a
// success text through done; when both are empty, as after a DbError or a refresh that returned
// false, no message follows.
void DatabaseMenuLogic::refreshOnWorker(bool (PrintDesignRefresh::*refresh)(), std::function<QString()> doneText)
{
    TvlDM& dm = m_dm;
    // Filled on the worker, read once it has finished.
    auto done = std::make_shared<QString>();
    m_ui.runInBackground(
        [&dm, refresh, doneText, done]() -> QString {
            try {
                PrintDesignRefresh job(dm);
                if ((job.*refresh)())
                    *done = doneText();
            } catch (const DbError&) {
                // The data module has shown it.
            } catch (const std::runtime_error& e) {
                // Every error of the refresh carries the user's message.
                return vl::messageOf(e);
            }
            return {};
        },
        [this, done](const QString& failure) {
            if (!failure.isEmpty())
                m_ui.message(QStringLiteral("Hata"), failure);
            else if (!done->isEmpty())
                m_ui.message(QStringLiteral("Bilgi"), *done);
        });
}

// Brings the active user's fields in line with the downloaded TBLPERSONEL row. The columns
// selected must cover what readSalespersonRow reads.
void DatabaseMenuLogic::reloadSalesperson()
{
    attempt([this] {
        const auto q = m_dm.CreateQ();
        m_dm.openQ(
            QStringLiteral("Select AD || ' ' || SOYAD as PERSONEL, KARTNO, DEPOKARTNO, KASAKARTNO, ARACKAPASITE, "
                           "BELGEBASLIK, FATURANO, TAHSILATNO from TBLPERSONEL where KARTNO = :KARTNO"),
            q.get(), {{QStringLiteral("KARTNO"), m_dm.activeUser().FPersonel}});
        // When the download no longer holds this salesperson, the active user keeps the former
        // values.
        if (q->isEmpty())
            return;
        m_dm.updateActiveUser([&q](TActiveUser& u) { readSalespersonRow(*q, u); });
    });
}

} // namespace vl::client
