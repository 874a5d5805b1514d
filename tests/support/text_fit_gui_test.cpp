#include "tests/harness/gui_test.h"

#include "support/text_fit.h"

#include <wx/gdicmn.h>

// The box's font: wider texts measure wider, and 65,534 characters are
// measured and shortened at once.
TEST(TextFit, MessagesFitThreeQuartersOfTheScreen)
{
    const int limit = messageLineLimit();
    EXPECT_LE(limit, wxGetDisplaySize().x * 3 / 4);
    EXPECT_GT(limit, wxGetDisplaySize().x / 2);
    EXPECT_GT(messageTextWidth("WWWW"), messageTextWidth("iiii"));
    const wxString name(65534, 'W');
    const wxString fitted = fitMessage("saved " + name + ".vrk", name);
    EXPECT_LE(messageTextWidth(fitted), limit);
    EXPECT_GT(messageTextWidth(fitted), limit - 2 * messageTextWidth("W"));
    EXPECT_TRUE(fitted.StartsWith("saved WWW"));
    EXPECT_TRUE(fitted.EndsWith("W.vrk"));
    EXPECT_EQ(fitCaption("short"), "short");
}
