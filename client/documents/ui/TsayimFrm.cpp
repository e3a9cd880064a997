/*
 * Runs a stock count: goods come in by barcode, camera, stock picker or basket list, and
 * SayimLogic keeps the counted lines. Most commands pass through run(), which copies the widgets
 * into the logic's fields, makes the call and redraws from the logic, so the widgets hold no lines
 * of their own. The logic answers through message(), ask() and closeForm(). It is made before the
 * widgets, build() creates these in the constructor, and FormShow() loads the count when the form
 * is first shown.
 */
#include "client/documents/ui/TsayimFrm.h"

#include "client/core/db/DbError.h"
#include "client/core/db/TvlDM.h"
#include "client/core/settings/InputHints.h"
#include "client/core/ui/AskDialogs.h"
#include "client/core/ui/BackButton.h"
#include "client/core/ui/ButtonImage.h"
#include "client/core/ui/ButtonRowLayout.h"
#include "client/core/ui/NumberEntry.h"
#include "client/core/ui/ShellStyle.h"
#include "client/core/ui/TreadMiktarFrm.h"
#include "client/documents/SayimLogic.h"
#include "client/documents/ui/DocumentsUi.h"
#include "client/documents/ui/KeyboardButton.h"
#include "client/documents/ui/ListRowDelegate.h"
#include "client/documents/ui/StokListWindow.h"
#include "client/documents/ui/TReadBarkodForm.h"
#include "client/documents/ui/TstokSecFrm.h"
#include "client/shell/ui/ScreenRegistry.h"
#include "core/ui/NumberField.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace vl::client {

QToolButton* sayimToolButton(const QString& caption, const char* name, int icon, QWidget* parent)
{
    auto* button = named(new QToolButton(parent), name);
    button->setText(caption);
    // Tapping a command must not take the focus from the barcode or quantity field, where the next
    // scan or key press is expected.
    button->setFocusPolicy(Qt::NoFocus);
    SetButtonImage(button, icon, 25, 1);
    return button;
}

// Makes the standard logic and leaves the rest to the other constructor. The lambda may hold
// opening by reference because it is called before that constructor returns. Edit type and count
// name are set inside it, so they are in place when the caption is first asked for.
TsayimFrm::TsayimFrm(const ScreenRegistry& registry, const StockFormRequest& opening, QWidget* parent)
    : TsayimFrm(
        registry,
        [&opening](SayimUi& ui) {
            auto logic = std::make_unique<SayimLogic>(vlDM(), ui);
            logic->FEditType = opening.editType;
            logic->FSayimAdi = opening.sayimAdi;
            return logic;
        },
        parent)
{
}

// Takes any maker of a SayimLogic, so a form with a different logic can reuse the window. The
// maker gets the form while no widget exists yet: it may keep the reference, but must not cause a
// call to run() or showState().
TsayimFrm::TsayimFrm(const ScreenRegistry& registry, const LogicMaker& makeLogic, QWidget* parent)
    : QDialog(parent)
    , m_registry(registry)
    , m_logic(makeLogic(*this))
{
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(true);
    setWindowTitle(m_logic->caption());
    build();
    resize(480, 800);
}

TsayimFrm::~TsayimFrm() = default;

