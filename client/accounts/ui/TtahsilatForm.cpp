/*
 * Collects payment lines for one customer and saves them as one document. Widgets hold the header
 * fields, while TahsilatLogic holds the lines, so an edit goes to m_logic first and refreshList
 * then redraws the list and the totals from it. Tool bar and menu both end in runAction, which
 * starts the step for the chosen number. The entry dialogs answer through callbacks, after the
 * method that opened them has returned. TahsilatSakla and TahsilatIptal end the form through
 * QDialog's own accept and reject.
 */
#include "client/accounts/ui/TtahsilatForm.h"

#include "client/accounts/ui/TcekFrm.h"
#include "client/accounts/ui/TsenetFrm.h"
#include "client/accounts/ui/TvisaFrm.h"
#include "client/core/db/DbError.h"
#include "client/core/db/TvlDM.h"
#include "client/core/settings/ClientSettings.h"
#include "client/core/texts/ConvertError.h"
#include "client/core/ui/AskDialogs.h"
#include "client/core/ui/BackButton.h"
#include "client/core/ui/ButtonImage.h"
#include "client/core/ui/ButtonRowLayout.h"
#include "client/core/ui/ShellStyle.h"
#include "client/core/ui/TreadMiktarFrm.h"
#include "client/core/ui/VirtualKeyboard.h"
#include "client/documents/ui/KeyboardButton.h"
#include "client/documents/ui/ListRowDelegate.h"
#include "client/shell/PrintDialogRequest.h"
#include "client/shell/ui/ScreenRegistry.h"
#include "core/Clock.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <stdexcept>

namespace vl::client {

namespace {

const QString kTitle = QStringLiteral("Tahsilat");

QLineEdit* readOnlyEdit(const char* name, QWidget* parent)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QLatin1String(name));
    edit->setReadOnly(true);
    edit->setAlignment(Qt::AlignRight);
    return edit;
}

// A line of the list: its kind in bold, the amount at the right (never
// cut), the line's description below; a menu entry: its title over its
// description.
constexpr RowLook kLineRow{75, 20, true, 150, 14, 14};
constexpr RowLook kMenuRow{75, 20, true, 0, 16, 16};

} // namespace

