#pragma once

// The template designer: the template's XML in an editor, beside it the
// dataset fields, the report variables and the functions (under "VELMORA")
// that a text may use (a double click inserts one at the cursor), and a
// preview of the first page drawn by the report painter. "Aç" opens another
// template, "Kaydet" saves to the template's file ("Farklı Kaydet" to a new
// one). A text that is not a template is shown with its error and not
// saved. Closing ("Kapat", Escape, the window's close) with edits not saved
// asks first: save them, throw them away, or stay. Modal; main thread; the
// logic is TemplateDesign.

#include <QDialog>

#include <functional>

class QLabel;
class QListWidget;
class QPlainTextEdit;
class QTimer;

namespace vl::print {

class TemplateDesign;

class TemplateDesignerForm : public QDialog {
    Q_OBJECT
public:
    // Picks a file to open (save false) or to save to (save true); an empty
    // text when the user cancels. File dialogs unless told otherwise.
    using FileChooser = std::function<QString(QWidget* parent, bool save, const QString& current)>;
    // Asked when the window closes with edits not saved; a message box
    // unless told otherwise.
    enum class UnsavedAnswer { Save, Discard, Stay };
    using UnsavedQuestion = std::function<UnsavedAnswer(QWidget* parent)>;

    // design must outlive the form.
    explicit TemplateDesignerForm(TemplateDesign& design, QWidget* parent = nullptr);

    void setFileChooser(FileChooser chooser) { m_chooser = std::move(chooser); }
    void setUnsavedQuestion(UnsavedQuestion question) { m_unsavedQuestion = std::move(question); }

    // Every way of closing passes here: it asks about unsaved edits first.
    void done(int result) override;

    void openTemplate();
    bool saveTemplate();
    bool saveTemplateAs();

private:
    // The editor's text, lines ended by '\n'.
    QString editorText() const;
    void showPreview();
    void insertTag(const QString& tag);
    void showError(const QString& message);
    void updateTitle();

    TemplateDesign& m_design;
    FileChooser m_chooser;
    UnsavedQuestion m_unsavedQuestion;
    QPlainTextEdit* m_xml;
    QLabel* m_preview;
    QLabel* m_error;
    QTimer* m_previewTimer;
};

} // namespace vl::print
