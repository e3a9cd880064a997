/*
 * Builds the settings dialog from the table in TayarlarLogic::tabs() and moves values between its
 * fields and the settings file. One index ties a tab to its row in that table, its two widgets and
 * its entries in m_values. FormShow() loads m_values and fills the widgets, the ellipsis button
 * changes a template in both places, and Button1Click() collects the printers, checks the
 * templates and saves. The template fields are read-only, so m_values stays the source for
 * templates, while printers are read back from the lists.
 */
#include "TayarlarFrm.h"

#include "PrintOutput.h"
#include "TDM.h"

#include "core/ServerLog.h"
#include "settings/IniFile.h"

#include <QComboBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace vl::print {

namespace {

// AnyFile lets the user name a file that does not exist yet. That is not refused here but by
// Button1Click(), which checks the templates before saving.
QString chooseWithDialog(QWidget* parent, const QString& current)
{
    QFileDialog dialog(parent, QStringLiteral("Dizayn Dosyası"), current, TayarlarLogic::fileFilter());
    dialog.setDefaultSuffix(TayarlarLogic::defaultSuffix());
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.selectFile(current);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

QPushButton* button(QWidget* parent, const QString& text, const char* name)
{
    auto* b = new QPushButton(text, parent);
    b->setObjectName(QLatin1String(name));
    // Without this, Enter pressed in the dialog could click one of the buttons.
    b->setAutoDefault(false);
    return b;
}

} // namespace

TayarlarFrm::TayarlarFrm(TDM& dm, QWidget* parent)
    : QDialog(parent)
    , m_dm(dm)
    , m_chooser(chooseWithDialog)
    , m_tabs(new QTabWidget(this))
{
    setObjectName(QStringLiteral("ayarlarFrm"));
    setWindowTitle(QStringLiteral("Ayarlar"));
    m_tabs->setObjectName(QStringLiteral("PageControl1"));
    // Every tab's whole title stays in sight: the dialog is as wide as its eight tabs.
    m_tabs->tabBar()->setElideMode(Qt::ElideNone);
    // With neither shortened titles nor scroll buttons, the tab bar has to ask for its full width,
    // which widens the dialog.
    m_tabs->tabBar()->setUsesScrollButtons(false);
    for (std::size_t i = 0; i < TayarlarLogic::tabs().size(); ++i) {
        const TayarlarLogic::Tab& t = TayarlarLogic::tabs()[i];
        auto* page = new QWidget(m_tabs);
        auto* grid = new QGridLayout(page);
        grid->addWidget(new QLabel(QStringLiteral("Dizayn Dosyası"), page), 0, 0, 1, 2);
        m_templates[i] = new QLineEdit(page);
        m_templates[i]->setObjectName(QLatin1String(t.templateField));
        m_templates[i]->setReadOnly(true);
        m_templates[i]->setMinimumWidth(360);
        grid->addWidget(m_templates[i], 1, 0);
        auto* ellipsis = new QToolButton(page);
        ellipsis->setObjectName(QLatin1String(t.templateField) + QStringLiteral("Button"));
        ellipsis->setText(QStringLiteral("..."));
        // i is captured by value because the loop variable is gone by the time the button is
        // clicked.
        connect(ellipsis, &QToolButton::clicked, this, [this, i] { etiketDizaynPropertiesButtonClick(int(i)); });
        grid->addWidget(ellipsis, 1, 1);
        grid->addWidget(new QLabel(QStringLiteral("Yazıcı"), page), 2, 0, 1, 2);
        m_printers[i] = new QComboBox(page);
        m_printers[i]->setObjectName(QLatin1String(t.printerField));
        m_printers[i]->setEditable(false);
        grid->addWidget(m_printers[i], 3, 0, 1, 2);
        grid->setRowStretch(4, 1);
        m_tabs->addTab(page, QString::fromUtf8(t.title));
    }

    auto* bar = new QHBoxLayout;
    QPushButton* kaydet = button(this, QStringLiteral("Kaydet"), "Button1");
    QPushButton* iptal = button(this, QStringLiteral("İptal"), "Button2");
    QPushButton* etiket = button(this, QStringLiteral("Etiket Dizayn"), "Button3");
    QPushButton* depo = button(this, QStringLiteral("Depo Hareket Dizayn"), "Button4");
    QPushButton* fatura = button(this, QStringLiteral("Fatura Dizayn"), "Button5");
    for (QPushButton* b : {kaydet, iptal, etiket, depo, fatura})
        bar->addWidget(b);
    connect(kaydet, &QPushButton::clicked, this, &TayarlarFrm::Button1Click);
    connect(iptal, &QPushButton::clicked, this, &QDialog::reject);
    // The designers register the report functions themselves.
    connect(etiket, &QPushButton::clicked, this, [this] { m_dm.EtiketDizayn(); });
    connect(depo, &QPushButton::clicked, this, [this] { m_dm.DepoHareketDizayn(); });
    connect(fatura, &QPushButton::clicked, this, [this] { m_dm.FaturaDizayn(); });

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_tabs);
    layout->addLayout(bar);
}