// Builds all the widgets first, then opens the logic, then fills the widgets from it. The order
// matters: button states, the date lock, the balance and the list are all read from m_logic and
// written to widgets that must already exist.
TtahsilatForm::TtahsilatForm(const ScreenRegistry& registry, const CariScreenRequest& request, QWidget* parent)
    : QDialog(parent)
    , m_registry(registry)
    , m_logic(vlDM())
{
    // The form deletes itself on closing, so it has to be created with new and a caller must not
    // use its pointer afterwards.
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(true);
    setWindowTitle(kTitle);

    auto* menuButton = new QToolButton(this);
    menuButton->setObjectName(QStringLiteral("SpeedButton6"));
    menuButton->setText(QStringLiteral("Menü"));
    // In view mode the tool bar, and with it "Çıkış", is hidden.
    m_backButton = makeBackButton(this, this);
    auto* header = new QHBoxLayout;
    header->setContentsMargins(0, 0, 0, 0);
    header->addWidget(m_backButton);
    header->addWidget(makeHeaderBand(kTitle, this), 1);
    header->addWidget(new KeyboardButton(this));
    header->addWidget(menuButton);

    // Today is the starting value; a valid date of a stored collection replaces it further down.
    m_tarih = new QDateEdit(vl::Clock::today(), this);
    m_tarih->setObjectName(QStringLiteral("tarih"));
    m_tarih->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    m_tarih->setCalendarPopup(true);
    m_toplam = readOnlyEdit("toplam", this);
    m_sonBakiye = readOnlyEdit("sonBakiye", this);
    auto* sums = new QFormLayout;
    sums->addRow(QStringLiteral("Tarih"), m_tarih);
    sums->addRow(QStringLiteral("Toplam"), m_toplam);
    sums->addRow(QStringLiteral("Kalan Bakiye"), m_sonBakiye);

    auto* linesPage = new QWidget(this);
    m_toolBar = new QWidget(this);
    m_toolBar->setObjectName(QStringLiteral("ToolBar1"));
    m_tahsilatList = new QListWidget(linesPage);
    m_tahsilatList->setObjectName(QStringLiteral("tahsilatList"));
    setUpRowList(m_tahsilatList, kLineRow);
    m_vadeLabel = new QLabel(linesPage);
    m_vadeLabel->setObjectName(QStringLiteral("vadeLabel"));
    auto* linesLayout = new QVBoxLayout(linesPage);
    linesLayout->setContentsMargins(0, 0, 0, 0);
    linesLayout->addWidget(m_tahsilatList, 1);
    linesLayout->addWidget(m_vadeLabel);

    // The codes scroll where the commands under the tabs leave them too little room.
    auto* codesPage = new QWidget;
    m_ok1 = new QLineEdit(codesPage);
    m_ok1->setObjectName(QStringLiteral("ok1"));
    m_ok2 = new QLineEdit(codesPage);
    m_ok2->setObjectName(QStringLiteral("ok2"));
    m_bakiye = readOnlyEdit("bakiye", codesPage);
    m_aciklama = new QLineEdit(codesPage);
    m_aciklama->setObjectName(QStringLiteral("aciklama"));
    m_isteCheck = new QCheckBox(QStringLiteral("İstiyor"), codesPage);
    m_isteCheck->setObjectName(QStringLiteral("isteCheck"));
    m_isteCheck->setChecked(true);
    auto* codes = new QFormLayout(codesPage);
    codes->addRow(QStringLiteral("1. Özel Kod"), m_ok1);
    codes->addRow(QStringLiteral("2. Özel Kod"), m_ok2);
    codes->addRow(QStringLiteral("Bakiye"), m_bakiye);
    codes->addRow(QStringLiteral("Açıklama"), m_aciklama);
    codes->addRow(m_isteCheck);

    auto* tabs = new QTabWidget(this);
    tabs->setObjectName(QStringLiteral("tabs"));
    tabs->addTab(linesPage, QStringLiteral("Tahsilatlar"));
    tabs->addTab(makeTouchScrollArea(codesPage, tabs), QStringLiteral("Özel Kodlar"));

    auto* mainPage = new QWidget(this);
    auto* mainLayout = new QVBoxLayout(mainPage);
    mainLayout->setContentsMargins(5, 0, 5, 5);
    mainLayout->addLayout(sums);
    mainLayout->addWidget(tabs, 1);
    // The commands stand under the tabs, as the invoice's do, so that every
    // tab has them ("Çıkış" among them).
    mainLayout->addWidget(m_toolBar);

    auto* menuPage = new QWidget(this);
    menuPage->setObjectName(QStringLiteral("MultiView1"));
    m_menuListBox = new QListWidget(menuPage);
    m_menuListBox->setObjectName(QStringLiteral("menuListBox"));
    setUpRowList(m_menuListBox, kMenuRow);
    auto* tamam = new QPushButton(QStringLiteral("Tamam"), menuPage);
    tamam->setObjectName(QStringLiteral("menuTamam"));
    SetButtonImage(tamam, 2, 32, 2);
    auto* menuLayout = new QVBoxLayout(menuPage);
    menuLayout->addWidget(m_menuListBox, 1);
    menuLayout->addWidget(tamam);

    m_pages = new QStackedWidget(this);
    m_pages->addWidget(mainPage);
    m_pages->addWidget(menuPage);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(header);
    layout->addWidget(m_pages, 1);

    buildToolBar();
    // The key toggles: on page 0 it shows the menu, on page 1 it returns to the lines.
    connect(menuButton, &QToolButton::clicked, this, [this] { showMenu(m_pages->currentIndex() == 0); });
    // The menu closes before the action starts, so the action's dialog stands over the lines. With
    // no entry selected this just goes back, as it does in view mode, where the menu is never
    // filled.
    connect(tamam, &QPushButton::clicked, this, [this] {
        showMenu(false);
        if (QListWidgetItem* item = m_menuListBox->currentItem())
            runAction(static_cast<TahsilatLogic::Action>(item->data(Qt::UserRole).toInt()));
    });
    resize(480, 800);

    TahsilatLogic::Opening opening;
    opening.kartNo = request.kartNo;
    opening.editType = request.editType;
    // A new collection has no number yet and passes -1 whatever the request holds: belgeNo 57
    // gives -1 for edtAdd and 57 for edtView.
    opening.tahsilatKartNo = request.editType == TEditType::edtAdd ? -1 : request.belgeNo;
    opening.longitude = request.longitude;
    opening.latitude = request.latitude;
    // The errors are caught here so that the constructor completes and the form still appears; an
    // exception leaving it would destroy the half-built form.
    try {
        m_logic.open(opening);
    } catch (const DbError&) {
        // Shown by the data module; the form opens without the customer.
    } catch (const ConvertError& e) {
        vlMessageBox(QStringLiteral("Hata"), e.message(), this);
    } catch (const SettingsError& e) {
        vlMessageBox(QStringLiteral("Hata"), e.message(), this);
    }
    // Each button carries its action number in the "action" property set by buildToolBar, which
    // must therefore have run before this loop.
    for (QToolButton* button : m_toolBar->findChildren<QToolButton*>())
        button->setEnabled(
            m_logic.actionEnabled(static_cast<TahsilatLogic::Action>(button->property("action").toInt())));
    m_tarih->setEnabled(m_logic.dateEditable());
    m_bakiye->setText(m_logic.bakiyeText());
    // Without a stored collection the text fields stay empty and the date stays today's.
    if (m_logic.stored().found) {
        m_aciklama->setText(m_logic.stored().aciklama);
        m_ok1->setText(m_logic.stored().ozelKod1);
        m_ok2->setText(m_logic.stored().ozelKod2);
        if (m_logic.stored().tarih.isValid())
            m_tarih->setDate(m_logic.stored().tarih.date());
    }
    // Viewing locks the fields and hides the commands, leaving the back button as the way out. In
    // the other modes it is the back button that goes, since leaving must pass through
    // TahsilatIptal and its question.
    if (m_logic.editType() == TEditType::edtView) {
        for (QWidget* w : std::initializer_list<QWidget*>{m_aciklama, m_ok1, m_ok2, m_bakiye})
            w->setEnabled(false);
        m_toolBar->hide();
    } else {
        m_backButton->hide();
        BuildTahsilatMenu();
    }
    tabs->setCurrentIndex(0);
    refreshList();
}

