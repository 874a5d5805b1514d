#pragma once

// Text and number formatting helpers ("GS_NUMBER"): display texts for
// numbers, money, percentages, dates, telephone and identification numbers,
// and numbers read back from texts and tokenizer tokens. No state, no files.
//
// Thousands separators go only between the 3rd/4th and 6th/7th integer
// digits from the right (1234567890 -> "1234,567,890"); never after a minus.
// Texts become numbers as wxString::ToLong (base 10) / ToDouble deliver
// them: the leading number, 0 when there is none or when it overflows.
//
// Nothing in the program calls these helpers; they are kept on purpose.

#include <wx/datetime.h>
#include <wx/string.h>

#include <cstdint>

class wxStringTokenizer;

// GS day number: 1 January 1900 is day 1, counted on the calendar date alone
// (the same in every time zone).
// "TODAY": today's number - 0.5 + the local time of day as a fraction.
// "      none" and "01/01/1976": 0. Otherwise MM/DD/YYYY (characters 3 and 6
// are skipped). A text that is no real calendar date (month 13, 31 April,
// 29 February of a common year, a field that is not a number) gives 0.
double GS_strToDay(const wxString& text);

// 0 -> "  unknown "; any other day number -> its date as MM/DD/YYYY, written
// from the calendar date, so no time zone can move it.
wxString GS_dayToStr(std::uint32_t day);

// Style 7 "%m-%Y", 8 the locale's date (FormatDate), 10 "%m/%d/%Y", in the
// local time zone. Other styles, and an invalid date, give "".
wxString GS_formatDate(const wxDateTime& date, int style);

// "%d" with separators, right-aligned in 6 unless noPadding.
wxString GS_formatInt(int value, bool noPadding);

// Whole dollars: (amount + 0.49999f) cut toward zero (999.5 -> 999,
// -123.4 -> -122), optional "$" in front, right-aligned in 11.
wxString GS_formatDollars(double amount, bool noPadding, bool dollarSign);

// Two decimals: (amount + 0.005f) in single precision, extra decimals cut
// (0.005 -> 0.01, -123.45 -> -123.44), right-aligned in 13.
wxString GS_formatAmount(float amount, bool noPadding);

// part / whole * 100 through "%g", two decimals cut (not rounded), right-
// aligned in width + 5 (a width of 0 gives 4; a negative field left-aligns,
// as printf would). A whole of 0, or any other quotient that is not a finite
// number, gives "0.00". A quotient whose "%g" text has an exponent
// (from 1e6, or below 1e-4) is written with "%f" instead, then cut the same.
wxString GS_formatPercent(double part, double whole, int width);

// Left-padded with '0' to 10 characters, then "(ddd) ddd-dddd"; extra
// characters stay in the last group. Characters are not checked: a text that
// is not digits is laid out the same way, character for character.
wxString GS_formatPhone(const wxString& digits);

// The text with every ',' removed.
wxString GS_stripCommas(const wxString& text);

// Mode 2: whole part of value * 100 + 0.5, over 100; mode 0: whole part of
// value + 0.5; other modes: unchanged. The whole part is cut toward zero in
// floating point, so values beyond 32 bits round the same way (no wrap, no
// clamp); infinities and NaN come back unchanged, and so does a value too
// large for * 100 (it has no hundredths).
double GS_round(double value, int mode);
float GS_roundFloat(float value, int mode);

// "ddd-dd-dddd" from the number padded with '0' to 9 digits (extra digits in
// the first group); " 22-" + the rest when it begins with 22; "    Unknown"
// when unknown is set and the text begins with "900-0". A negative number is
// "-" + the ddd-dd-dddd form of its magnitude, without the special forms.
wxString GS_formatSSN(long number, bool unknown);

// The number left after removing blanks, ',' and '$' ("$1,234" -> 1234,
// "12.75" -> 12).
long GS_parseMoney(const wxString& text);

// The next token (empty when there is none) read with ToLong.
long GS_tokenLong(wxStringTokenizer& tokens);

// Trimmed; lower case with each word capitalised; " Cpa" -> " CPA",
// " Iii" -> " III"; a final " Ii" / " Iv" -> " II" / " IV".
void GS_capitalizeName(wxString& name);

// The next token without white space at either end.
wxString GS_tokenTrimmed(wxStringTokenizer& tokens);

// The next trimmed token read with ToDouble ("inf" and "nan" included).
double GS_tokenDouble(wxStringTokenizer& tokens);

// GS_tokenDouble cut toward zero to 32 bits: values beyond the range clamp
// to -2147483648 / 2147483647, NaN gives 0.
long GS_tokenLongFromDouble(wxStringTokenizer& tokens);
long GS_tokenInt(wxStringTokenizer& tokens);
