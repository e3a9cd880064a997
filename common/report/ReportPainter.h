#pragma once

// Paints one laid-out report page with a QPainter on any paint device: a
// PDF, a printer, an image for a preview. unitsPerMm is the device's drawing
// units per millimetre (its resolution / 25.4).

#include "report/ReportLayout.h"

#include <QPainter>

namespace vl {

void paintReportPage(QPainter& painter, const ReportPage& page, double unitsPerMm);

} // namespace vl
