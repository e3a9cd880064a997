// Test entry point of the administration windows' tests: the windows open as
// vlServer opens them, with Qt's own texts and the calendars in Turkish, and offscreen on an
// office screen (1024 x 768) unless the environment names another platform.

#include "OffscreenScreen.h"
#include "core/QtTurkishTexts.h"
#include "core/ui/TurkishDates.h"

#include <QApplication>
#include <QTemporaryDir>

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    QTemporaryDir screenFolder;
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    if (platform.isEmpty() || platform == "offscreen")
        vl::test::useOffscreenScreen(screenFolder.path(), vl::test::kOfficeScreen);
    QApplication app(argc, argv);
    vl::QtTurkishTexts::install();
    vl::TurkishDates::install();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
