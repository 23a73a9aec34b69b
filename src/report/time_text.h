// Dates, times and durations as the program writes them, on the screen and in its tables.
#pragma once
#include <string>

#include "instant.h"

namespace report {
// "12.8.2026"; a year before 1000 with its era, as German readers expect: "12.8.26 n. Chr.",
// "28.5.585 v. Chr." (the astronomical year -584; year 0 is 1 v. Chr.). Dates before
// 15.10.1582 are Julian.
std::string DateText(const astro::TCalendarDate& date);
// Whether a typed year has only one or two digits (and no sign): in everyday German "26" means
// 2026, so such a year is not taken as the year 26 without asking again.
bool ShortYear(const std::string& yearText);
// Why: "für das Jahr 26 n. Chr. bitte 0026 schreiben" (the digits as typed).
std::string ShortYearReason(const std::string& yearText);
// "d.m.y" with the astronomical year (-584 for 585 v. Chr.): for scripts.
std::string DateNumbers(const astro::TCalendarDate& date);
// "12.8.2026 17:31:05": the UT date as DateNumbers writes it and the time: for scripts.
std::string DateTimeNumbers(const astro::TInstant& at);
// The UT seconds of whole UT days from `from` to `to`, both included: the first second of
// `from` and the midnight after `to` (End <= Start when `from` comes after `to`).
struct TUtDays {
  astro::Second Start, End;
};
TUtDays UtDays(const astro::TCalendarDate& from, const astro::TCalendarDate& to);
// "hh:mm:ss" of the instant in UT, and its UT date as DateText writes it.
std::string UtTimeText(const astro::TInstant& at);
std::string UtDateText(const astro::TInstant& at);
// "1 min 45 s", from an hour on "7 h 21 min 29 s": the length of a phase.
std::string DurationText(astro::Second seconds);
// "12.8.2026 17:31:05 UT": the UT date and time of a whole second.
std::string ContactTimeText(astro::Second s);
// The time of a second for a row of a table whose date is `day`: "17:31:05", with the date in
// front when the second falls on another UT day.
std::string TimeOnDay(astro::Second s, const astro::TCalendarDate& day);
}  // namespace report
