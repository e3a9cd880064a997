// The document entry form's controls and their layout.

#include "client/documents/ui/TfaturaForm.h"

#include "client/core/db/TvlDM.h"
#include "client/core/ui/BackButton.h"
#include "client/core/ui/ButtonImage.h"
#include "client/core/ui/ButtonRowLayout.h"
#include "client/core/ui/ShellStyle.h"
#include "client/documents/FaturaFormLogic.h"
#include "client/documents/ui/DocumentsUi.h"
#include "client/documents/ui/KeyboardButton.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollArea>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace vl::client {

namespace {

// Icons of the eight command buttons, in toolbarCommands() order.
constexpr std::array<int, 8> kCommandIcons = {9, 0, 3, 5, 7, 4, 10, 12};

// Without a focus policy of its own the button leaves the focus in the field being edited, so a
// click on it does not by itself cause that field's editingFinished.
QToolButton* toolButton(const QString& caption, const char* name, int icon, QWidget* parent)
{
    auto* button = named(new QToolButton(parent), name);
    button->setText(caption);
    button->setFocusPolicy(Qt::NoFocus);
    SetButtonImage(button, icon, 32, 1);
    return button;
}

// The ten commands under the lines: a smaller icon, caption and padding
// (still a finger's height) fit them five to a row in two rows on a phone,
// which leaves the lines list its room.
QToolButton* commandButton(const QString& caption, const char* name, int icon, QWidget* parent)
{
    QToolButton* button = toolButton(caption, name, icon, parent);
    // Set a second time on purpose: toolButton() has already given the button the 32 size, and
    // this call puts 24 in its place.
    SetButtonImage(button, icon, 24, 1);
    button->setStyleSheet(QStringLiteral("QToolButton { padding: 2px 4px; font-size: 12pt; }"));
    return button;
}

QLineEdit* lineEdit(const char* name, QWidget* parent)
{
    return named(new QLineEdit(parent), name);
}

QLabel* totalLabel(const char* name, QWidget* parent)
{
    auto* label = named(new QLabel(QStringLiteral("0.00"), parent), name);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return label;
}

} // namespace

// The logic receives this form as its FaturaFormUi before the controls are built, so it must not
// call back into the form until the constructor has created them.
TfaturaForm::TfaturaForm(const ScreenRegistry& registry, const FaturaFormRequest& opening, QWidget* parent)
    : QDialog(parent)
    , m_registry(registry)
    , m_logic(std::make_unique<FaturaFormLogic>(vlDM(), static_cast<FaturaFormUi&>(*this), opening.faturaType))
{
    // The request is copied into the logic before caption() is first asked and before the build
    // functions run, so they find the document's key, customer and edit type in place.
    m_logic->FCariKartNo = opening.cariKartNo;
    m_logic->EditType = opening.editType;
    m_logic->KartNo = opening.kartNo;
    m_logic->FLongitude = opening.longitude;
    m_logic->FLatitude = opening.latitude;
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(true);
    setObjectName(QStringLiteral("faturaForm"));
    setWindowTitle(m_logic->caption());

    m_tabs = named(new QTabWidget(this), "tabCOntrol1");
    // This call also creates m_toolBar, which is added to the form's layout further down; building
    // the lines tab later than that would add an unset pointer.
    m_linesTab = buildLinesTab();
    m_infoTab = buildInfoTab();
    m_paymentsTab = buildPaymentsTab();
    m_tabs->addTab(m_linesTab, QStringLiteral("Ürünler"));
    m_tabs->addTab(m_infoTab, QStringLiteral("Fatura Bilgileri"));
    m_tabs->addTab(m_paymentsTab, QStringLiteral("Ödemeler"));
    m_tabs->setCurrentWidget(m_linesTab);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(buildTitleBar());
    layout->addWidget(buildTotals());
    layout->addWidget(buildHeader());
    layout->addWidget(m_tabs, 1);
    layout->addWidget(m_toolBar);
    // The side menu is left out of the layout. As a child created after the others it lies above
    // them, and it takes no room while hidden.
    m_sideMenu = buildSideMenu();
    resize(480, 800);
}

