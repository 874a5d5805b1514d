#pragma once

#include <array>
#include <cstddef>

// Who makes the program and which version it is: every text in the code
// that names them is made here. The help pages (Data/Help/VORK01_flash.htm,
// VORK01_about.htm) carry their own copy; a test holds them equal.

inline constexpr char kProductMaker[] = "Morvane";
inline constexpr char kProductName[] = "Lumora";
inline constexpr char kProductVersion[] = "2.02";
inline constexpr char kProductSite[] = "www.morvane.example.com";
inline constexpr char kProductYears[] = "2004-2026";

// String literals joined at compile time into one NUL-terminated array.
template <std::size_t... N>
constexpr std::array<char, (N + ... + 1) - sizeof...(N)> joinTexts(const char (&... parts)[N])
{
    std::array<char, (N + ... + 1) - sizeof...(N)> out{};
    std::size_t at = 0;
    const auto append = [&](const char* part, std::size_t size) {
        for (std::size_t i = 0; i + 1 < size; ++i)
            out[at++] = part[i];
    };
    (append(parts, N), ...);
    return out;
}

namespace product_texts {
inline constexpr auto kFrameTitle = joinTexts(kProductMaker, "    ", kProductName);
inline constexpr auto kVersionLabel = joinTexts("KLT v", kProductVersion);
inline constexpr auto kScreenNotice = joinTexts("Copyright \xC2\xA9 ", kProductYears, " ", kProductMaker,
                                                "        ", kProductSite, "\nAll rights reserved.");
inline constexpr auto kPrintedVersionLine = joinTexts("v", kProductVersion, " ", kProductSite);
inline constexpr auto kPrintedNotice =
    joinTexts("Copyright (c) ", kProductYears, " ", kProductMaker, ". All rights reserved.");
} // namespace product_texts

// The main frame's title.
inline constexpr const char* kFrameTitle = product_texts::kFrameTitle.data();
// The version as the About box shows it.
inline constexpr const char* kVersionLabel = product_texts::kVersionLabel.data();
// The maker's notice under the splash page and in the About box (UTF-8).
inline constexpr const char* kScreenCopyrightNotice = product_texts::kScreenNotice.data();
// The footer of every printed page: the version line and the notice.
inline constexpr const char* kPrintedVersionLine = product_texts::kPrintedVersionLine.data();
inline constexpr const char* kPrintedCopyrightNotice = product_texts::kPrintedNotice.data();
