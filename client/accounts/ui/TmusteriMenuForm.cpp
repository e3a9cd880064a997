/*
 * Shows one customer visit as a table of command buttons and a few labels, with the decisions left
 * to MusteriMenuLogic. A click passes the button's index to the logic, which calls back through
 * the MusteriMenuUi methods to show messages, open screens or refresh the labels. Calls into the
 * logic from clicks, from showing the form and from closed screens pass through run, so database
 * and conversion errors are handled in one place.
 */
#include "client/accounts/ui/TmusteriMenuForm.h"

#include "client/accounts/MusteriMenuLogic.h"
#include "client/accounts/PlatformLocationSensor.h"
#include "client/accounts/ui/TziyaretForm.h"
#include "client/core/db/DbError.h"
#include "client/core/db/TvlDM.h"
#include "client/core/texts/ConvertError.h"
#include "client/core/ui/AskDialogs.h"
#include "client/core/ui/BackButton.h"
#include "client/core/ui/ButtonGrid.h"
#include "client/core/ui/ButtonImage.h"
#include "client/core/ui/ShellStyle.h"
#include "client/shell/ui/ScreenRegistry.h"

#include <QGridLayout>
#include <QLabel>
#include <QPointer>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace vl::client {

namespace {

constexpr int kColumns = 3;

QLabel* valueLabel(const char* name, QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    label->setWordWrap(true);
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
    return label;
}

} // namespace

// The logic receives this form while it is still being built: the labels are created after it and
// m_logic itself is not yet set. Its constructor must therefore not call labelsChanged.
TmusteriMenuForm::TmusteriMenuForm(const ScreenRegistry& registry, int cariKartNo, QWidget* parent)
    : QDialog(parent)
    , m_registry(registry)
    , m_sensor(new PlatformLocationSensor(this))
    , m_logic(std::make_unique<MusteriMenuLogic>(vlDM(), *this, *m_sensor, cariKartNo))
    , m_musteriLabel(valueLabel("musteriLabel", this))
    , m_bakiyeLabel(valueLabel("bakiyeLabel", this))
    , m_adresLabel(valueLabel("adresLabel", this))
{
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(true);
    const QString title = QString::fromUtf8(MusteriMenuLogic::kTitle);
    setWindowTitle(title);

    auto* grid = new ButtonGrid(kColumns);
    // The button table must have exactly as many entries as m_buttons, 14. More would write past
    // the array, and fewer would leave null pointers that showEvent goes on to use.
    for (std::size_t i = 0; i < MusteriMenuLogic::buttons().size(); ++i) {
        const MusteriMenuLogic::Button& b = MusteriMenuLogic::buttons()[i];
        auto* button = new QToolButton(this);
        button->setObjectName(QLatin1String(b.name));
        button->setText(QString::fromUtf8(b.caption));
        SetButtonImage(button, b.icon, 32, b.align);
        // The index is captured by value because i changes with the loop. It is the number the
        // logic knows the button by, so table order matters.
        connect(button, &QToolButton::clicked, this, [this, i] { run([&] { m_logic->click(int(i)); }); });
        m_buttons[i] = button;
        // The customer card's button gets no place in the grid; it sits beside the customer's
        // name.
        if (b.opens == MusteriMenuLogic::Opens::CariBilgi)
            continue;
        button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        button->setMinimumHeight(80);
        grid->addButton(button);
    }

    auto* info = new QGridLayout;
    info->addWidget(new QLabel(QStringLiteral("Müşteri"), this), 0, 0);
    info->addWidget(m_musteriLabel, 0, 1);
    // Relies on the customer card being entry 0 of the table, the one the loop kept out of the
    // grid.
    info->addWidget(m_buttons[0], 0, 2);
    info->addWidget(new QLabel(QStringLiteral("Bakiye"), this), 1, 0);
    info->addWidget(m_bakiyeLabel, 1, 1, 1, 2);
    info->addWidget(m_adresLabel, 2, 0, 1, 3);
    info->setColumnStretch(1, 1);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(withBackButton(makeHeaderBand(title, this), this));
    layout->addLayout(info);
    layout->addWidget(grid->makeScrollArea(this), 1);
    m_adresLabel->setText(m_logic->adresText());
    resize(480, 800);
}

TmusteriMenuForm::~TmusteriMenuForm() = default;

void TmusteriMenuForm::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // The inner run deals with database and conversion errors, so after one of those the buttons
    // are still updated. When the outer call returns false, buttons and labels stay as they were.
    if (!runShowingSettingsError([this] { run([this] { m_logic->show(); }); }, this))
        return;
    for (std::size_t i = 0; i < m_buttons.size(); ++i) {
        m_buttons[i]->setEnabled(m_logic->isEnabled(int(i)));
        m_buttons[i]->setVisible(m_logic->isVisible(int(i)));
    }
    labelsChanged();
}

void TmusteriMenuForm::run(const std::function<void()>& work)
{
    try {
        work();
    } catch (const DbError&) {
        // The data module has shown the error.
    } catch (const ConvertError& e) {
        vlMessageBox(QStringLiteral("Hata"), e.message(), this);
    }
}

void TmusteriMenuForm::message(const QString& title, const QString& text)
{
    vlMessageBox(title, text, this);
}

void TmusteriMenuForm::openScreen(ShellScreen screen, const QVariantMap& args, Closed closed)
{
    // The form deletes itself on close, so the callback may come when it is gone; the QPointer is
    // null then and the follow-up is dropped. The follow-up may also be empty. It goes through run
    // to have its errors handled like those of a click.
    QPointer<TmusteriMenuForm> self(this);
    m_registry.open(screen, args, this, [self, closed = std::move(closed)](int, const QVariantMap&) {
        if (self && closed)
            self->run(closed);
    });
}

void TmusteriMenuForm::openZiyaret(int kartNo, double longitude, double latitude)
{
    (new TziyaretForm(kartNo, longitude, latitude, this))->open();
}

// An empty name or balance leaves the label's present text in place, while the address is written
// even when empty.
void TmusteriMenuForm::labelsChanged()
{
    if (!m_logic->musteriText().isEmpty())
        m_musteriLabel->setText(m_logic->musteriText());
    if (!m_logic->bakiyeText().isEmpty())
        m_bakiyeLabel->setText(m_logic->bakiyeText());
    m_adresLabel->setText(m_logic->adresText());
}

} // namespace vl::client
