#pragma once

// The search part the list windows share: a search text with a search
// button and a show-all button beside it, a filter box over the rows shown,
// and the list of rows drawn by ListRowDelegate. The controls are children
// of the window, which places them (searchRow() is the usual row) and fills
// the list. The search button and search() run the text when SearchText
// allows it and tell the field otherwise; the show-all button runs nullopt.
// GUI thread only.

#include "client/documents/ui/ListRowDelegate.h"

#include <QObject>
#include <QString>

#include <functional>
#include <optional>

class QHBoxLayout;
class QKeyEvent;
class QLineEdit;
class QListWidget;
class QPushButton;
class QWidget;

namespace vl::client {

class SearchList : public QObject {
    Q_OBJECT

public:
    using Run = std::function<void(const std::optional<QString>& text)>;
    struct Setup {
        const char* textName; // the search text's object name
        QString placeholder;  // the search text's hint
        QString field;        // named by the message on a short text
        const char* listName; // the list's object name
        RowLook look;
    };

    SearchList(QWidget* window, const Setup& setup, Run run);

    QLineEdit* text() const { return m_text; }
    QPushButton* searchAllButton() const { return m_searchAllButton; }
    QLineEdit* filter() const { return m_filter; }
    QListWidget* list() const { return m_list; }

    // The search text taking the width, then the two buttons.
    QHBoxLayout* searchRow() const;
    // The search button's work.
    void search();
    // Enter and Return run search() and are accepted; true when event was one.
    bool searchOnEnter(QKeyEvent* event);
    // Empties the filter and the list for the rows of a new search.
    void clear();
    // The row the salesperson picked: the current one when selected and not
    // filtered out.
    std::optional<int> pickedRow() const;

private:
    QWidget* m_window;
    QString m_field;
    Run m_run;
    QLineEdit* m_text;
    QPushButton* m_searchButton;
    QPushButton* m_searchAllButton;
    QLineEdit* m_filter;
    QListWidget* m_list;
};

} // namespace vl::client
