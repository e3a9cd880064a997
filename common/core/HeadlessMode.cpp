/*
 * Works out the platform name from the arguments and the environment, then judges from it and the
 * display variables whether windows can be seen.
 */
#include "core/HeadlessMode.h"

namespace vl {

namespace {

// Platforms that draw nothing anyone can see.
bool isInvisiblePlatform(const QString& platform)
{
    // A platform may carry options after a colon: "minimal:x" counts as "minimal".
    const QString name = platform.section(QLatin1Char(':'), 0, 0);
    return name == QLatin1String("offscreen") || name == QLatin1String("minimal");
}

} // namespace

QString qtPlatform(const QStringList& arguments, const QString& environmentPlatform)
{
    QString platform = environmentPlatform;
    // Starts past the program name and stops before a trailing "-platform" that has no value.
    for (qsizetype i = 1; i + 1 < arguments.size(); ++i)
        if (arguments.at(i) == QLatin1String("-platform"))
            platform = arguments.at(++i);
    return platform;
}

bool isHeadless(const QString& platform, const QString& display, const QString& waylandDisplay)
{
#if defined(Q_OS_WIN) || defined(Q_OS_MACOS)
    Q_UNUSED(display);
    Q_UNUSED(waylandDisplay);
    const bool hasDisplay = true;
#else
    const bool hasDisplay = !display.isEmpty() || !waylandDisplay.isEmpty();
#endif
    // An unnamed platform counts as one that needs a display.
    const bool needsDisplay = platform.isEmpty() || platform.startsWith(QLatin1String("xcb"))
        || platform.startsWith(QLatin1String("wayland"));
    return isInvisiblePlatform(platform) || (needsDisplay && !hasDisplay);
}

} // namespace vl
