#include "client/core/ui/TreadMiktarFrm.h"

#include "client/core/ui/ButtonImage.h"
#include "client/core/ui/ScreenFit.h"
#include "core/ui/NumberField.h"
#include "core/ui/NumberHint.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace vl::client {

namespace {

// Large enough for a finger.
constexpr int kKeyHeight = 64;

void setWidgetPointSize(QWidget* w, int size)
{
    QFont f = w->font();
    f.setPointSize(size);
    w->setFont(f);
}

QPushButton* makeKey(const QString& text, const QString& name, QWidget* parent)
{
    auto* key = new QPushButton(text, parent);
    key->setObjectName(name);
    key->setMinimumHeight(kKeyHeight);
    key->setAutoDefault(false);
    setWidgetPointSize(key, 25);
    return key;
}

} // namespace

TreadMiktarFrm::TreadMiktarFrm(QWidget* parent)
    : QDialog(parent)
    , m_prompt(new QLabel(QString::fromUtf8(ReadMiktarLogic::kPrompt), this))
    , m_entry(new QLineEdit(this))
{
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(true);
    setWindowTitle(QString::fromUtf8(ReadMiktarLogic::kCaption));

    m_prompt->setObjectName(QStringLiteral("Text2"));
    // A long product name in the prompt wraps; it never widens the pad.
    m_prompt->setWordWrap(true);
    m_entry->setObjectName(QStringLiteral("uTutar"));
    m_entry->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_entry->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    // The prompt names the entry in its hints.
    m_prompt->setBuddy(m_entry);
    setUpNumberField(m_entry, ReadMiktarLogic::kKind);
    // The hint takes a row of its own between the prompt and the entry, so it
    // never covers a key; the row keeps its room when no hint shows, so a key
    // never moves under a finger.
    m_hint = placeNumberHint(m_entry, this);
    setWidgetPointSize(m_entry, 26);
    // The keys and the screen set the pad's width; the entry's large font
    // would otherwise widen it past the screen.
    m_entry->setSizePolicy(QSizePolicy::Ignored, m_entry->sizePolicy().verticalPolicy());
    connect(m_entry, &QLineEdit::textEdited, this, [this](const QString& typed) { m_logic.type(typed); });

    auto* keys = new QGridLayout;
    QPushButton* point = makeKey(QString::fromLatin1(ReadMiktarLogic::kDecimalKey), QStringLiteral("Button2"), this);
    keys->addWidget(m_entry, 0, 0, 1, 2);
    keys->addWidget(point, 0, 2);
    connect(point, &QPushButton::clicked, this, [this] { press(QString::fromLatin1(ReadMiktarLogic::kDecimalKey)); });
    for (int digit = 0; digit <= 9; ++digit) {
        const QString text = QString::number(digit);
        QPushButton* key = makeKey(text, QStringLiteral("digit") + text, this);
        // 7 8 9 / 4 5 6 / 1 2 3 / 0 on the last row.
        const int row = digit == 0 ? 4 : 3 - (digit - 1) / 3;
        const int column = digit == 0 ? 0 : (digit - 1) % 3;
        keys->addWidget(key, row, column);
        connect(key, &QPushButton::clicked, this, [this, text] { press(text); });
    }
    QPushButton* clear = makeKey(QStringLiteral("C"), QStringLiteral("Button3"), this);
    keys->addWidget(clear, 4, 1);
    connect(clear, &QPushButton::clicked, this, [this] {
        m_logic.clear();
        m_entry->clear();
    });
    QPushButton* cancel = makeKey(QString(), QStringLiteral("Button1"), this);
    SetButtonImage(cancel, 3, 48, 2);
    keys->addWidget(cancel, 4, 2);
    connect(cancel, &QPushButton::clicked, this, &TreadMiktarFrm::reject);
    QPushButton* confirm = makeKey(QString(), QStringLiteral("Button6"), this);
    SetButtonImage(confirm, 2, 48, 2);
    confirm->setDefault(true);
    keys->addWidget(confirm, 5, 0, 1, 3);
    connect(confirm, &QPushButton::clicked, this, &TreadMiktarFrm::accept);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_prompt);
    layout->addWidget(m_hint);
    layout->addLayout(keys);
    // Keys as wide as the screen allows; the height is what they need.
    setMinimumWidth(deviceWindowLimit(this).width());
}

void TreadMiktarFrm::setPrompt(const QString& prompt)
{
    m_prompt->setText(prompt);
    // The hint names the entry by the prompt, so its room changes with it.
    m_hint->updateGeometry();
}

void TreadMiktarFrm::showEvent(QShowEvent* event)
{
    m_logic.clear();
    m_entry->clear();
    QDialog::showEvent(event);
}

void TreadMiktarFrm::press(const QString& key)
{
    const QString before = m_logic.text();
    if (!m_logic.press(key))
        refuseNumberEdit(m_entry, before + key);
    m_entry->setText(m_logic.text());
}

void TreadMiktarFrm::accept()
{
    if (!numberFieldReady(m_entry))
        return;
    m_tutar = m_logic.value();
    QDialog::accept();
}

TreadMiktarFrm* ReadAmount(double value, const QString& caption, const QString& prompt,
                           std::function<void(bool ok, double value)> done, QWidget* parent)
{
    auto* pad = new TreadMiktarFrm(parent);
    pad->setWindowTitle(caption);
    pad->setPrompt(prompt);
    pad->setFTutar(value);
    QObject::connect(pad, &QDialog::finished, pad, [pad, done = std::move(done)](int result) {
        if (done)
            done(result == QDialog::Accepted, result == QDialog::Accepted ? pad->FTutar() : 0);
    });
    pad->open();
    return pad;
}

} // namespace vl::client
