// Test main of the tests that need no display: wx's base library alone (no
// application object, no X server), in a scratch folder as the GUI tests
// have it, and any wx assertion or log message fails the running test.

#include "tests/harness/test_run.h"

#include <gtest/gtest.h>

#include <wx/init.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    const std::string root = gui::makeTestRoot();
    if (root.empty())
        return 2;
    std::atexit(gui::removeTestRoot);
    int rc = 2;
    {
        wxInitializer wx;
        if (wx.IsOk()) {
            wxSetAssertHandler(gui::failOnAssert);
            auto strict = std::make_unique<gui::StrictLog>();
            delete wxLog::SetActiveTarget(strict.get());
            rc = RUN_ALL_TESTS();
            wxLog::SetActiveTarget(nullptr);
        } else {
            std::fprintf(stderr, "cannot start wx\n");
        }
    }
    return rc;
}
