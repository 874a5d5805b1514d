/*
 * Checks shortenMiddle and shortenWithin with a width function that counts one pixel per
 * character, so each expected shortened form can be read off by counting.
 */
#include "tests/harness/gui_test.h"

#include "support/text_fit.h"

namespace {

// One pixel a character, "…" included: the shortened forms can be read off.
int charWidth(const wxString& text)
{
    // The ellipsis is one character of the wxString, so "abcd…ghij" measures 9.
    return static_cast<int>(text.length());
}

wxString shown(const char* utf8)
{
    // The cases hold the ellipsis as UTF-8 bytes; decoding them makes it one character to compare
    // against.
    return wxString::FromUTF8(utf8);
}

} // namespace

TEST(TextFit, ShortenMiddleKeepsBothEnds)
{
    const struct {
        const char* text;
        int width;
        const char* fitted;
    } cases[] = {
        {"abcdefghij", 10, "abcdefghij"}, // fits already
        {"abcdefghij", 9, "abcd\xE2\x80\xA6ghij"},
        {"abcdefghij", 8, "abcd\xE2\x80\xA6hij"}, // the head keeps the odd one
        {"abcdefghij", 2, "a\xE2\x80\xA6"},
        {"abcdefghij", 1, "\xE2\x80\xA6"},
        {"abcdefghij", 0, "\xE2\x80\xA6"}, // no narrower form
        {"", 0, ""},
    };
    // At width 8 the ellipsis leaves 7 characters: 4 for the head and 3 for the tail.
    for (const auto& c : cases)
        EXPECT_EQ(shortenMiddle(c.text, c.width, charWidth), shown(c.fitted))
            << c.text << " in " << c.width;
}

TEST(TextFit, ShortenWithinShortensThePartOnly)
{
    const struct {
        const char* message;
        const char* part;
        int width;
        const char* fitted;
    } cases[] = {
        {"saved \"0123456789\": why", "0123456789", 23, "saved \"0123456789\": why"},
        {"saved \"0123456789\": why", "0123456789", 19, "saved \"012\xE2\x80\xA6" "89\": why"},
        {"saved \"0123456789\": why", "0123456789", 5, "saved \"\xE2\x80\xA6\": why"},
        {"saved \"0123456789\": why", "absent", 5, "saved \"0123456789\": why"},
        {"saved \"0123456789\": why", "", 5, "saved \"0123456789\": why"},
    };
    // The message is 23 wide and 13 of that is outside the part. At width 19 the part gets 6,
    // giving "012…89"; an absent or empty part leaves the message as it is.
    for (const auto& c : cases)
        EXPECT_EQ(shortenWithin(c.message, c.part, c.width, charWidth), shown(c.fitted))
            << c.message << " in " << c.width;
}
