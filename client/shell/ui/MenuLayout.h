#pragma once

// The body of a menu window: a coloured header band over a column of large
// buttons that scrolls with a finger when the screen is short. A menu that
// leads back to another has the back control left of its band. Built into a
// dialog that has no layout yet; the dialog owns every widget.

#include <QString>

class QDialog;
class QLabel;
class QPushButton;
class QVBoxLayout;
class QWidget;

namespace vl::client {

class MenuLayout {
public:
    // The program's first menu, which leaving ends the program, has no back
    // control.
    enum class Kind { Submenu, ProgramMenu };

    MenuLayout(QDialog* form, const QString& title, Kind kind);

    QLabel* header() const { return m_header; }
    // A button with icon index of the program's icon list, left of the text.
    QPushButton* addButton(const QString& objectName, const QString& text, int icon);

private:
    QLabel* m_header;
    QWidget* m_column;
    QVBoxLayout* m_buttons;
};

} // namespace vl::client
