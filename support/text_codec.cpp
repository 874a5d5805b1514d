/*
 * Converts between cp1252 bytes, code points and UTF-8. Only bytes 0x80..0x9F differ from their
 * code points; a 32-entry table maps them, and the way back searches it linearly.
 */
#include "support/text_codec.h"

#include <array>

namespace {

// Code points of cp1252's bytes 0x80..0x9F.
constexpr std::array<char32_t, 32> kCp1252High = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

} // namespace

char32_t cp1252ToCodePoint(unsigned char byte)
{
    if (byte >= 0x80 && byte < 0xA0)
        return kCp1252High[byte - 0x80];
    return byte;
}

int cp1252FromCodePoint(char32_t cp)
{
    if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF))
        return static_cast<int>(cp);
    // Code points 0x80..0x9F also reach this search, and only those the table holds get a byte.
    for (std::size_t i = 0; i < kCp1252High.size(); ++i)
        if (kCp1252High[i] == cp)
            return static_cast<int>(0x80 + i);
    return -1;
}

std::size_t utf8CharLength(const unsigned char* s, std::size_t n)
{
    const unsigned char c = s[0];
    if (c < 0x80)
        return 1;
    std::size_t len;
    unsigned char low = 0x80, high = 0xBF; // range of the second byte
    // Leads 0xC0 and 0xC1 could only start overlong forms, so they fall to the last else and give
    // 0, as do 0x80..0xBF and 0xF5 up.
    if (c >= 0xC2 && c <= 0xDF)
        len = 2;
    else if (c >= 0xE0 && c <= 0xEF) {
        len = 3;
        if (c == 0xE0)
            low = 0xA0; // no overlong forms
        if (c == 0xED)
            high = 0x9F; // no surrogates
    } else if (c >= 0xF0 && c <= 0xF4) {
        len = 4;
        if (c == 0xF0)
            low = 0x90;
        if (c == 0xF4)
            high = 0x8F; // nothing past U+10FFFF
    } else
        return 0;
    // Only the second byte has a range set by the lead; later bytes need just the continuation
    // pattern. E.g. E0 9F 80 fails, as 0x9F is below 0xA0.
    if (n < len || s[1] < low || s[1] > high)
        return 0;
    for (std::size_t i = 2; i < len; ++i)
        if (!isUtf8Continuation(s[i]))
            return 0;
    return len;
}

bool isUtf8WithNonAscii(const std::string& bytes)
{
    const auto* s = reinterpret_cast<const unsigned char*>(bytes.data());
    bool nonAscii = false;
    for (std::size_t i = 0, n = bytes.size(); i < n;) {
        const std::size_t len = utf8CharLength(s + i, n - i);
        // One malformed or truncated character makes the whole string false; an empty or all-ASCII
        // string is false too.
        if (len == 0)
            return false;
        nonAscii = nonAscii || len > 1;
        i += len;
    }
    return nonAscii;
}

void appendUtf8(std::string& out, char32_t cp)
{
    // U+D800 thus comes out as EF BF BD.
    if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
        cp = 0xFFFD;
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        // E.g. U+00E9: 0xC0|0x03 = C3, then 0x80|0x29 = A9.
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}
