#pragma once

// Month and day names in Turkish whatever the machine's locale: calendars
// (a QCalendarWidget, a date edit's pop-up), date edits and file dialogs
// get the Turkish locale as they are first shown, and a file dialog writes
// its files' dates the Turkish way. Only these widgets change: the process's
// locale and QLocale's default stay as they are, so every number field and
// every number shown keeps its '.' decimals. Every program installs it
// right after making its application; main thread.

#include <QLocale>

namespace vl {

class TurkishDates {
public:
    static QLocale locale() { return QLocale(QLocale::Turkish, QLocale::Turkey); }
    // Installs the application-wide filter once; later calls, and calls
    // without a widget application (a headless program), add nothing.
    static void install();
};

} // namespace vl