void TsayimFrm::build()
{
    m_title = makeHeaderBand(m_logic->caption(), this);
    m_title->setObjectName(QStringLiteral("titleLabel"));
    // Shown while the tool bar, and with it "Çıkış", is hidden (view mode).
    m_backButton = makeBackButton(this, this);
    m_backButton->hide();
    auto* titleRow = new QHBoxLayout;
    titleRow->addWidget(m_backButton);
    titleRow->addWidget(m_title, 1);
    titleRow->addWidget(new KeyboardButton(this));

    m_nameRow = named(new QWidget(this), "Layout1");
    m_sayimAdiLabel = named(new QLabel(QStringLiteral("Sayım Adı"), m_nameRow), "Label1");
    m_sayimAdi = named(new QLineEdit(m_nameRow), "sayimAdi");
    m_sayimAdi->setPlaceholderText(QStringLiteral("Sayım Adını Girin"));
    m_bKodButton = makeButton(QStringLiteral("Kamera"), "bKodButton", 24, 48, m_nameRow);
    auto* nameRow = new QHBoxLayout(m_nameRow);
    nameRow->setContentsMargins(0, 0, 0, 0);
    nameRow->addWidget(m_sayimAdiLabel);
    nameRow->addWidget(m_sayimAdi, 1);
    nameRow->addWidget(m_bKodButton);

    m_entryRow = named(new QWidget(this), "Layout3");
    m_barkod = named(new QLineEdit(m_entryRow), "barkod");
    m_barkod->setPlaceholderText(QStringLiteral("Barkod Bekliyor"));
    m_miktar = named(new QLineEdit(QStringLiteral("1"), m_entryRow), "miktar");
    m_miktar->setMaximumWidth(90);
    m_hizliSayim = named(new QCheckBox(QStringLiteral("Hızlı"), m_entryRow), "hizliSayim");
    auto* entry = new QHBoxLayout(m_entryRow);
    entry->setContentsMargins(0, 0, 0, 0);
    entry->addWidget(new QLabel(QStringLiteral("Barkod"), m_entryRow));
    entry->addWidget(m_barkod, 1);
    entry->addWidget(m_miktar);
    entry->addWidget(m_hizliSayim);

    m_countPanel = named(new QWidget(this), "countPanel");
    m_sayimList = named(new QListWidget(m_countPanel), "sayimList");
    setUpRowList(m_sayimList, {.height = 50, .titleSize = 20, .titleBold = true, .rightWidth = 150});
    enableKineticScrolling(m_sayimList);
    m_toplamMiktar = named(new QLabel(m_countPanel), "toplamMiktar");
    m_toolBar = named(new QWidget(this), "ToolBar1");
    m_ekleBtn = sayimToolButton(QStringLiteral("Ekle"), "SpeedButton2", 9, m_toolBar);
    m_listeEkleBtn = sayimToolButton(QStringLiteral("L. Ekle"), "listeEkleBtn", 9, m_toolBar);
    m_duzeltBtn = sayimToolButton(QStringLiteral("Düzelt"), "SpeedButton9", 0, m_toolBar);
    m_silBtn = sayimToolButton(QStringLiteral("Sil"), "SpeedButton8", 3, m_toolBar);
    m_fiyatGorBtn = sayimToolButton(QStringLiteral("Fyt Gr"), "SpeedButton6", 7, m_toolBar);
    m_saklaBtn = sayimToolButton(QStringLiteral("Sakla"), "SpeedButton5", 4, m_toolBar);
    m_cikisBtn = sayimToolButton(QStringLiteral("Çıkış"), "SpeedButton3", 10, m_toolBar);
    auto* tools = new ButtonRowLayout(m_toolBar);
    tools->setContentsMargins(2, 0, 2, 0);
    for (QToolButton* button :
         {m_ekleBtn, m_listeEkleBtn, m_duzeltBtn, m_silBtn, m_fiyatGorBtn, m_saklaBtn, m_cikisBtn})
        tools->addWidget(button);
    // The buttons whose minimum width follows the form. m_listeEkleBtn is not among them and keeps
    // the width its caption needs.
    m_sizedButtons = {m_ekleBtn, m_duzeltBtn, m_silBtn, m_fiyatGorBtn, m_saklaBtn, m_cikisBtn};
    auto* panel = new QVBoxLayout(m_countPanel);
    panel->setContentsMargins(0, 0, 0, 0);
    panel->addWidget(m_sayimList, 1);
    panel->addWidget(m_toplamMiktar);

    m_layout = new QVBoxLayout(this);
    m_layout->setContentsMargins(4, 4, 4, 4);
    m_layout->addLayout(titleRow);
    m_layout->addWidget(m_nameRow);
    m_layout->addWidget(m_entryRow);
    m_layout->addWidget(m_countPanel, 1);
    // The commands stand under the count panel, not in it, so that a form
    // that puts the panel into a tab keeps them on every tab.
    m_layout->addWidget(m_toolBar);

    connect(m_barkod, &QLineEdit::returnPressed, this, &TsayimFrm::barkodEnter);
    connect(m_miktar, &QLineEdit::returnPressed, this, &TsayimFrm::miktarEnter);
    connect(m_hizliSayim, &QCheckBox::toggled, this, [this](bool on) {
        // run() comes first, so the logic has taken the change before the quantity field is
        // locked; while quick counting is on, no quantity can be typed.
        run([this, on] { m_logic->hizliSayimChange(on); });
        m_miktar->setEnabled(!on);
    });
    connect(m_bKodButton, &QPushButton::clicked, this, &TsayimFrm::bKodButtonClick);
    connect(m_ekleBtn, &QToolButton::clicked, this, &TsayimFrm::OnAddFromList);
    connect(m_listeEkleBtn, &QToolButton::clicked, this, &TsayimFrm::listeEkleBtnClick);
    connect(m_duzeltBtn, &QToolButton::clicked, this, &TsayimFrm::OnReadMiktar);
    connect(m_silBtn, &QToolButton::clicked, this, [this] { run([this] { m_logic->OnDelete(selectedRow()); }); });
    // Opened without run(), since the price check neither reads the entry fields nor changes the
    // list.
    connect(m_fiyatGorBtn, &QToolButton::clicked, this, [this] { m_registry.open(ShellScreen::PriceCheck, this); });
    connect(m_saklaBtn, &QToolButton::clicked, this, [this] { run([this] { m_logic->OnSave(); }); });
    connect(m_cikisBtn, &QToolButton::clicked, this, [this] { run([this] { m_logic->OnIptal(); }); });
    for (QLineEdit* edit : {m_barkod, m_miktar})
        edit->installEventFilter(this);
}

