// What every window of the client does with touch and keys, through the
// application-wide input filters: a field too narrow for its text shows the
// start of it whenever it is not being edited, and the wheel over a box
// scrolls the page while the box keeps its value.

#include "UiTestApp.h"

#include "client/core/ui/ShellStyle.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTest>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <functional>

namespace {

// Whether the field, as last drawn, shows the first letter of its text at
// its left edge.
bool showsStart(QLineEdit* field)
{
    field->grab();
    const QPoint left(field->contentsRect().left() + 8, field->height() / 2);
    return field->cursorPositionAt(left) == 0;
}

} // namespace

TEST(TouchInput, AFieldTooNarrowForItsTextShowsItsStartUnlessItIsBeingEdited)
{
    vl::test::uiTestApp();
    for (const char* text : {"AB000000001", "MMMMMMMMMMMMMMMMMMMMMMMM", "NURETTİN KARAMUSTAFAOĞLU"}) {
        SCOPED_TRACE(text);
        QWidget window;
        auto* layout = new QVBoxLayout(&window);
        auto* field = new QLineEdit(&window);
        auto* next = new QLineEdit(&window);
        field->setFixedWidth(110);
        layout->addWidget(field);
        layout->addWidget(next);
        window.show();
        next->setFocus();
        QApplication::processEvents();

        // Set from the program, also a second time with the same text.
        field->setText(QString::fromUtf8(text));
        EXPECT_TRUE(showsStart(field));
        field->setText(QString::fromUtf8(text));
        EXPECT_TRUE(showsStart(field));
        // And by a form that fills its fields with their signals blocked.
        field->clear();
        {
            const QSignalBlocker silent(field);
            field->setText(QString::fromUtf8(text));
        }
        EXPECT_TRUE(showsStart(field));

        // While edited the field follows the typing at the end of its text.
        field->setFocus();
        QApplication::processEvents();
        QTest::keyClicks(field, QStringLiteral("7"));
        EXPECT_EQ(field->text(), QString::fromUtf8(text) + QLatin1Char('7'));
        EXPECT_FALSE(showsStart(field));

        // Left, it shows its start again.
        next->setFocus();
        QApplication::processEvents();
        EXPECT_TRUE(showsStart(field));
    }
}

TEST(TouchInput, TheWheelOverABoxScrollsThePageAndTheBoxKeepsItsValue)
{
    vl::test::uiTestApp();
    struct Case {
        const char* name;
        std::function<QWidget*()> make;
        std::function<QString(QWidget*)> value;
    };
    const Case cases[] = {
        {"drop-down list",
         [] {
             auto* box = new QComboBox;
             box->addItems({QStringLiteral("Grup Adı"), QStringLiteral("Özel Kod 1"), QStringLiteral("Özel Kod 2")});
             box->setCurrentIndex(1);
             return box;
         },
         [](QWidget* box) { return static_cast<QComboBox*>(box)->currentText(); }},
        {"spin box",
         [] {
             auto* box = new QSpinBox;
             box->setRange(0, 10);
             box->setValue(5);
             return box;
         },
         [](QWidget* box) { return static_cast<QSpinBox*>(box)->text(); }},
        {"date edit", [] { return new QDateEdit(QDate(2026, 3, 15)); },
         [](QWidget* box) { return static_cast<QDateEdit*>(box)->text(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QWidget window;
        auto* page = new QWidget;
        auto* rows = new QVBoxLayout(page);
        QWidget* box = c.make();
        rows->addWidget(box);
        rows->addSpacing(2000);
        auto* layout = new QVBoxLayout(&window);
        QScrollArea* scroll = vl::client::makeTouchScrollArea(page, &window);
        layout->addWidget(scroll);
        window.resize(480, 800);
        window.show();
        QApplication::processEvents();
        const QString before = c.value(box);
        for (const int delta : {-120, 120, -120}) {
            const QPoint at = box->rect().center();
            QWheelEvent wheel(at, box->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                              Qt::NoScrollPhase, false);
            QApplication::sendEvent(box, &wheel);
            QApplication::processEvents();
            EXPECT_EQ(c.value(box), before);
        }
        EXPECT_GT(scroll->verticalScrollBar()->value(), 0);
    }
}
