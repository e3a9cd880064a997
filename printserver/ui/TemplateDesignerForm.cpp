/*
 * Shows a template's text beside a picture of its first page and lists of tags, and lets the user
 * edit, open and save it. The text lives in the editor, while TemplateDesign holds the bytes last
 * opened or saved; fileBytes() joins the two when saving. A change in the text starts a timer, and
 * showPreview() lays the text out when it runs out. The document's modified flag records unsaved
 * work: loading and successful saving clear it, and done() asks about it before closing. A
 * ReportError is shown in the label under the editor.
 */
#include "TemplateDesignerForm.h"

#include "TayarlarLogic.h"
#include "TemplateDesign.h"

#include "core/ui/WindowWithinScreen.h"
#include "report/ReportError.h"
#include "report/ReportPainter.h"

#include <QFileDialog>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QPainter>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTextDocument>
#include <QTimer>
#include <QVBoxLayout>

namespace vl::print {

namespace {

// Pixels per millimetre of the preview.
constexpr double kPreviewScale = 3.0;

// Opening uses the ready-made dialog for existing files. Saving builds its own so that a name
// typed without an extension gets the default one. Both give an empty text on cancel.
QString chooseTemplateFile(QWidget* parent, bool save, const QString& current)
{
    const QString filter = TayarlarLogic::fileFilter();
    if (!save)
        return QFileDialog::getOpenFileName(parent, QStringLiteral("Aç"), current, filter);
    QFileDialog dialog(parent, QStringLiteral("Farklı Kaydet"), current, filter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(TayarlarLogic::defaultSuffix());
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

TemplateDesignerForm::UnsavedAnswer askWithMessageBox(QWidget* parent)
{
    QMessageBox box(QMessageBox::Question, QStringLiteral("Kapat"),
                    QStringLiteral("Şablondaki değişiklikler kaydedilmedi. Kaydedilsin mi?"), QMessageBox::NoButton,
                    parent);
    QPushButton* save = box.addButton(QStringLiteral("Kaydet"), QMessageBox::AcceptRole);
    QPushButton* discard = box.addButton(QStringLiteral("Kaydetme"), QMessageBox::DestructiveRole);
    QPushButton* stay = box.addButton(QStringLiteral("Vazgeç"), QMessageBox::RejectRole);
    box.setDefaultButton(save);
    // Escape and closing the box count as "Vazgeç", so dismissing the question loses no work.
    box.setEscapeButton(stay);
    box.exec();
    if (box.clickedButton() == save)
        return TemplateDesignerForm::UnsavedAnswer::Save;
    if (box.clickedButton() == discard)
        return TemplateDesignerForm::UnsavedAnswer::Discard;
    // Anything but the other two buttons leaves the designer open.
    return TemplateDesignerForm::UnsavedAnswer::Stay;
}

QListWidget* tagList(QWidget* parent, const char* name, const QStringList& tags)
{
    auto* list = new QListWidget(parent);
    list->setObjectName(QLatin1String(name));
    list->addItems(tags);
    return list;
}

QPushButton* designerButton(QWidget* parent, const QString& text, const char* name)
{
    auto* b = new QPushButton(text, parent);
    b->setObjectName(QLatin1String(name));
    // Keeps Enter pressed elsewhere in the dialog, such as in a tag list, from clicking a button.
    b->setAutoDefault(false);
    return b;
}

} // namespace

TemplateDesignerForm::TemplateDesignerForm(TemplateDesign& design, QWidget* parent)
    : QDialog(parent)
    , m_design(design)
    , m_chooser(chooseTemplateFile)
    , m_unsavedQuestion(askWithMessageBox)
    , m_xml(new QPlainTextEdit(this))
    , m_preview(new QLabel(this))
    , m_error(new QLabel(this))
    , m_previewTimer(new QTimer(this))
{
    setObjectName(QStringLiteral("templateDesigner"));
    m_xml->setObjectName(QStringLiteral("xmlEdit"));
    m_xml->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_xml->setFont(QFont(QStringLiteral("DejaVu Sans Mono")));
    // The text is set before textChanged is connected, so filling the editor does not start the
    // timer; the constructor draws the first preview itself.
    m_xml->setPlainText(design.editorText());
    // The text just loaded is the saved state, and done() must not ask about it.
    m_xml->document()->setModified(false);
    m_preview->setObjectName(QStringLiteral("preview"));
    m_preview->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    m_error->setObjectName(QStringLiteral("errorLabel"));
    m_error->setWordWrap(true);
    m_error->setStyleSheet(QStringLiteral("color: #b00020"));

    auto* lists = new QVBoxLayout;
    lists->addWidget(new QLabel(QStringLiteral("Alanlar"), this));
    QListWidget* fields = tagList(this, "fieldList", design.fieldTags());
    lists->addWidget(fields);
    lists->addWidget(new QLabel(QStringLiteral("Değişkenler"), this));
    QListWidget* variables = tagList(this, "variableList", design.variableTags());
    lists->addWidget(variables);
    lists->addWidget(new QLabel(QStringLiteral("Fonksiyonlar"), this));
    QListWidget* functions = tagList(this, "functionList", design.functionTags());
    lists->addWidget(functions);
    for (QListWidget* list : {fields, variables, functions})
        connect(list, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) {
            // A function's entry reads "CATEGORY: [Name(...)]"; the tag is the bracketed part.
            const QString text = item->text();
            // A function entry such as "VELMORA: [TLYaziIle(...)]" inserts "[TLYaziIle(...)]".
            // Field and variable entries begin with the bracket, so for them the cut is at 0 and
            // the whole text goes in.
            insertTag(text.mid(text.indexOf(QLatin1Char('['))));
        });

    auto* scroll = new QScrollArea(this);
    scroll->setWidget(m_preview);
    // The label keeps the size showPreview() gives it, and the area scrolls when the page is
    // larger than the view.
    scroll->setWidgetResizable(false);
    scroll->setMinimumSize(320, 320);

    auto* body = new QHBoxLayout;
    body->addWidget(m_xml, 3);
    body->addLayout(lists, 1);
    body->addWidget(scroll, 2);

    auto* bar = new QHBoxLayout;
    QPushButton* openButton = designerButton(this, QStringLiteral("Aç"), "openButton");
    QPushButton* saveButton = designerButton(this, QStringLiteral("Kaydet"), "saveButton");
    QPushButton* saveAsButton = designerButton(this, QStringLiteral("Farklı Kaydet"), "saveAsButton");
    QPushButton* closeButton = designerButton(this, QStringLiteral("Kapat"), "closeButton");
    bar->addWidget(openButton);
    bar->addWidget(saveButton);
    bar->addWidget(saveAsButton);
    bar->addStretch();
    bar->addWidget(closeButton);
    connect(openButton, &QPushButton::clicked, this, &TemplateDesignerForm::openTemplate);
    connect(saveButton, &QPushButton::clicked, this, &TemplateDesignerForm::saveTemplate);
    connect(saveAsButton, &QPushButton::clicked, this, &TemplateDesignerForm::saveTemplateAs);
    // accept() ends in done(), so this button asks about unsaved changes as well.
    connect(closeButton, &QPushButton::clicked, this, &QDialog::accept);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(body);
    layout->addWidget(m_error);
    layout->addLayout(bar);

    // The preview follows the text once typing pauses.
    m_previewTimer->setSingleShot(true);
    m_previewTimer->setInterval(400);
    connect(m_previewTimer, &QTimer::timeout, this, &TemplateDesignerForm::showPreview);
    // Starting a running timer begins its wait again: changes at 0, 200 and 300 ms give one
    // preview, at 700 ms.
    connect(m_xml, &QPlainTextEdit::textChanged, m_previewTimer, qOverload<>(&QTimer::start));
    updateTitle();
    showPreview();
    resizeWithinScreen(this, QSize(1200, 700));
}

// accept() and reject() both end here, and QDialog turns Escape and the window's close button into
// reject(), so the question covers these ways out. Returning without calling the base class keeps
// the designer open.
void TemplateDesignerForm::done(int result)
{
    if (m_xml->document()->isModified()) {
        switch (m_unsavedQuestion(this)) {
        case UnsavedAnswer::Stay: return;
        case UnsavedAnswer::Save:
            // A save that failed, or whose file dialog was cancelled, must not close the window,
            // or the edits would be lost.
            if (!saveTemplate())
                return;
            break;
        case UnsavedAnswer::Discard: break;
        }
    }
    QDialog::done(result);
}

void TemplateDesignerForm::updateTitle()
{
    const QString file = m_design.filePath().isEmpty() ? QStringLiteral("(yeni)") : m_design.filePath();
    setWindowTitle(m_design.title() + QStringLiteral(" - ") + file);
}

// For an untouched document this has to equal TemplateDesign::editorText(), because fileBytes()
// compares the two to decide whether the original bytes can be written back. Hence the document's
// paragraph separators become '\n'.
QString TemplateDesignerForm::editorText() const
{
    // The document's own characters: toPlainText() would turn no-break
    // spaces into plain ones, which the template may hold on purpose.
    return m_xml->document()->toRawText().replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
}

void TemplateDesignerForm::showError(const QString& message)
{
    m_error->setText(message);
}

// Lays out the text as it stands in the editor, saved or not. If that throws, the last good
// picture stays and only the message changes, so a half-typed tag does not blank the preview.
void TemplateDesignerForm::showPreview()
{
    try {
        const PreparedReport report = m_design.preview(editorText().toUtf8());
        const QSizeF mm = report.report.pageSizeMm();
        // At 3 pixels per millimetre an A4 page of 210 by 297 mm becomes 630 by 891 pixels.
        QImage image(QSize(int(mm.width() * kPreviewScale), int(mm.height() * kPreviewScale)), QImage::Format_RGB32);
        // The page's scale is the image's resolution, so texts take the room
        // on it that they take on paper.
        image.setDotsPerMeterX(int(kPreviewScale * 1000));
        image.setDotsPerMeterY(int(kPreviewScale * 1000));
        image.fill(Qt::white);
        // A report without pages leaves a blank white sheet. The painter's own block ends its work
        // on the image before the pixmap is made from it.
        if (!report.pages.empty()) {
            QPainter painter(&image);
            paintReportPage(painter, report.pages.front(), kPreviewScale);
        }
        m_preview->setPixmap(QPixmap::fromImage(image));
        // The scroll area does not resize the label, so it has to be given the picture's size
        // here.
        m_preview->resize(image.size());
        showError(QString());
    } catch (const ReportError& e) {
        showError(e.message());
    }
}

// Goes in at the cursor, replacing selected text if there is some. The double click moved the
// focus to the list, so it is handed back for typing to go on.
void TemplateDesignerForm::insertTag(const QString& tag)
{
    m_xml->insertPlainText(tag);
    m_xml->setFocus();
}

void TemplateDesignerForm::openTemplate()
{
    const QString path = m_chooser(this, false, m_design.filePath());
    if (path.isEmpty())
        return;
    try {
        // A failed read throws before the design or the editor has changed, so the current text
        // stays. showPreview() catches its own ReportError, so a layout problem in the new file is
        // reported there, after the text has been loaded.
        m_design.open(path);
        m_xml->setPlainText(m_design.editorText());
        m_xml->document()->setModified(false);
        updateTitle();
        showPreview();
    } catch (const ReportError& e) {
        showError(e.message());
    }
}

// Returns true only once the file is written, which done() relies on before closing. A design
// without a file goes through "Farklı Kaydet", whose answer is passed on.
bool TemplateDesignerForm::saveTemplate()
{
    if (m_design.filePath().isEmpty())
        return saveTemplateAs();
    try {
        m_design.save(m_design.fileBytes(editorText()), m_design.filePath());
        // Cleared only after save() has returned; on an exception the flag stays set and closing
        // still asks.
        m_xml->document()->setModified(false);
        showError(QString());
        return true;
    } catch (const ReportError& e) {
        showError(e.message());
        return false;
    }
}

bool TemplateDesignerForm::saveTemplateAs()
{
    const QString path = m_chooser(this, true, m_design.filePath());
    // Cancelling counts as not saved, so a close that was waiting for this save is called off.
    if (path.isEmpty())
        return false;
    try {
        m_design.save(m_design.fileBytes(editorText()), path);
        m_xml->document()->setModified(false);
        // save() has made the chosen path the design's own, so the title must follow, and the next
        // "Kaydet" writes there without asking.
        updateTitle();
        showError(QString());
        return true;
    } catch (const ReportError& e) {
        showError(e.message());
        return false;
    }
}

} // namespace vl::print