// Makes one button per entry of TahsilatLogic::toolButtons(), so a new command is added there and
// in runAction, not here. The click handler captures the action number by value because the loop's
// reference is gone by the time of a click.
void TtahsilatForm::buildToolBar()
{
    auto* tools = new ButtonRowLayout(m_toolBar);
    for (const TahsilatLogic::ToolButton& b : TahsilatLogic::toolButtons()) {
        auto* button = new QToolButton(m_toolBar);
        button->setObjectName(QLatin1String(b.objectName));
        button->setText(QString::fromUtf8(b.caption));
        button->setProperty("Tag", b.tag);
        SetButtonImage(button, b.icon, 35, 1);
        button->setProperty("action", int(b.action));
        tools->addWidget(button);
        const TahsilatLogic::Action which = b.action;
        connect(button, &QToolButton::clicked, this, [this, which] { runAction(which); });
    }
}

// Each entry keeps its action number under Qt::UserRole, where the "Tamam" handler reads it back.
// Clearing first keeps a second call from doubling the entries.
void TtahsilatForm::BuildTahsilatMenu()
{
    m_menuListBox->clear();
    for (const TahsilatLogic::MenuItem& m : TahsilatLogic::menuItems()) {
        auto* item = new QListWidgetItem(QString::fromUtf8(m.title), m_menuListBox);
        item->setData(Qt::UserRole, int(m.action));
        item->setData(ListRowDelegate::kLine2Role, QString::fromUtf8(m.description));
    }
}

// The page numbers follow the order in which the constructor adds the pages: 0 is the main page, 1
// the menu.
void TtahsilatForm::showMenu(bool shown)
{
    m_pages->setCurrentIndex(shown ? 1 : 0);
}

// A number without a case does nothing. Both save commands share TahsilatSakla and differ just in
// whether printing follows.
void TtahsilatForm::runAction(TahsilatLogic::Action action)
{
    switch (action) {
    case TahsilatLogic::NakitEkle: NakitEkle(); break;
    case TahsilatLogic::CekEkle: CekEkle(); break;
    case TahsilatLogic::SenetEkle: SenetEkle(); break;
    case TahsilatLogic::VISAEkle: VISAEkle(); break;
    case TahsilatLogic::SatirDuzelt: SatirDuzelt(); break;
    case TahsilatLogic::Sakla: TahsilatSakla(false); break;
    case TahsilatLogic::TahsilatIptal: TahsilatIptal(); break;
    case TahsilatLogic::SaklaYazdir: TahsilatSakla(true); break;
    case TahsilatLogic::SatirSil: SatirSil(); break;
    }
}

// The pad starts at 0 and the line is added in its callback. An amount of 0.0001 or less counts as
// nothing entered: confirming 0 adds no line, confirming 25.50 adds one.
void TtahsilatForm::NakitEkle()
{
    ReadAmount(
        0, windowTitle(), QStringLiteral("Nakit Tutarını Girin"),
        [this](bool ok, double value) {
            if (!ok || value <= 0.0001)
                return;
            m_logic.AddNakitTutar(value);
            refreshList();
        },
        this);
}

