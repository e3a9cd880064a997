#pragma once

// The settings dialog ("Ayarlar"): for each of eight kinds of job the
// template file it prints with (read-only, chosen with the ellipsis button)
// and the printer (chosen from the installed ones). "Kaydet" writes the
// sixteen keys and closes, unless a tab's template does not exist: that is
// said, naming the tab, and nothing is written. "İptal" closes and writes
// nothing. The three designer buttons open
// the designers. Made per use by ShowSettingsDialog and deleted on close.

#include "TayarlarLogic.h"

#include <QDialog>

#include <array>
#include <functional>

class QComboBox;
class QLineEdit;
class QTabWidget;

namespace vl::print {

class TDM;

class TayarlarFrm : public QDialog {
    Q_OBJECT
public:
    // Picks a template file, starting at the current one; an empty text
    // when the user cancels. The dialog uses a file dialog unless told otherwise.
    using FileChooser = std::function<QString(QWidget* parent, const QString& current)>;

    TayarlarFrm(TDM& dm, QWidget* parent = nullptr);

    void setFileChooser(FileChooser chooser) { m_chooser = std::move(chooser); }

    // Fills the fields from the settings file; called when the dialog shows.
    void FormShow();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void Button1Click();
    void etiketDizaynPropertiesButtonClick(int tab);
    // A warning over the dialog, which stays open.
    void warn(const QString& message);

    TDM& m_dm;
    FileChooser m_chooser;
    QTabWidget* m_tabs;
    // As loaded by FormShow, with the templates chosen since.
    TayarlarLogic::Values m_values;
    std::array<QLineEdit*, 8> m_templates{};
    std::array<QComboBox*, 8> m_printers{};
};

// Opens the settings dialog over the main window; it deletes itself on close.
void ShowSettingsDialog(TDM& dm, QWidget* owner);

} // namespace vl::print
