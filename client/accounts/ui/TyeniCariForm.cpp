#include "client/accounts/ui/TyeniCariForm.h"

#include "client/core/ui/ButtonImage.h"
#include "client/core/ui/ShellStyle.h"
#include "client/documents/ui/KeyboardButton.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace vl::client {

namespace {

QLineEdit* field(const char* name, QWidget* parent)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QLatin1String(name));
    return edit;
}

QToolButton* key(const QString& text, const char* name, int icon, QWidget* parent)
{
    auto* button = new QToolButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setText(text);
    SetButtonImage(button, icon, 32, 1);
    button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    return button;
}

} // namespace

TyeniCariForm::TyeniCariForm(QWidget* parent)
    : QDialog(parent)
    , m_firmaKodu(field("firmaKodu", this))
    , m_firmaAdi(field("firmaAdi", this))
    , m_unvani(field("Unvani", this))
    , m_vergiNosu(field("VergiNosu", this))
    , m_vergiDairesi(field("VergiDairesi", this))
    , m_sehir(field("Sehir", this))
    , m_ilce(field("Ilce", this))
    , m_telefon(field("Telefon", this))
    , m_adres(field("Adres", this))
    , m_ok{field("OK1", this), field("OK2", this), field("OK3", this), field("OK4", this)}
{
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(true);
    setWindowTitle(QStringLiteral("Yeni Cari"));

    auto* fields = new QWidget;
    auto* form = new QFormLayout(fields);
    form->setRowWrapPolicy(QFormLayout::WrapAllRows);
    form->addRow(QStringLiteral("Firma Kodu"), m_firmaKodu);
    form->addRow(QStringLiteral("Firma Adı"), m_firmaAdi);
    form->addRow(QStringLiteral("Firma Ünvanı"), m_unvani);
    form->addRow(QStringLiteral("Vergi Nosu"), m_vergiNosu);
    form->addRow(QStringLiteral("Vergi Dairesi"), m_vergiDairesi);
    form->addRow(QStringLiteral("Şehir"), m_sehir);
    form->addRow(QStringLiteral("İlçe"), m_ilce);
    form->addRow(QStringLiteral("Telefon"), m_telefon);
    form->addRow(QStringLiteral("Adres"), m_adres);
    for (std::size_t i = 0; i < m_ok.size(); ++i)
        form->addRow(QStringLiteral("Özel Kod %1").arg(i + 1), m_ok[i]);

    auto* kaydet = key(QStringLiteral("Kaydet"), "Button4", 9, this);
    auto* iptal = key(QStringLiteral("İptal"), "Button2", 3, this);
    auto* title = new QHBoxLayout;
    title->addWidget(makeHeaderBand(QStringLiteral("Firma Bilgileri"), this), 1);
    title->addWidget(new KeyboardButton(this));
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(iptal);
    buttons->addWidget(kaydet);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(title);
    layout->addWidget(makeTouchScrollArea(fields, this), 1);
    layout->addLayout(buttons);

    connect(kaydet, &QToolButton::clicked, this, &TyeniCariForm::kaydet);
    connect(iptal, &QToolButton::clicked, this, [this] {
        m_cariKart = {};
        reject();
    });
    resize(480, 800);
}

void TyeniCariForm::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    m_firmaKodu->setFocus();
}

void TyeniCariForm::kaydet()
{
    m_cariKart = {};
    m_cariKart.FFirmaKodu = m_firmaKodu->text();
    m_cariKart.FFirmaAdi = m_firmaAdi->text();
    m_cariKart.FFirmaUnvani = m_unvani->text();
    m_cariKart.FVergiNosu = m_vergiNosu->text();
    m_cariKart.FVergiDairesi = m_vergiDairesi->text();
    m_cariKart.FSehir = m_sehir->text();
    m_cariKart.FIlce = m_ilce->text();
    m_cariKart.FTelefon = m_telefon->text();
    m_cariKart.FAdres = m_adres->text();
    m_cariKart.FKod1 = m_ok[0]->text();
    m_cariKart.FKod2 = m_ok[1]->text();
    m_cariKart.FKod3 = m_ok[2]->text();
    m_cariKart.FKod4 = m_ok[3]->text();
    emit OnOkClick(m_cariKart);
    accept();
}

} // namespace vl::client
