#include "tests/harness/gui_test.h"

#include "report/report_fonts.h"
#include "support/windows_fonts.h"
#include "tests/report/report_support.h"

#include <iterator>
#include <vector>

#include <wx/dcmemory.h>

namespace {

struct Face {
    const char* face;
    int points;
    wxFontFamily family;
    wxFontWeight weight;
};

// The faces that the page header asks for by name.
const Face kHeaderFaces[] = {
    {"BRAGGADOCIO", 22, wxFONTFAMILY_SWISS, wxFONTWEIGHT_NORMAL},
    {"BRADLEY HAND ITC", 22, wxFONTFAMILY_SCRIPT, wxFONTWEIGHT_NORMAL},
    {"PAPYRUS", 22, wxFONTFAMILY_SCRIPT, wxFONTWEIGHT_BOLD},
};

// Ink that a text leaves on a white memory DC.
int inkOf(const wxFont& font, const wxString& text, wxSize* extent)
{
    wxBitmap bmp(400, 80, 24);
    wxMemoryDC dc(bmp);
    dc.SetBackground(*wxWHITE_BRUSH);
    dc.Clear();
    dc.SetFont(font);
    dc.GetTextExtent(text, &extent->x, &extent->y);
    dc.DrawText(text, 5, 5);
    dc.SelectObject(wxNullBitmap);
    const wxImage image = bmp.ConvertToImage();
    int ink = 0;
    for (int y = 0; y < image.GetHeight(); ++y)
        for (int x = 0; x < image.GetWidth(); ++x)
            if (image.GetRed(x, y) < 128)
                ++ink;
    return ink;
}

} // namespace

TEST(ReportFonts, AMissingFaceGivesTheFamilysFont)
{
    report::FontFaces faces;
    for (const Face& f : kHeaderFaces) {
        SCOPED_TRACE(f.face);
        if (report::faceInstalled(f.face)) {
            // A machine that has the face gets it by name.
            wxFont* font = faces.font(f.points, f.family, wxFONTSTYLE_NORMAL, f.weight, f.face);
            EXPECT_TRUE(font->GetFaceName().IsSameAs(f.face, false));
            continue;
        }
        wxFont* font = faces.font(f.points, f.family, wxFONTSTYLE_NORMAL, f.weight, f.face);
        wxFont* family = faces.font(f.points, f.family, wxFONTSTYLE_NORMAL, f.weight);
        ASSERT_TRUE(font && font->IsOk());
        EXPECT_EQ(font, family);
        EXPECT_FALSE(font->GetFaceName().IsSameAs(f.face, false));
        EXPECT_FALSE(font->GetFaceName().empty());
        EXPECT_EQ(font->GetPointSize(), f.points);
        EXPECT_EQ(font->GetWeight(), f.weight);
    }
}

TEST(ReportFonts, AnInstalledFaceIsAskedForByName)
{
    // fonts-dejavu-core is among the packages the build installs.
    report::FontFaces faces;
    for (const char* face : {"DejaVu Sans", "DEJAVU SANS"}) {
        SCOPED_TRACE(face);
        ASSERT_TRUE(report::faceInstalled(face));
        wxFont* font =
            faces.font(22, wxFONTFAMILY_SCRIPT, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL, face);
        EXPECT_TRUE(font->GetFaceName().IsSameAs("DejaVu Sans", false));
    }
    EXPECT_FALSE(report::faceInstalled(""));
}

TEST(ReportFonts, WindowsFacesComeAsTheirMetricCompatibleFaces)
{
    // fonts-liberation is among the packages the build installs.
    struct Case {
        const char* face;
        wxFontFamily family;
        const char* compatible;
    } cases[] = {
        {"ARIAL", wxFONTFAMILY_SWISS, "Liberation Sans"},
        {"Courier New", wxFONTFAMILY_MODERN, "Liberation Mono"},
        {"times new roman", wxFONTFAMILY_ROMAN, "Liberation Serif"},
    };
    report::FontFaces faces;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.face);
        EXPECT_EQ(metricCompatibleFace(c.face), c.compatible);
        ASSERT_TRUE(report::faceInstalled(c.compatible));
        if (report::faceInstalled(c.face))
            continue; // a machine that has the face itself gets it by name
        wxFont* font = faces.font(10, c.family, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_BOLD, c.face);
        ASSERT_TRUE(font && font->IsOk());
        EXPECT_EQ(font->GetFaceName(), c.compatible);
        // The widths are the compatible face's, not the family's.
        wxSize got, compatible, family;
        inkOf(*font, "I'll read from page ", &got);
        inkOf(wxFont(10, c.family, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_BOLD, false, c.compatible),
              "I'll read from page ", &compatible);
        inkOf(wxFont(10, c.family, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_BOLD), "I'll read from page ",
              &family);
        EXPECT_EQ(got, compatible);
        if (c.family == wxFONTFAMILY_SWISS) {
            EXPECT_LT(got.x, family.x) << "the family's face is the wider DejaVu Sans";
        }
    }
    // The screen's fonts come through the same mapping.
    EXPECT_EQ(romanFont(10, wxFONTWEIGHT_BOLD).GetFaceName(), metricCompatibleFace("Times New Roman"));
    EXPECT_EQ(controlFont().GetFaceName(), metricCompatibleFace("Arial"));
    // A face without one keeps the family's, as before.
    EXPECT_TRUE(metricCompatibleFace("PAPYRUS").empty());
    EXPECT_TRUE(metricCompatibleFace("").empty());
}

