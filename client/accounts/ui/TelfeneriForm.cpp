/*
 * Switches the device's torch with two keys of which one is shown at a time, so the visible key
 * also records whether the light is on. set changes keys, torch and the coloured panel together,
 * and the destructor reads that state to switch the torch off.
 */
#include "client/accounts/ui/TelfeneriForm.h"

#include "client/accounts/PlatformTorch.h"
#include "client/core/ui/BackButton.h"
#include "client/core/ui/ButtonImage.h"
#include "client/core/ui/ShellStyle.h"

#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

namespace vl::client {

namespace {

QToolButton* lamp(const QString& text, const char* name, QWidget* parent)
{
    auto* button = new QToolButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setText(text);
    SetButtonImage(button, 20, 96, 1);
    button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    return button;
}

} // namespace

// Delegates to the other constructor, which takes over any Torch, so the form itself does not
// depend on the platform's one.
TelfeneriForm::TelfeneriForm(QWidget* parent)
    : TelfeneriForm(std::make_unique<PlatformTorch>(), parent)
{
}

TelfeneriForm::TelfeneriForm(std::unique_ptr<Torch> torch, QWidget* parent)
    : QDialog(parent)
    , m_torch(std::move(torch))
    , m_imageOff(lamp(QStringLiteral("Aç"), "ImageOff", this))
    , m_imageOn(lamp(QStringLiteral("Kapat"), "ImageOn", this))
    , m_light(new QLabel(this))
{
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(true);
    setWindowTitle(QStringLiteral("El Feneri"));
    m_light->setObjectName(QStringLiteral("Light"));
    m_light->setMinimumHeight(120);
    m_light->setStyleSheet(QStringLiteral("background-color: #FFF59D;"));
    // Without a flash the key stays visible but disabled, so set(true) cannot be reached by a tap.
    m_imageOff->setEnabled(m_torch->hasFlash());
    m_imageOn->hide();
    m_light->hide();

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(withBackButton(makeHeaderBand(QStringLiteral("El Feneri"), this), this));
    layout->addWidget(m_light);
    layout->addWidget(m_imageOff, 1);
    layout->addWidget(m_imageOn, 1);
    connect(m_imageOff, &QToolButton::clicked, this, [this] { set(true); });
    connect(m_imageOn, &QToolButton::clicked, this, [this] { set(false); });
    resize(480, 800);
}

// The window is normally hidden by now, so isVisible would be false; isVisibleTo(this) asks only
// whether the key itself was hidden. The child widgets still exist here, as QWidget's destructor
// deletes them later.
TelfeneriForm::~TelfeneriForm()
{
    if (m_imageOn->isVisibleTo(this))
        m_torch->setTorch(false);
}

void TelfeneriForm::set(bool on)
{
    m_imageOff->setVisible(!on);
    m_imageOn->setVisible(on);
    m_torch->setTorch(on);
    m_light->setVisible(on);
}

} // namespace vl::client
