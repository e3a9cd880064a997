#pragma once

// Walks a screen as a person with only a finger would: opens it, shows each
// of its tabs, and presses each of its visible, enabled buttons in turn (a
// fresh screen whenever a press closed it), showing every window a press
// opens; a question a press raises is answered "Tamam" to see whether it
// closes the screen. Every window is handed to the visitor in every state,
// under a label naming the screen, the tab and the button. Windows left open
// are closed before the next press, so the tour leaves nothing behind. GUI
// thread only.

#include "client/shell/ui/ScreenRegistry.h"

#include <QPointer>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class QAbstractButton;
class QWidget;

namespace vl::test {

// A screen to walk: what the user knows it as, how it opens over the host
// window (through the registry or made directly), and the registered screen
// it opens, if any.
struct ScreenCase {
    QString name;
    std::function<void(const vl::client::ScreenRegistry& registry, QWidget* host)> open;
    std::optional<vl::client::ShellScreen> screen;
    // The program's first windows (sign-in, main menu): leaving them ends
    // the program, so no control of theirs need close them.
    bool endsProgram = false;
};

class ScreenTour {
public:
    using Visit = std::function<void(const QString& label, QWidget* window)>;

    struct Result {
        bool opened = false;
        // Captions of the buttons whose press (or its question's "Tamam")
        // closed the screen.
        QStringList closers;
    };

    ScreenTour(const vl::client::ScreenRegistry& registry, QWidget* host, Visit visit);

    Result run(const ScreenCase& screen);

    // Opens screen and returns its window (the first window it showed),
    // null when it showed none. Other windows it showed at once are visited.
    QWidget* open(const ScreenCase& screen);
    // Closes every window shown that was not shown before the tour began.
    void closeNewWindows();

    // Lets posted events, deferred deletes and zero timers run.
    static void settle();
    static QList<QWidget*> shownWindows();

private:
    void visitPages(const QString& label, QWidget* window);
    QList<QAbstractButton*> commands(QWidget* window) const;
    // Makes the tabs that hold button current; false when it stays out of
    // sight (on a page only another press shows).
    bool bringIntoView(QAbstractButton* button, QWidget* window) const;
    void selectFirstRows(QWidget* window) const;

    const vl::client::ScreenRegistry& m_registry;
    QWidget* m_host;
    Visit m_visit;
    QList<QPointer<QWidget>> m_before;
};

} // namespace vl::test
