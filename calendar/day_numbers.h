#pragma once

#include <wx/datetime.h>

// Day serial: whole days from 10 January 1900 to a date, plus one half
// (14 September 2004 is 38233.5). Day key: the day of the year plus the
// whole part of (year - 2002) * 365.25. Both are worked out on the local
// calendar date alone, so every time zone gives the same numbers.

// Julian day number of a proleptic Gregorian calendar date.
long julianDayNumber(int year, int month /* 1..12 */, int day);

// The calendar date of a Julian day number.
void civilFromJulianDay(long jdn, int& year, int& month, int& day);

double daySerialOf(int year, int month /* 1..12 */, int day);
double daySerial(const wxDateTime& date);

// Local midnight of the day that a serial names (its whole part, downwards).
wxDateTime dateFromSerial(double serial);

int dayKeyOf(int year, int dayOfYear);

// The day key of a date, on its local calendar date.
int dayKey(const wxDateTime& date);
