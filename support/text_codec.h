#pragma once

#include <cstddef>
#include <string>

// The two sets of bytes the program reads and writes text in: Windows'
// Western set (cp1252), which old plan files hold, and UTF-8.

// The code point of a cp1252 byte. The five bytes that Windows leaves
// undefined stand for the C1 controls of the same value.
char32_t cp1252ToCodePoint(unsigned char byte);

// The cp1252 byte of a code point, or -1 when it has none.
int cp1252FromCodePoint(char32_t cp);

inline bool isUtf8Continuation(unsigned char c)
{
    return (c & 0xC0) == 0x80;
}

// The length of the well-formed UTF-8 character at s (n bytes there), or 0
// (overlong forms, surrogates and code points above U+10FFFF are not).
std::size_t utf8CharLength(const unsigned char* s, std::size_t n);

// Valid UTF-8 holding at least one byte above 0x7F.
bool isUtf8WithNonAscii(const std::string& bytes);

// Appends a code point in UTF-8; a surrogate or a value past U+10FFFF,
// which UTF-8 has no form for, goes in as U+FFFD.
void appendUtf8(std::string& out, char32_t cp);
