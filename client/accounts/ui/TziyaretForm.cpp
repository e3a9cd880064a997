/*
 * Lets the user put a visit note together from typed text and ready phrases and hands it to
 * ZiyaretLogic, which supplies the phrases and the customer's name and does the saving. The
 * constructor builds the widgets, showEvent loads the name and empties the note, and tamam saves
 * and closes. The logic object takes vlDM() in the constructor, so the data module must be set
 * before a form is created.
 */
#include "client/accounts/ui/TziyaretForm.h"

#include "client/accounts/ZiyaretLogic.h"
#include "client/core/db/DbError.h"
#include "client/core/db/TvlDM.h"
#include "client/core/ui/ShellStyle.h"
#include "client/documents/ui/DocumentsUi.h"
#include "client/documents/ui/KeyboardButton.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace vl::client {

TziyaretForm::TziyaretForm(int kartNo, double longitude, double latitude, QWidget* parent)
    : QDialog(parent)
    , m_logic(std::make_unique<ZiyaretLogic>(vlDM(), kartNo, longitude, latitude))
    , m_musteriLabel(new QLabel(this))
    , m_phrases(new QComboBox(this))
    , m_memo(new QPlainTextEdit(this))
{
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(true);
    setWindowTitle(QStringLiteral("Müşteri Ziyaret Notları"));
    m_musteriLabel->setObjectName(QStringLiteral("musteriLabel"));
    m_musteriLabel->setWordWrap(true);
    m_phrases->setObjectName(QStringLiteral("ComboBox1"));
    m_phrases->addItems(ZiyaretLogic::phrases());
    // Without a preselected phrase the add key does nothing until the user picks one, as its
    // handler checks for an index of 0 or more.
    m_phrases->setCurrentIndex(-1);
    m_memo->setObjectName(QStringLiteral("Memo1"));
    auto* ekle = makeButton(QString(), "Button7", 0, 32, this);
    auto* iptal = makeButton(QStringLiteral("İptal"), "Button2", 3, 32, this);
    auto* tamam = makeButton(QStringLiteral("Tamam"), "Button3", 2, 32, this);

    auto* title = new QHBoxLayout;
    title->addWidget(makeHeaderBand(QStringLiteral("Müşteri Ziyaret Notları"), this), 1);
    title->addWidget(new KeyboardButton(this));
    auto* musteri = new QHBoxLayout;
    musteri->addWidget(new QLabel(QStringLiteral("Müşteri"), this));
    musteri->addWidget(m_musteriLabel, 1);
    auto* phrase = new QHBoxLayout;
    phrase->addWidget(m_phrases, 1);
    phrase->addWidget(ekle);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(title);
    layout->addLayout(musteri);
    layout->addLayout(phrase);
    layout->addWidget(new QLabel(QStringLiteral("Notlar"), this));
    layout->addWidget(m_memo, 1);
    layout->addLayout(bottomKeys(iptal, tamam));

    // The whole note goes through appendPhrase and is set again as one text, which also clears the
    // memo's undo history.
    connect(ekle, &QPushButton::clicked, this, [this] {
        if (m_phrases->currentIndex() >= 0)
            m_memo->setPlainText(ZiyaretLogic::appendPhrase(m_memo->toPlainText(), m_phrases->currentText()));
    });
    connect(iptal, &QPushButton::clicked, this, &QDialog::reject);
    connect(tamam, &QPushButton::clicked, this, &TziyaretForm::tamam);
    resize(480, 800);
}

// Defined here because the header only declares ZiyaretLogic, and unique_ptr needs the complete
// type to delete it.
TziyaretForm::~TziyaretForm() = default;

void TziyaretForm::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // A failed read of the name leaves the label as it was, and the note can still be written.
    try {
        m_musteriLabel->setText(m_logic->musteriAdi());
    } catch (const DbError&) {
        // The data module has shown the error.
    }
    // Text put into the memo before the form is shown is lost here.
    m_memo->clear();
    m_memo->setFocus();
}

void TziyaretForm::tamam()
{
    // accept is reached only when save has returned without an error; after a DbError the typed
    // note stays in the memo for another try.
    try {
        m_logic->save(m_memo->toPlainText());
    } catch (const DbError&) {
        return;
    }
    accept();
}

} // namespace vl::client
