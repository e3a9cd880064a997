/*
 * Loads on/off values through SwitchListLogic, shows one check box per item and writes them back
 * when the window is accepted. The constructor must load before buildList(), which reads the
 * states from the logic. From then on the check boxes hold the edits, and accept() copies them
 * back by index before saving.
 */
#include "client/shell/ui/SwitchListForm.h"

#include "client/core/settings/ClientSettings.h"
#include "client/core/ui/AskDialogs.h"
#include "client/core/ui/ButtonImage.h"
#include "client/core/ui/ShellStyle.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollArea>
#include <QVBoxLayout>

namespace vl::client {

SwitchListForm::SwitchListForm(const QString& title, const QList<SwitchItem>& items, const QString& settingsPath,
                               QWidget* parent)
    : QDialog(parent)
    , kapatButton(new QPushButton(QStringLiteral("Kapat"), this))
    , m_logic(items, settingsPath)
    , m_buttonRow(new QHBoxLayout)
{
    setWindowTitle(title);
    QLabel* header = makeHeaderBand(title, this);

    QString loadError;
    // A failed load doesn't stop construction: the text is kept, and shown once the layout is
    // complete.
    try {
        m_logic.load();
    } catch (const SettingsError& e) {
        loadError = e.message();
    }

    auto* body = new QWidget;
    auto* column = new QVBoxLayout(body);
    buildList(column, body);
    column->addStretch();
    QScrollArea* scroll = makeTouchScrollArea(body, this);

    kapatButton->setObjectName(QStringLiteral("kapatButton"));
    SetButtonImage(kapatButton, 10, 32, 2);
    m_buttonRow->addWidget(kapatButton);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 8);
    layout->addWidget(header);
    layout->addWidget(scroll, 1);
    layout->addLayout(m_buttonRow);

    connect(kapatButton, &QPushButton::clicked, this, &SwitchListForm::accept);
    if (!loadError.isEmpty())
        vlMessageBox(QStringLiteral("Hata"), loadError, this);
    resize(480, 800);
}

void SwitchListForm::buildList(QVBoxLayout* column, QWidget* parent)
{
    // With no check boxes made, the copying loop in accept() runs zero times and save() writes
    // what the logic holds by itself.
    if (!m_logic.hasSwitches())
        return;
    QString group;
    for (qsizetype i = 0; i < m_logic.items().size(); ++i) {
        const SwitchItem& item = m_logic.items()[i];
        const QString itemGroup = QString::fromUtf8(item.group);
        // A header is added whenever the group differs from the item before, so items of a group
        // must be adjacent: groups A, A, B, A would give the headers A, B, A. An empty group on
        // the first items gets no header.
        if (itemGroup != group) {
            group = itemGroup;
            auto* groupHeader = new QLabel(group, parent);
            groupHeader->setObjectName(QStringLiteral("groupHeader"));
            QFont bold = groupHeader->font();
            bold.setBold(true);
            groupHeader->setFont(bold);
            column->addWidget(groupHeader);
        }
        auto* row = new QHBoxLayout;
        row->setContentsMargins(8, 3, 8, 3);
        row->addWidget(new QLabel(QString::fromUtf8(item.caption), parent), 1);
        auto* toggle = new QCheckBox(parent);
        toggle->setObjectName(QString::fromLatin1(item.key));
        // Keyboard focus skips the switches; they still react to clicks and taps.
        toggle->setFocusPolicy(Qt::NoFocus);
        toggle->setChecked(m_logic.isOn(int(i)));
        row->addWidget(toggle);
        column->addLayout(row);
        // Position i here must stay item i of the logic, as accept() pairs them by index.
        m_switches.append(toggle);
    }
}

void SwitchListForm::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    // At a width of 480 the button gets (480 - 20) / 2 = 230, leaving room for a second one beside
    // it.
    kapatButton->setFixedWidth((event->size().width() - 20) / 2);
}

void SwitchListForm::accept()
{
    for (qsizetype i = 0; i < m_switches.size(); ++i)
        m_logic.setOn(int(i), m_switches[i]->isChecked());
    // If saving fails the window stays open with the switches as set, so "Kapat" can be tried
    // again. Escape goes to reject() and saves nothing.
    if (runShowingSettingsError([this] { m_logic.save(); }, this))
        QDialog::accept();
}

} // namespace vl::client
