/*
 * Builds three tabs, fills the first two from SettingsLogic and writes them back on "Kaydet". The
 * line edits are not kept as members: fieldPage names them from the field tables, and load and
 * save reach them by that name through field(). Errors from the logic go to the notifier, and
 * accept is called after a successful save, so a failed one leaves the window and its typed text
 * in place. The third tab opens a print-layout editor for each document type and takes no part in
 * load or save.
 */
#include "admin/ui/TayarlarFrm.h"

#include "Notifier.h"
#include "admin/PrintLayoutCodes.h"
#include "admin/SettingsRefusedError.h"
#include "admin/ui/TdizaynFrm.h"
#include "secrets/SecretBox.h"
#include "settings/IniFile.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace vl::server {

namespace {

// One line edit: the name it is looked up by, without its "ed" prefix, and the label beside it.
struct Field {
    const char* objectName;
    const char* label;
};

const Field kServerFields[] = {{"PORT", "Server Port"}};
const Field kDatabaseFields[] = {{"SERVER", "Server"},     {"USER", "Kullanıcı Adı"}, {"PASSWORD", "Şifre"},
                                 {"DATABASE", "Database"}, {"FIRMAADI", "Firma"},     {"DONEMADI", "Dönem"}};

// Makes one page with a labelled line edit per field. The names become object names, so they have
// to be unique across both pages for field() to find the right edit.
QWidget* fieldPage(QWidget* parent, std::initializer_list<Field> fields)
{
    auto* page = new QWidget(parent);
    auto* form = new QFormLayout(page);
    for (const Field& f : fields) {
        auto* edit = new QLineEdit(page);
        edit->setObjectName(QStringLiteral("ed") + QString::fromLatin1(f.objectName));
        // Room for a database file's path, typed or read.
        edit->setMinimumWidth(360);
        // The labels hold Turkish letters and are read as UTF-8; the object names are plain ASCII.
        form->addRow(QString::fromUtf8(f.label), edit);
    }
    return page;
}

} // namespace

TayarlarFrm::TayarlarFrm(const AdminContext& context, QWidget* owner)
    : QDialog(owner)
    , m_context(context)
    , m_logic(context.exeDir)
    , m_tabs(new QTabWidget(this))
{
    setObjectName(QStringLiteral("TayarlarFrm"));
    setWindowTitle(QStringLiteral("Ayarlar"));
    // The window frees itself on closing, so a pointer from ShowSettingsDialog must not be used
    // after that.
    setAttribute(Qt::WA_DeleteOnClose);
    m_tabs->setObjectName(QStringLiteral("pcAyarlar"));
    m_tabs->addTab(fieldPage(m_tabs, {kServerFields[0]}), QStringLiteral("Server"));
    m_tabs->addTab(fieldPage(m_tabs,
                             {kDatabaseFields[0], kDatabaseFields[1], kDatabaseFields[2], kDatabaseFields[3],
                              kDatabaseFields[4], kDatabaseFields[5]}),
                   QStringLiteral("Database"));
    field(QStringLiteral("PASSWORD"))->setEchoMode(QLineEdit::Password);

    auto* designs = new QWidget(m_tabs);
    auto* grid = new QGridLayout(designs);
    int i = 0;
    for (const PrintDocumentType& type : PrintLayoutCodes::documentTypes()) {
        auto* button = new QPushButton(type.buttonCaption, designs);
        button->setObjectName(QStringLiteral("btnDizayn%1").arg(type.prnType));
        // Three buttons to a row: the fifth one, i = 4, lands in row 1, column 1.
        grid->addWidget(button, i / 3, i % 3);
        ++i;
        // Copied so that the click handler keeps the number itself and not a reference to the
        // loop's element.
        const qint32 prnType = type.prnType;
        connect(button, &QPushButton::clicked, this, [this, prnType] { ShowPrintDesign(m_context, prnType, this); });
    }
    m_tabs->addTab(designs, QStringLiteral("Dizaynlar"));

    auto* buttons = new QDialogButtonBox(this);
    QPushButton* kaydet = buttons->addButton(QStringLiteral("Kaydet"), QDialogButtonBox::AcceptRole);
    kaydet->setObjectName(QStringLiteral("btnKaydet"));
    QPushButton* iptal = buttons->addButton(QStringLiteral("İptal"), QDialogButtonBox::RejectRole);
    iptal->setObjectName(QStringLiteral("btnIptal"));
    // The click goes to save, not straight to accept, so that save decides whether the window
    // closes.
    connect(kaydet, &QPushButton::clicked, this, &TayarlarFrm::save);
    connect(iptal, &QPushButton::clicked, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_tabs);
    layout->addWidget(buttons);
    // Comes last because load looks up the line edits made above.
    load();
}

// Gives null for a name that neither table holds, and the callers use the result directly, so a
// renamed field has to change in the table, load and save together.
QLineEdit* TayarlarFrm::field(const QString& name)
{
    return findChild<QLineEdit*>(QStringLiteral("ed") + name);
}

void TayarlarFrm::load()
{
    m_tabs->setCurrentIndex(0);
    try {
        const ServerSettingsValues v = m_logic.load();
        field(QStringLiteral("PORT"))->setText(v.port);
        field(QStringLiteral("SERVER"))->setText(v.server);
        field(QStringLiteral("USER"))->setText(v.user);
        field(QStringLiteral("DATABASE"))->setText(v.database);
        field(QStringLiteral("FIRMAADI"))->setText(v.firmaAdi);
        field(QStringLiteral("DONEMADI"))->setText(v.donemAdi);
        // The password is not put into its field; a placeholder tells that one is stored. An
        // untouched field therefore reaches save as empty text.
        field(QStringLiteral("PASSWORD"))
            ->setPlaceholderText(
                m_logic.hasStoredPassword() ? QStringLiteral("(kayıtlı; değiştirmek için yenisini yazın)") : QString());
    } catch (const IniError& e) {
        // The window still opens, with the fields that were set before the error filled and the
        // others empty.
        m_context.notifier->error(e.message());
    }
}

void TayarlarFrm::save()
{
    // The texts are passed on as typed, without trimming or checking; refusing a value is left to
    // SettingsLogic.
    ServerSettingsValues v;
    v.port = field(QStringLiteral("PORT"))->text();
    v.server = field(QStringLiteral("SERVER"))->text();
    v.user = field(QStringLiteral("USER"))->text();
    v.password = field(QStringLiteral("PASSWORD"))->text();
    v.database = field(QStringLiteral("DATABASE"))->text();
    v.firmaAdi = field(QStringLiteral("FIRMAADI"))->text();
    v.donemAdi = field(QStringLiteral("DONEMADI"))->text();
    try {
        m_logic.save(v);
    } catch (const SettingsRefusedError& e) {
        // The port is the one value the start refuses: show where it is.
        m_tabs->setCurrentIndex(0);
        // The page is switched first, since a field on a hidden page cannot show the focus.
        field(QStringLiteral("PORT"))->setFocus();
        m_context.notifier->error(e.message());
        return;
    } catch (const IniError& e) {
        m_context.notifier->error(e.message());
        return;
    } catch (const SecretError& e) {
        m_context.notifier->error(e.message());
        return;
    }
    accept();
}

TayarlarFrm* ShowSettingsDialog(const AdminContext& context, QWidget* owner)
{
    auto* form = new TayarlarFrm(context, owner);
    // open returns at once, so the caller gets the form while it is still on screen.
    form->open();
    return form;
}

} // namespace vl::server
