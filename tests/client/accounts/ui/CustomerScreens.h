#pragma once

// The fixture of the customer window tests: the customer fixture's database
// as the data module, every shell screen registered, and the windows the
// tests leave open closed afterwards.

#include "CustomerWorld.h"
#include "WindowTestSupport.h"

#include "client/app/ShellScreens.h"
#include "client/core/db/TvlDM.h"
#include "client/shell/ui/ScreenRegistry.h"

#include <gtest/gtest.h>

namespace vl::test {

class CustomerScreens : public ::testing::Test {
protected:
    void SetUp() override
    {
        documentsApp();
        client::setVlDM(&world.dm());
        client::registerShellScreens(registry);
    }
    void TearDown() override
    {
        closeAllDialogs();
        client::setVlDM(nullptr);
    }

    // The window of T shown last, after the events waiting have run.
    template <typename T>
    T* shown()
    {
        settle();
        return lastVisibleWindow<T>();
    }

    CustomerWorld world;
    client::ScreenRegistry registry;
};

} // namespace vl::test
