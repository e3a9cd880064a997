#pragma once

// Whether a tray program (vlServer, vlPrint) runs without windows: under a
// platform that shows nothing ("offscreen", "minimal"), or under one that
// needs a display when there is none. Pure; any thread.

#include <QString>
#include <QStringList>

namespace vl {

// The Qt platform the program will use: the last "-platform <name>" of the
// arguments (program first), else the environment's QT_QPA_PLATFORM.
QString qtPlatform(const QStringList& arguments, const QString& environmentPlatform);

bool isHeadless(const QString& platform, const QString& display, const QString& waylandDisplay);

} // namespace vl