void TayarlarFrm::showEvent(QShowEvent* event)
{
    // The fields are filled before the base class handles the event, so the dialog does not appear
    // with empty ones.
    FormShow();
    QDialog::showEvent(event);
}

void TayarlarFrm::FormShow()
{
    const QStringList installed = m_dm.output().printerNames();
    // Emptied first, so a failed read shows blank fields and not the values of an earlier call.
    // Blank names also fail the template check in Button1Click(), so saving straight after such a
    // failure is refused and the unread file is not overwritten.
    m_values = {};
    try {
        m_values = TayarlarLogic::load(m_dm.programDir(), m_dm.resolver(), m_dm.output().defaultPrinterName());
    } catch (const IniError& e) {
        m_dm.log().error(QStringLiteral("Ayarlar: the settings cannot be read: %1").arg(e.message()));
    }
    for (std::size_t i = 0; i < m_templates.size(); ++i) {
        m_templates[i]->setText(m_values.templates[i]);
        m_printers[i]->clear();
        m_printers[i]->addItems(TayarlarLogic::printerChoices(installed, m_values.printers[i]));
        // Filling an empty list selects its first entry, so the index is set explicitly. When
        // there is no printer to select, findText() gives -1 and the list shows none; saving then
        // stores an empty name, not whichever printer came first.
        m_printers[i]->setCurrentIndex(m_printers[i]->findText(m_values.printers[i]));
    }
    m_tabs->setCurrentIndex(0);
}

void TayarlarFrm::etiketDizaynPropertiesButtonClick(int tab)
{
    const auto i = std::size_t(tab);
    const QString chosen = m_chooser(this, m_values.templates[i]);
    // An empty text means the user cancelled, and the current template stays.
    if (chosen.isEmpty())
        return;
    // Sets both the shown file and the name to be saved, so the full chosen path is what gets
    // written. Nothing reaches the settings file until "Kaydet".
    m_values.chooseTemplate(i, chosen);
    m_templates[i]->setText(chosen);
}

void TayarlarFrm::warn(const QString& message)
{
    auto* box = new QMessageBox(QMessageBox::Warning, QStringLiteral("Hata"), message, QMessageBox::Ok, this);
    box->setObjectName(QStringLiteral("ayarlarWarning"));
    box->setAttribute(Qt::WA_DeleteOnClose);
    // open() returns at once, so the caller goes on while the warning is showing. The box
    // therefore lives on the heap and deletes itself when closed.
    box->open();
}

void TayarlarFrm::Button1Click()
{
    for (std::size_t i = 0; i < m_printers.size(); ++i)
        m_values.printers[i] = m_printers[i]->currentText();
    // All templates are checked before anything is written, so one missing file keeps the whole
    // set of keys unchanged. The index found doubles as the tab index, which brings the tab at
    // fault to the front.
    if (const auto missing = TayarlarLogic::missingTemplate(m_values, m_dm.resolver())) {
        m_tabs->setCurrentIndex(int(*missing));
        warn(TayarlarLogic::missingTemplateMessage(m_values, *missing));
        return;
    }
    try {
        TayarlarLogic::save(m_dm.programDir(), m_values);
    } catch (const IniError& e) {
        const QString message = QStringLiteral("Ayarlar kaydedilemedi: %1").arg(e.message());
        m_dm.log().error(message);
        warn(message);
        // Returning before accept() keeps the dialog open with the user's choices, so saving can
        // be tried again.
        return;
    }
    accept();
}

void ShowSettingsDialog(TDM& dm, QWidget* owner)
{
    auto* dialog = new TayarlarFrm(dm, owner);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    // open() does not wait for the dialog to close, so the caller must not expect the settings to
    // be saved on return.
    dialog->open();
}

} // namespace vl::print