// The line is built when the dialog is accepted, so a cancelled dialog leaves the collection
// untouched. The handler reads the fields straight away, while the dialog still exists.
void TtahsilatForm::CekEkle()
{
    auto* dialog = new TcekFrm(this);
    connect(dialog, &QDialog::accepted, this, [this, dialog] {
        TTahsilatSatir line;
        // The part must be set before it is dereferenced for UpdateCekData; it also marks the
        // line's kind, which SatirDuzelt tests.
        line.Cek = TCekData{};
        dialog->UpdateCekData(*line.Cek);
        m_logic.addLine(line);
        refreshList();
    });
    dialog->open();
}

// Works as CekEkle does, with the Senet part set instead, so that SatirDuzelt later reopens the
// line in TsenetFrm.
void TtahsilatForm::SenetEkle()
{
    auto* dialog = new TsenetFrm(this);
    connect(dialog, &QDialog::accepted, this, [this, dialog] {
        TTahsilatSatir line;
        line.Senet = TSenetData{};
        dialog->UpdateSenetData(*line.Senet);
        m_logic.addLine(line);
        refreshList();
    });
    dialog->open();
}

// Works as CekEkle does, but the logic first decides whether the card name may be chosen;
// SatirDuzelt makes the same call so that adding and editing follow one rule.
void TtahsilatForm::VISAEkle()
{
    auto* dialog = new TvisaFrm(this);
    dialog->setKartAnlasmaEnabled(m_logic.kartAnlasmaEnabled());
    connect(dialog, &QDialog::accepted, this, [this, dialog] {
        TTahsilatSatir line;
        line.Visa = TVISAData{};
        dialog->UpdateVISAData(*line.Visa);
        m_logic.addLine(line);
        refreshList();
    });
    dialog->open();
}

// Reopens the selected line in the editor that fits the part it holds. The current row is -1 when
// nothing is selected, and the range check turns that into no action.
void TtahsilatForm::SatirDuzelt()
{
    const int row = m_tahsilatList->currentRow();
    if (row < 0 || row >= m_logic.lines().size())
        return;
    // A copy, not a reference: the callbacks below run after this method has returned and need the
    // line as it was when editing began.
    const TTahsilatSatir line = m_logic.lines()[row];
    // Shared ending of the four editors: it replaces the line in place, redraws, and selects the
    // edited row again. It keeps the row by value for the same reason as the line.
    const auto apply = [this, row](const TTahsilatSatir& changed) {
        m_logic.setLine(row, changed);
        refreshList();
        m_tahsilatList->setCurrentRow(row);
    };
    // The pad starts from the line's present amount, and cancelling it leaves the line as it was.
    if (line.Nakit) {
        ReadAmount(
            line.Nakit->Tutari, windowTitle(), QStringLiteral("Nakit Tutarını Girin"),
            [line, apply](bool ok, double value) {
                if (!ok)
                    return;
                TTahsilatSatir changed = line;
                changed.AddNakit(value);
                apply(changed);
            },
            this);
    } else if (line.Cek) {
        auto* dialog = new TcekFrm(this);
        dialog->ReadCekData(*line.Cek);
        // The changes go into a copy of the old line, so whatever the dialog does not write keeps
        // its former value. The two editors below do the same.
        connect(dialog, &QDialog::accepted, this, [line, apply, dialog] {
            TTahsilatSatir changed = line;
            dialog->UpdateCekData(*changed.Cek);
            apply(changed);
        });
        dialog->open();
    } else if (line.Senet) {
        auto* dialog = new TsenetFrm(this);
        dialog->ReadSenetData(*line.Senet);
        connect(dialog, &QDialog::accepted, this, [line, apply, dialog] {
            TTahsilatSatir changed = line;
            dialog->UpdateSenetData(*changed.Senet);
            apply(changed);
        });
        dialog->open();
    } else if (line.Visa) {
        auto* dialog = new TvisaFrm(this);
        dialog->setKartAnlasmaEnabled(m_logic.kartAnlasmaEnabled());
        dialog->ReadVISAData(*line.Visa);
        connect(dialog, &QDialog::accepted, this, [line, apply, dialog] {
            TTahsilatSatir changed = line;
            dialog->UpdateVISAData(*changed.Visa);
            apply(changed);
        });
        dialog->open();
    }
}