// Adds a further command at a position counted from 0 and sizes it like the others. The cast
// relies on build() having given the tool bar a ButtonRowLayout.
void TsayimFrm::addToolButton(QToolButton* button, int position)
{
    static_cast<ButtonRowLayout*>(m_toolBar->layout())->insertWidget(position, button);
    m_sizedButtons.append(button);
    layOutToolbar();
}

void TsayimFrm::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Qt sends a show event again when a hidden window returns; the flag keeps a running count
    // from being opened a second time.
    if (m_shown)
        return;
    m_shown = true;
    FormShow();
}

// The logic goes first, because view mode and the visibility of the entry row are asked from it
// afterwards. After a database error the remaining steps still run, so the form has its keyboards,
// a matching state and a way out.
void TsayimFrm::FormShow()
{
    try {
        m_logic->FormShow();
    } catch (const DbError&) {
        // The data module has shown the error; the form stays as far as it got.
    }
    const TActiveUser user = vlDM().activeUser();
    m_barkod->setInputMethodHints(KeyboardTypeFromSetting(user.FBarkodKB));
    setUpNumberEntry(m_miktar, user.FMiktarKB, {}, QStringLiteral("Miktar"));
    m_sayimAdi->setReadOnly(m_logic->viewMode());
    m_entryRow->setVisible(m_logic->entryShown());
    // Tool bar and back button are shown in turn, never together, so there is one way to leave in
    // either mode.
    m_toolBar->setVisible(m_logic->entryShown());
    m_backButton->setVisible(!m_logic->entryShown());
    showState();
    layOutToolbar();
    if (m_logic->entryShown())
        m_barkod->setFocus();
}

// Brings the logic's fields up to date with the widgets. The check box goes this way only:
// showState() writes back the three texts but not hizliSayim.
void TsayimFrm::readFields()
{
    SayimLogic::Fields& f = m_logic->fields;
    f.sayimAdi = m_sayimAdi->text();
    f.barkod = m_barkod->text();
    f.miktar = m_miktar->text();
    f.hizliSayim = m_hizliSayim->isChecked();
}

// The common path for calls into the logic. Fields are read first so that the call sees what is on
// screen, and the state is redrawn even after a database error. A call may end in closeForm(): Qt
// deletes a closed dialog later, from the event loop, so showState() still finds its widgets.
void TsayimFrm::run(const std::function<void()>& call)
{
    readFields();
    try {
        call();
    } catch (const DbError&) {
        // The data module has shown the error; the list stays as it was.
    }
    showState();
}

void TsayimFrm::showState()
{
    const SayimLogic::Fields& f = m_logic->fields;
    for (auto [edit, text] : {std::pair{m_sayimAdi, f.sayimAdi}, {m_barkod, f.barkod}, {m_miktar, f.miktar}}) {
        // Signals are blocked so that writing the logic's text back does not look like typing.
        // Equal text is left alone, because setText() would move the cursor and drop the
        // selection.
        const QSignalBlocker block(edit);
        if (edit->text() != text)
            edit->setText(text);
    }
    // The list is rebuilt from nothing, so the selection is carried over by row number. If row 2
    // of five lines is removed, the next line moves up to row 2 and is selected; if the last, row
    // 4, is removed, 4 is no longer below the count of 4 and no row is restored.
    const int selected = selectedRow();
    m_sayimList->setUpdatesEnabled(false);
    m_sayimList->clear();
    for (int i = 0; i < m_logic->lines().size(); ++i) {
        auto* item = new QListWidgetItem(m_logic->lines()[i].Cinsi, m_sayimList);
        item->setData(ListRowDelegate::kRightRole, m_logic->rightText(i));
    }
    if (selected >= 0 && selected < m_sayimList->count())
        m_sayimList->setCurrentRow(selected);
    m_sayimList->setUpdatesEnabled(true);
    m_toplamMiktar->setText(m_logic->toplamText());
}

