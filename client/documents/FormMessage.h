#pragma once

// A message a form logic asks its window to show: a title over a text.

#include <QString>

namespace vl::client {

struct FormMessage {
    QString title;
    QString text;
};

} // namespace vl::client
