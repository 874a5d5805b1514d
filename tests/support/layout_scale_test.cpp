#include "tests/harness/gui_test.h"

#include "support/layout_scale.h"

#include <limits>

// At the standard text size every figure of the layout stays exactly as it
// is given, whatever it is.
TEST(LayoutScale, TheStandardSizeKeepsEveryFigure)
{
    for (const LayoutScale& scale :
         {LayoutScale(), LayoutScale(1.0), LayoutScale::fromTextHeights(15.5205, 15.5205)}) {
        EXPECT_EQ(scale.factor(), 1.0);
        for (int figure : {0, 1, 2, 5, 13, 15, 25, 26, 29, 30, 45, 70, 281, 480, 500, 4000})
            EXPECT_EQ(scale(figure), figure);
        EXPECT_EQ(scale(wxPoint(150, 120)), wxPoint(150, 120));
        EXPECT_EQ(scale(wxSize(200, 170)), wxSize(200, 170));
    }
}

// Larger text: to the nearest pixel, halves up; the library's "default"
// stays the default, in points and sizes too.
TEST(LayoutScale, LargerTextGrowsEveryFigureByOneFactor)
{
    const struct {
        double factor;
        int figure;
        int scaled;
    } cases[] = {
        {1.25, 20, 25}, {1.25, 26, 33}, {1.25, 13, 16}, {1.25, 2, 3},  {1.25, 1, 1},
        {1.5, 13, 20},  {1.5, 5, 8},    {1.5, 1, 2},    {1.5, 480, 720}, {1.5, 0, 0},
        {1.25, -1, -1}, {1.5, -1, -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(LayoutScale(c.factor)(c.figure), c.scaled) << c.factor << " x " << c.figure;
    const LayoutScale large(1.5);
    EXPECT_EQ(large(wxPoint(150, 120)), wxPoint(225, 180));
    EXPECT_EQ(large(wxSize(200, 170)), wxSize(300, 255));
    EXPECT_EQ(large(wxDefaultPosition), wxDefaultPosition);
    EXPECT_EQ(large(wxDefaultSize), wxDefaultSize);
}

// The factor from the GUI font's heights; smaller text and a failed
// measurement leave the layout as it is.
TEST(LayoutScale, TheFactorComesFromTheTextsHeights)
{
    const struct {
        double now, standard, factor;
    } cases[] = {
        {19.4014, 15.5205, 1.25}, {23.2812, 15.5205, 1.5}, {12.417, 15.5205, 1.0},
        {17, 0, 1.0},             {0, 0, 1.0},
        {std::numeric_limits<double>::quiet_NaN(), 15.5, 1.0},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(LayoutScale::fromTextHeights(c.now, c.standard).factor(), c.factor, 0.001)
            << c.now << " / " << c.standard;
}
