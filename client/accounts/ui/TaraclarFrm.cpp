/*
 * Offers two large keys, each of which opens its own dialog on top of the menu. The menu stays
 * open beneath them and takes no result back.
 */
#include "client/accounts/ui/TaraclarFrm.h"

#include "client/accounts/ui/TelfeneriForm.h"
#include "client/accounts/ui/TlocationForm.h"
#include "client/core/ui/BackButton.h"
#include "client/core/ui/ButtonImage.h"
#include "client/core/ui/ShellStyle.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace vl::client {

namespace {

// Auto-default is switched off because push buttons in a QDialog have it on, and Enter would then
// press one of them.
QPushButton* entry(const QString& text, const char* name, int icon, QWidget* parent)
{
    auto* button = new QPushButton(text, parent);
    button->setObjectName(QLatin1String(name));
    button->setAutoDefault(false);
    button->setMinimumHeight(80);
    SetButtonImage(button, icon, 48, 2);
    return button;
}

} // namespace

TaraclarFrm::TaraclarFrm(QWidget* parent)
    : QDialog(parent)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(true);
    setWindowTitle(QStringLiteral("Araçlar"));
    auto* torch = entry(QStringLiteral("El Feneri"), "Button1", 20, this);
    auto* location = entry(QStringLiteral("Neredeyim"), "Button2", 21, this);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(withBackButton(makeHeaderBand(QStringLiteral("Araçlar"), this), this));
    layout->addWidget(torch);
    layout->addWidget(location);
    layout->addStretch(1);
    // The dialog is created on each tap with the menu as parent, and open() returns at once, so it
    // must live on the heap.
    connect(torch, &QPushButton::clicked, this, [this] { (new TelfeneriForm(this))->open(); });
    connect(location, &QPushButton::clicked, this, [this] { (new TlocationForm(this))->open(); });
    resize(480, 800);
}

// QDialog sends Escape and the closing of a visible window through this virtual method, so one
// override covers both. accept does not call reject, so there is no loop.
void TaraclarFrm::reject()
{
    // However it is closed, the tools menu ends with OK.
    accept();
}

} // namespace vl::client
