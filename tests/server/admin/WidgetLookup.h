#pragma once

// Finding the windows' controls by object name, failing the test when one is missing.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QWidget>

namespace vl::test {

template <class T>
T* named(QWidget& parent, const char* name)
{
    auto* w = parent.findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(w, nullptr) << name;
    return w;
}

inline void click(QWidget& parent, const char* name)
{
    if (auto* b = named<QAbstractButton>(parent, name))
        b->click();
}

} // namespace vl::test