TfaturaForm::~TfaturaForm() = default;

QWidget* TfaturaForm::buildTitleBar()
{
    auto* bar = new QWidget(this);
    m_menuButton = toolButton(QString(), "SpeedButton1", 8, bar);
    m_menuButton->setText(QStringLiteral("Menü"));
    // The caption is stored on the button but not drawn, which leaves the width of the bar to the
    // heading.
    m_menuButton->setToolButtonStyle(Qt::ToolButtonIconOnly);
    m_faturaLabel = makeHeaderBand(m_logic->caption(), bar);
    m_faturaLabel->setObjectName(QStringLiteral("faturaLabel"));
    // Shown in view mode, which has neither tool bar nor side menu.
    m_backButton = makeBackButton(this, bar);
    m_backButton->hide();
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(m_backButton);
    row->addWidget(m_menuButton);
    row->addWidget(m_faturaLabel, 1);
    row->addWidget(new KeyboardButton(bar));
    connect(m_menuButton, &QToolButton::clicked, this, &TfaturaForm::openSideMenu);
    return bar;
}

QWidget* TfaturaForm::buildTotals()
{
    auto* panel = new QWidget(this);
    // The six lines of totals in a smaller type leave the lines list its room.
    QFont small = panel->font();
    // This counts on a font sized in points: for a font set in pixels pointSize() returns -1 and
    // the subtraction would give an invalid size.
    small.setPointSize(small.pointSize() - 2);
    panel->setFont(small);
    m_toplam = totalLabel("toplam", panel);
    m_iskonto = totalLabel("iskonto", panel);
    m_araToplam = totalLabel("araToplam", panel);
    m_kdv = totalLabel("KDV", panel);
    m_otv = totalLabel("OTV", panel);
    m_genelToplam = totalLabel("genelToplam", panel);
    // Starts from the form's font, not from the panel's reduced one. With a form font of 14 points
    // the panel uses 12 and the grand total 20.
    QFont big = font();
    big.setPointSize(big.pointSize() + 6);
    big.setBold(true);
    m_genelToplam->setFont(big);
    m_parcaSayisi = named(new QLabel(QStringLiteral("P: 0.00"), panel), "parcaSayisi");
    m_parcaSayisi->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_sonOkunan = named(new QLabel(panel), "sonOkunan");
    auto* grid = new QGridLayout(panel);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setVerticalSpacing(0);
    // The captions are UTF-8 bytes, so they are read with fromUtf8 below; a Latin-1 conversion
    // would spoil "İskonto" and "ÖTV".
    const std::array<std::pair<const char*, QLabel*>, 5> rows = {
        {{"Toplam", m_toplam}, {"İskonto", m_iskonto}, {"Ara Toplam", m_araToplam}, {"KDV", m_kdv}, {"ÖTV", m_otv}}};
    for (int i = 0; i < int(rows.size()); ++i) {
        grid->addWidget(new QLabel(QString::fromUtf8(rows[std::size_t(i)].first), panel), i, 0);
        grid->addWidget(rows[std::size_t(i)].second, i, 1);
    }
    // The grand total spans rows 0 to 2 of the third column and the piece count stands under it in
    // row 3. The five captioned totals fill rows 0 to 4, so the last-read text starts at row 5 and
    // runs across all three columns.
    grid->addWidget(m_genelToplam, 0, 2, 3, 1);
    grid->addWidget(m_parcaSayisi, 3, 2);
    grid->addWidget(m_sonOkunan, 5, 0, 1, 3);
    grid->setColumnStretch(2, 1);
    return panel;
}

