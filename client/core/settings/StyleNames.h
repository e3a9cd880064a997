#pragma once

// The colour schemes of the client by the numbers the settings file keeps
// under STYLE. The login reads 1 CORALCRYSTAL, 2 DIAMOND, 3 JET, 4 STERLING,
// 5 VAPOR, 6 METROBLUE (0 or below: none); the settings form's list offers
// item 0 "Orjinal" (none) and items 1-5 for the first five. A scheme is
// looked up as a style resource named "W" followed by the name.

#include <QString>

namespace vl::client {

// The scheme name for the STYLE text as the login reads it ("" for none);
// an empty text counts as 2. Throws ConvertError for a text that is not a
// decimal integer or a number above 6.
QString loginStyleName(const QString& styleText);

// The scheme name for the settings form's list index ("" for none).
QString settingsStyleName(int index);

// "W" + name: the resource that holds the scheme ("" for none).
QString styleResourceName(const QString& name);

} // namespace vl::client
