/*
 * Joins a location receiver, a map view and a text box through LocationViewLogic, which does the
 * work. The switch starts the logic, and the logic reports new text through memoChanged, from
 * where it is copied into the box. The form owns receiver and logic, and the logic has to go
 * first.
 */
#include "client/accounts/ui/TlocationForm.h"

#include "client/accounts/LocationViewLogic.h"
#include "client/accounts/PlatformLocationSensor.h"
#include "client/accounts/ui/LinkMapView.h"
#include "client/core/db/TvlDM.h"
#include "client/core/ui/BackButton.h"
#include "client/core/ui/ShellStyle.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace vl::client {

TlocationForm::TlocationForm(QWidget* parent)
    : TlocationForm(std::make_unique<PlatformLocationSensor>(), {}, parent)
{
}

TlocationForm::TlocationForm(std::unique_ptr<LocationSensor> sensor, GeocoderFactory geocoders, QWidget* parent)
    : QDialog(parent)
    , m_sensor(std::move(sensor))
    , m_map(new LinkMapView(this))
    , m_memo(new QPlainTextEdit(this))
    , m_switchPanel(new QWidget(this))
{
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(true);
    setWindowTitle(QStringLiteral("Neredeyim"));
    // The logic is built on the receiver and the map, so both must exist before this line. An
    // unset HARITAADRESI reaches it as an empty string.
    m_logic = std::make_unique<LocationViewLogic>(*m_sensor, *m_map, std::move(geocoders),
                                                  vlDM().ReadSetting(QStringLiteral("HARITAADRESI"), QString()));
    m_memo->setObjectName(QStringLiteral("Memo1"));
    m_memo->setReadOnly(true);
    m_memo->setMaximumHeight(120);
    m_memo->setPlainText(m_logic->memoText());
    m_switchPanel->setObjectName(QStringLiteral("Layout2"));
    auto* onOff = new QCheckBox(QStringLiteral("Başlat"), m_switchPanel);
    onOff->setObjectName(QStringLiteral("Switch1"));
    auto* panel = new QHBoxLayout(m_switchPanel);
    panel->addWidget(onOff);
    panel->addStretch(1);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(withBackButton(makeHeaderBand(QStringLiteral("Neredeyim"), this), this));
    layout->addWidget(m_switchPanel);
    layout->addWidget(m_map, 1);
    layout->addWidget(m_memo);

    // The hook reports later changes only, which is why the first text was put into the box by
    // hand above.
    m_logic->memoChanged = [this] { m_memo->setPlainText(m_logic->memoText()); };
    connect(onOff, &QCheckBox::toggled, this, [this](bool on) {
        // Switching off does nothing here. After switching on, the logic decides whether the
        // switch panel stays in view.
        if (!on)
            return;
        m_logic->switchOn();
        m_switchPanel->setVisible(m_logic->switchVisible());
    });
    resize(480, 800);
}

TlocationForm::~TlocationForm()
{
    // The logic stops the receiver it started before the receiver goes.
    m_logic.reset();
}

} // namespace vl::client