// Gives -1 when no row is selected, also when an item is current but unselected. OnReadMiktar()
// stops on -1; the delete command passes it on to the logic.
int TsayimFrm::selectedRow() const
{
    const QListWidgetItem* current = m_sayimList->currentItem();
    return current && current->isSelected() ? m_sayimList->row(current) : -1;
}

void TsayimFrm::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    layOutToolbar();
}

// Works out the least button width from the form's width less the tool bar's margins: at 480 with
// 2 on either side, 476 is shared out. Needs the tool bar, so build() must have run.
void TsayimFrm::layOutToolbar()
{
    const QMargins margins = m_toolBar->layout()->contentsMargins();
    // The form's width for its buttons is their least; a caption that needs
    // more widens its button and the row wraps (ButtonRowLayout).
    const int w = SayimLogic::toolbarButtonWidth(width() - margins.left() - margins.right());
    for (QToolButton* button : m_sizedButtons)
        button->setMinimumWidth(w);
}

void TsayimFrm::keyPressEvent(QKeyEvent* event)
{
    // A key that entryWindowKey() has taken ends here, since QDialog would otherwise act on Escape
    // or Enter itself.
    if (entryWindowKey(this, event, m_logic->viewMode()))
        return;
    QDialog::keyPressEvent(event);
}

bool TsayimFrm::eventFilter(QObject* watched, QEvent* event)
{
    // Selects the old text on entering the field, so the next input replaces it. The zero timer
    // delays this until the current event is done, because the mouse press that gives the focus
    // would clear the selection again.
    if ((watched == m_barkod || watched == m_miktar) && event->type() == QEvent::FocusIn)
        QTimer::singleShot(0, static_cast<QLineEdit*>(watched), &QLineEdit::selectAll);
    return QDialog::eventFilter(watched, event);
}

void TsayimFrm::barkodEnter()
{
    // A scan takes the typed quantity: never one the salesperson has not settled.
    if (!numberFieldReady(m_miktar)) {
        m_miktar->setFocus();
        return;
    }
    // Stays false if the call throws, so after a database error the focus returns to the barcode
    // field.
    bool toMiktar = false;
    run([&] { toMiktar = m_logic->barkodKeyUp(); });
    (toMiktar ? m_miktar : m_barkod)->setFocus();
}

void TsayimFrm::miktarEnter()
{
    run([this] { m_logic->miktarKeyUp(); });
    m_barkod->setFocus();
}

void TsayimFrm::OnAddFromList()
{
    auto* form = new TstokSecFrm(StockPricing{}, this);
    connect(form, &TstokSecFrm::OnOkClick, this, [this](int stokKartNo, int birimKartNo) {
        // The quantity is read when the unit is picked, not when the picker opens, because run()
        // reads the fields at that moment.
        run([=, this] { m_logic->stokSecTamam(stokKartNo, birimKartNo); });
        m_barkod->setFocus();
    });
    form->open();
}

void TsayimFrm::listeEkleBtnClick()
{
    openStokListWindow(
        m_logic->listOptions(), m_logic->basitTopluGiris(),
        [this](const QList<TSiparisObject>& sepet) { run([&] { m_logic->AddBasket(sepet); }); }, this);
}

void TsayimFrm::bKodButtonClick()
{
    auto* form = new TReadBarkodForm(this);
    connect(form, &TReadBarkodForm::onAddBarkod, this, [this](const QStringList& codes) {
        // The same rule as in barkodEnter(): codes from the camera are not added while the
        // quantity is unsettled.
        if (numberFieldReady(m_miktar))
            run([&] { m_logic->AddBarcodes(codes); });
    });
    form->open();
}

void TsayimFrm::OnReadMiktar()
{
    // The row number is kept until the amount is answered and then names the line to change, so
    // the lines must not change their order in between.
    const int row = selectedRow();
    if (row < 0)
        return;
    ReadAmount(
        m_logic->lines()[row].Miktari, windowTitle(), m_logic->quantityPrompt(row),
        [this, row](bool ok, double value) {
            if (ok)
                run([=, this] { m_logic->setQuantity(row, value); });
        },
        this);
}

void TsayimFrm::message(const QString& title, const QString& text)
{
    vlMessageBox(title, text, this);
}

// The answer's action goes through run(), so it gets the same fresh fields, error handling and
// redraw as a button. It is moved into the callback because the answer may come after ask() has
// returned.
void TsayimFrm::ask(const QString& title, const QString& text, Action onOk)
{
    AskFor(
        title, text, nullptr, [this, onOk = std::move(onOk)](TAskForm*) { run(onOk); }, this);
}

void TsayimFrm::closeForm(bool saved)
{
    // The result code tells the opener whether the count was saved.
    done(saved ? QDialog::Accepted : QDialog::Rejected);
}

} // namespace vl::client