QWidget* TfaturaForm::buildHeader()
{
    auto* panel = new QWidget(this);
    m_tarih = named(new QDateEdit(panel), "tarih");
    m_tarih->setCalendarPopup(true);
    m_tarih->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    m_pesinCB = named(new QCheckBox(QStringLiteral("Peşin"), panel), "pesinCB");
    m_belgeNo = lineEdit("belgeNo", panel);
    m_sonBakiye = lineEdit("sonBakiye", panel);
    m_sonBakiye->setReadOnly(true);
    m_tahsilatButton = makeButton(QString(), "SpeedButton10", 2, 32, panel);
    auto* grid = new QGridLayout(panel);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->addWidget(new QLabel(QStringLiteral("Tarih"), panel), 0, 0);
    grid->addWidget(m_tarih, 0, 1);
    // The check box covers columns 2 and 3, over the caption and field of the balance in the next
    // row.
    grid->addWidget(m_pesinCB, 0, 2, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("B.No"), panel), 1, 0);
    grid->addWidget(m_belgeNo, 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("S. Bk."), panel), 1, 2);
    grid->addWidget(m_sonBakiye, 1, 3);
    // Spans both rows in a column of its own, while the stretch set below gives the spare width to
    // the date and number column and to the balance column.
    grid->addWidget(m_tahsilatButton, 0, 4, 2, 1);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);
    connect(m_tahsilatButton, &QPushButton::clicked, this, [this] { run([this] { m_logic->SpeedButton10Click(); }); });
    return panel;
}

QWidget* TfaturaForm::buildLinesTab()
{
    auto* tab = named(new QWidget(this), "TabItem1");
    m_faturaList = named(new QListWidget(tab), "faturaList");
    enableKineticScrolling(m_faturaList);

    m_entryRow = named(new QWidget(tab), "Layout3");
    m_barkod = lineEdit("barkod", m_entryRow);
    m_barkod->setPlaceholderText(QStringLiteral("Barkod"));
    m_barkod->setMinimumWidth(110);
    m_miktar = lineEdit("miktar", m_entryRow);
    // A scan without a typed quantity therefore starts from one piece.
    m_miktar->setText(QStringLiteral("1"));
    m_miktar->setMaximumWidth(80);
    m_stokListBtn = makeButton(QStringLiteral("Listeden Ekle"), "stokListBtn", -1, 24, m_entryRow);
    m_cbFast = named(new QCheckBox(QStringLiteral("Hızlı"), m_entryRow), "cbFast");
    auto* entry = new QHBoxLayout(m_entryRow);
    entry->setContentsMargins(0, 0, 0, 0);
    entry->addWidget(m_barkod, 1);
    entry->addWidget(m_miktar);
    entry->addWidget(m_cbFast);
    entry->addWidget(m_stokListBtn);

    // The prices and the camera share the command rows (in view mode, alone),
    // which stand under the tabs so that every tab has its commands.
    m_toolBar = named(new QWidget(this), "ToolBar1");
    auto* tools = new ButtonRowLayout(m_toolBar);
    // These two buttons are made outside the command table and are not put in m_commandButtons, so
    // code that goes through that array does not reach them and must treat them separately.
    m_fiyatlarButton = commandButton(QStringLiteral("Fiyatlar"), "SpeedButton11", 11, m_toolBar);
    m_kameraButton = commandButton(QStringLiteral("Barkod"), "SpeedButton12", 0, m_toolBar);
    tools->addWidget(m_fiyatlarButton);
    tools->addWidget(m_kameraButton);
    // One index ties together the command, its icon and its place in m_commandButtons: for i = 0
    // the icon is 9, for i = 1 it is 0. A command added or moved in toolbarCommands() needs the
    // same change in kCommandIcons and in the size of the arrays, or the index runs past their
    // end.
    for (std::size_t i = 0; i < toolbarCommands().size(); ++i) {
        const ToolbarCommand& c = toolbarCommands()[i];
        QToolButton* button = commandButton(QString::fromUtf8(c.caption), c.button, kCommandIcons[i], m_toolBar);
        button->setProperty("Tag", c.tag);
        m_commandButtons[i] = button;
        tools->addWidget(button);
        // The tag is captured by value, because c is a reference that ends with this pass of the
        // loop. The selected row is asked for at the click, not now.
        connect(button, &QToolButton::clicked, this,
                [this, tag = c.tag] { run([this, tag] { m_logic->KomutCalistir(tag, selectedRow()); }); });
    }

    auto* layout = new QVBoxLayout(tab);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_faturaList, 1);
    layout->addWidget(m_entryRow);

    connect(m_barkod, &QLineEdit::returnPressed, this, &TfaturaForm::barkodEnter);
    connect(m_miktar, &QLineEdit::returnPressed, this, &TfaturaForm::miktarEnter);
    // Fast entry locks the quantity field but does not clear it, so the number in it is there
    // again when the box is unticked.
    connect(m_cbFast, &QCheckBox::toggled, m_miktar, [this](bool fast) { m_miktar->setEnabled(!fast); });
    // Adding from the list has its own button beside the barcode but runs through KomutCalistir
    // like the tool bar commands, with a fixed tag.
    connect(m_stokListBtn, &QPushButton::clicked, this,
            [this] { run([this] { m_logic->KomutCalistir(kListedenEkle, selectedRow()); }); });
    connect(m_fiyatlarButton, &QToolButton::clicked, this,
            [this] { run([this] { m_logic->SpeedButton11Click(selectedRow()); }); });
    connect(m_kameraButton, &QToolButton::clicked, this, [this] { run([this] { m_logic->SpeedButton12Click(); }); });
    // The form itself filters the events of these fields, so its eventFilter sees their keys and
    // focus changes before the fields do.
    for (QLineEdit* edit : {m_barkod, m_miktar})
        edit->installEventFilter(this);
    return tab;
}