TEST(ReportFonts, RepeatedRequestsGiveTheOneCachedFont)
{
    // Fonts are asked for on every page: each request must find the font
    // the list already has rather than add another, a missing face too.
    const Face families[] = {
        {"", 12, wxFONTFAMILY_MODERN, wxFONTWEIGHT_NORMAL},
        {"", 10, wxFONTFAMILY_MODERN, wxFONTWEIGHT_NORMAL},
        {"", 8, wxFONTFAMILY_SCRIPT, wxFONTWEIGHT_NORMAL},
        {"", 22, wxFONTFAMILY_SWISS, wxFONTWEIGHT_NORMAL},
        {"PAPYRUS", 22, wxFONTFAMILY_SCRIPT, wxFONTWEIGHT_BOLD},
        {"BRAGGADOCIO", 22, wxFONTFAMILY_SWISS, wxFONTWEIGHT_NORMAL},
        {"ARIAL", 10, wxFONTFAMILY_SWISS, wxFONTWEIGHT_BOLD},
        {"DejaVu Sans", 22, wxFONTFAMILY_SCRIPT, wxFONTWEIGHT_NORMAL},
        {"DEJAVU SANS", 20, wxFONTFAMILY_SCRIPT, wxFONTWEIGHT_NORMAL},
    };
    const int requests = static_cast<int>(std::size(families));
    report::FontFaces faces;
    std::vector<wxFont*> first;
    for (const Face& f : families)
        first.push_back(faces.font(f.points, f.family, wxFONTSTYLE_NORMAL, f.weight, f.face));
    EXPECT_EQ(faces.resolved(), requests);
    const size_t fonts = rpt::fontsInList();
    for (int round = 0; round < 3; ++round)
        for (size_t i = 0; i < std::size(families); ++i) {
            const Face& f = families[i];
            SCOPED_TRACE(testing::Message() << f.points << " " << f.face);
            EXPECT_EQ(faces.font(f.points, f.family, wxFONTSTYLE_NORMAL, f.weight, f.face),
                      first[i]);
        }
    EXPECT_EQ(rpt::fontsInList(), fonts);
    // Each face was worked out once: the rounds were look-ups by name.
    EXPECT_EQ(faces.resolved(), requests);

    // Faces of another owner know nothing of these, work each face out
    // anew and come to the same fonts of the list.
    report::FontFaces other;
    for (size_t i = 0; i < std::size(families); ++i) {
        const Face& f = families[i];
        SCOPED_TRACE(testing::Message() << f.points << " " << f.face);
        EXPECT_EQ(other.font(f.points, f.family, wxFONTSTYLE_NORMAL, f.weight, f.face), first[i]);
    }
    EXPECT_EQ(other.resolved(), requests);
    EXPECT_EQ(faces.resolved(), requests);
    EXPECT_EQ(rpt::fontsInList(), fonts);
}

TEST(ReportFonts, StandInsDrawLegibleText)
{
    report::FontFaces faces;
    for (const Face& f : kHeaderFaces) {
        SCOPED_TRACE(f.face);
        wxFont* font = faces.font(f.points, f.family, wxFONTSTYLE_NORMAL, f.weight, f.face);
        wxSize extent;
        const int ink = inkOf(*font, "Morvane Lumora", &extent);
        // 22 points at 96 ppi: about 29 pixels to the em.
        EXPECT_GT(extent.y, 20);
        EXPECT_GT(extent.x, 120);
        EXPECT_GT(ink, 400);
    }
}