// The row is checked now and removed in the callback, after the user has agreed. With three lines,
// rows 0 to 2 pass and -1, for no selection, does nothing.
void TtahsilatForm::SatirSil()
{
    const int row = m_tahsilatList->currentRow();
    if (row < 0 || row >= m_logic.lines().size())
        return;
    AskFor(
        QStringLiteral("Danışma"), TahsilatLogic::deleteQuestion(m_logic.lines()[row]), {},
        [this, row](TAskForm*) {
            m_logic.removeLine(row);
            refreshList();
        },
        this);
}

// Calls QDialog::reject by its full name, because this class's own reject() does not close the
// form outside view mode. An empty collection has nothing to lose and closes without a question.
void TtahsilatForm::TahsilatIptal()
{
    if (m_logic.lines().isEmpty()) {
        QDialog::reject();
        return;
    }
    AskFor(
        QStringLiteral("Danışma"), QStringLiteral("Belge Saklanmadı\r\r\nİptal Etmek İstediğinizden\rEmin misiniz?"),
        {}, [this](TAskForm*) { QDialog::reject(); }, this);
}

// QDialog sends both Escape and a request to close the window here. Outside view mode neither
// closes the form, so entered lines cannot be dropped without the question in TahsilatIptal.
void TtahsilatForm::reject()
{
    if (m_logic.editType() == TEditType::edtView) {
        QDialog::reject();
        return;
    }
    if (IsVirtualKeyboardVisible())
        HideVirtualKeyboard();
}

// Runs in a fixed order: ask the logic for an objection, gather the header fields, save, announce,
// then close or print. An objection leaves the form open for correction, while a failed save
// closes it.
void TtahsilatForm::TahsilatSakla(bool print)
{
    const QString refused = m_logic.refusal();
    if (!refused.isEmpty()) {
        vlMessageBox(QStringLiteral("Hata"), refused, this);
        return;
    }
    LocalDocuments::Tahsilat header;
    header.tarih = m_tarih->date();
    header.aciklama = m_aciklama->text();
    header.ozelKod1 = m_ok1->text();
    header.ozelKod2 = m_ok2->text();
    header.istiyor = m_isteCheck->isChecked();
    int kartNo = 0;
    try {
        kartNo = m_logic.save(header);
    } catch (const DbError& e) {
        // The message belongs to the form's parent, because the form itself is closed right after
        // and deletes itself; a child message would go with it.
        vlMessageBox(QStringLiteral("Hata"), QStringLiteral("Tahsilat Saklanırken Hata Oluştu\r") + e.message(),
                     parentWidget());
        QDialog::reject();
        return;
    } catch (const ConvertError& e) {
        vlMessageBox(QStringLiteral("Hata"), QStringLiteral("Tahsilat Saklanırken Hata Oluştu\r") + e.message(),
                     parentWidget());
        QDialog::reject();
        return;
    }
    // Emitted once the save has succeeded and before any closing, so listeners find the document
    // stored and the form still alive. With printing it comes before the print dialog opens.
    emit OnOkClick();
    if (!print) {
        accept();
        return;
    }
    // The form stays open beneath the print dialog and then closes with OK whatever that dialog
    // returned, since the collection is already saved.
    m_registry.open(ShellScreen::PrintDialog, PrintDialogRequest{TPrintType::ptTahsilat, kartNo}.toArgs(), this,
                    [this](int, const QVariantMap&) { accept(); });
}

// Rebuilds the list so that list row n is line n of m_logic, which SatirDuzelt and SatirSil rely
// on when they use the current row as an index.
void TtahsilatForm::refreshList()
{
    const int current = m_tahsilatList->currentRow();
    m_tahsilatList->clear();
    for (const TTahsilatSatir& line : m_logic.lines()) {
        auto* item = new QListWidgetItem(line.DisplayText(), m_tahsilatList);
        item->setData(ListRowDelegate::kRightRole, TahsilatLogic::amountText(line));
        item->setData(ListRowDelegate::kLine2Role, line.Aciklama());
    }
    // Clearing lost the selection, so it is restored by position. After deleting row 1 of three,
    // the line that moved up to row 1 is selected; after deleting row 2, count is 2 and nothing
    // is.
    if (current >= 0 && current < m_tahsilatList->count())
        m_tahsilatList->setCurrentRow(current);
    TahsilatToplam();
}

// Shows the three texts the logic works out together, so total, remaining balance and due-date
// label match the same set of lines.
void TtahsilatForm::TahsilatToplam()
{
    const TahsilatLogic::Totals t = m_logic.TahsilatToplam();
    m_toplam->setText(t.toplam);
    m_sonBakiye->setText(t.sonBakiye);
    m_vadeLabel->setText(t.vadeLabel);
}

} // namespace vl::client