QWidget* TfaturaForm::buildInfoTab()
{
    auto* tab = named(new QWidget(this), "TabItem2");
    m_ok1 = lineEdit("ok1", tab);
    m_ok2 = lineEdit("ok2", tab);
    m_isky1 = lineEdit("isky1", tab);
    m_isky2 = lineEdit("isky2", tab);
    m_iskt1 = lineEdit("iskt1", tab);
    m_iskt2 = lineEdit("iskt2", tab);
    m_bakiye = lineEdit("bakiye", tab);
    m_bakiye->setReadOnly(true);
    m_kdvCheck = named(new QCheckBox(QStringLiteral("KDV "), tab), "KDVCheck");
    m_kdvCheck->setChecked(true);
    m_subeCombo = named(new QComboBox(tab), "subeCombo");
    m_isteCheck = named(new QCheckBox(QStringLiteral("İstiyor"), tab), "isteCheck");
    m_isteCheck->setChecked(true);
    m_aciklama = lineEdit("aciklama", tab);
    // Created without a parent because makeTouchScrollArea() takes it in below; the rows are added
    // to it first.
    auto* fields = new QWidget;
    auto* form = new QFormLayout(fields);
    form->addRow(QStringLiteral("1. Özel Kod"), m_ok1);
    form->addRow(QStringLiteral("2. Özel Kod"), m_ok2);
    form->addRow(QStringLiteral("1. Alt İskonto %"), m_isky1);
    form->addRow(QStringLiteral("2. Alt İskonto %"), m_isky2);
    form->addRow(QStringLiteral("1. Alt İskonto Tutarı"), m_iskt1);
    form->addRow(QStringLiteral("2. Alt İskonto Tutarı"), m_iskt2);
    form->addRow(QStringLiteral("Bakiye"), m_bakiye);
    form->addRow(m_kdvCheck);
    form->addRow(QStringLiteral("Şube"), m_subeCombo);
    form->addRow(m_isteCheck);
    form->addRow(QStringLiteral("Açıklama"), m_aciklama);
    auto* layout = new QVBoxLayout(tab);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(makeTouchScrollArea(fields, tab));
    // Percentages and amounts report to different session methods, since each pair describes the
    // same discounts from the other side. The signal editingFinished comes from the user ending an
    // entry and not from setText(), so a value written by the program does not start another
    // calculation.
    for (QLineEdit* edit : {m_isky1, m_isky2}) {
        edit->installEventFilter(this);
        connect(edit, &QLineEdit::editingFinished, this, [this] { run([this] { m_logic->session().OnIskChange(); }); });
    }
    for (QLineEdit* edit : {m_iskt1, m_iskt2}) {
        edit->installEventFilter(this);
        connect(edit, &QLineEdit::editingFinished, this,
                [this] { run([this] { m_logic->session().OnIskTutarChange(); }); });
    }
    return tab;
}

