#pragma once

// A list to choose one row from, with a search box over it and the buttons
// "Seç" and "İptal" under it. "Seç" takes the selected row's key (the key
// stays -1 when nothing is selected), emits OnOkClick and closes with OK.
// The base of TdepoSecFrm and TkasaSecFrm. GUI thread only.

#include "client/shell/ListPickerLogic.h"

#include <QDialog>

class QLineEdit;
class QListWidget;
class QPushButton;

namespace vl::client {

class ListPickerForm : public QDialog {
    Q_OBJECT

public:
    // detailSize: the point size of the second line.
    ListPickerForm(const QString& title, ListPickerLogic logic, int detailSize, QWidget* parent = nullptr);

    // -1 until "Seç" was pressed on a row.
    int chosenKey() const { return m_logic.chosenKey(); }

signals:
    void OnOkClick();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void filter(const QString& text);
    void choose();

    QLineEdit* searchEdit;
    QListWidget* list;
    QPushButton* secButton;
    QPushButton* iptalButton;

    ListPickerLogic m_logic;
};

} // namespace vl::client