QWidget* TfaturaForm::buildPaymentsTab()
{
    auto* tab = named(new QWidget(this), "odemeTab");
    m_nakitEdit = lineEdit("nakitEdit", tab);
    m_krediKartEdit = lineEdit("krediKartEdit", tab);
    m_banka = named(new QComboBox(tab), "banka");
    m_kartAdi = named(new QComboBox(tab), "kartAdi");
    m_dovizCB = named(new QComboBox(tab), "dovizCB");
    m_kur = lineEdit("kur", tab);
    m_kkKapat = named(new QCheckBox(QStringLiteral("Kredi Kartı İle Kapat"), tab), "KKKapat");
    // The two labels are created by hand, and not by addRow() from a text, so that they can be
    // hidden together with their fields.
    auto* label24 = named(new QLabel(QStringLiteral("Döviz"), tab), "Label24");
    auto* label25 = named(new QLabel(QStringLiteral("Kur"), tab), "Label25");
    // The document is always in lira: the currency row stays hidden.
    m_dovizCB->addItem(QStringLiteral("TL - TÜRK LİRASI"));
    m_kur->setText(QStringLiteral("1"));
    for (QWidget* w : std::initializer_list<QWidget*>{label24, m_dovizCB, label25, m_kur})
        w->hide();
    auto* form = new QFormLayout(tab);
    form->addRow(QStringLiteral("Nakit"), m_nakitEdit);
    form->addRow(QStringLiteral("Kredi Kartı"), m_krediKartEdit);
    form->addRow(QStringLiteral("Banka"), m_banka);
    form->addRow(QStringLiteral("Kart Adı"), m_kartAdi);
    form->addRow(label24, m_dovizCB);
    form->addRow(label25, m_kur);
    form->addRow(m_kkKapat);
    // The flag tells the shared handler which payment was typed: true for cash, false for the
    // credit card.
    connect(m_nakitEdit, &QLineEdit::editingFinished, this, [this] { paymentFinished(m_nakitEdit, true); });
    connect(m_krediKartEdit, &QLineEdit::editingFinished, this, [this] { paymentFinished(m_krediKartEdit, false); });
    // This signal also fires when the program changes the current entry, for example when the
    // first bank is added to the empty list. Code that fills the combo has to expect bankaChange()
    // to run, unless it blocks the signals.
    connect(m_banka, &QComboBox::currentTextChanged, this,
            [this](const QString& banka) { run([this, banka] { m_logic->bankaChange(banka); }); });
    return tab;
}

QFrame* TfaturaForm::buildSideMenu()
{
    auto* menu = named(new QFrame(this), "MultiView1");
    menu->setFrameShape(QFrame::StyledPanel);
    // The menu lies over other controls, which would show through without a filled background.
    menu->setAutoFillBackground(true);
    m_menuListBox = named(new QListWidget(menu), "menuListBox");
    enableKineticScrolling(m_menuListBox);
    auto* tamam = makeButton(QStringLiteral("Tamam"), "Button2", 2, 32, menu);
    auto* layout = new QVBoxLayout(menu);
    layout->addWidget(m_menuListBox, 1);
    layout->addWidget(tamam);
    // Choosing a row in the list has no connection here; the entry is acted on when "Tamam" is
    // pressed.
    connect(tamam, &QPushButton::clicked, this, &TfaturaForm::sideMenuTamam);
    // Stays hidden until openSideMenu() is called from the menu button of the title bar.
    menu->hide();
    return menu;
}

} // namespace vl::client
