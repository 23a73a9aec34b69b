#include "time_text.h"

#include "number_text.h"

namespace report {
using namespace astro;

std::string DateText(const TCalendarDate& d) {
  constexpr int32_t EraBelow = 1000;  // years from here on are written without an era
  std::string year = std::to_string(d.Year);
  if (d.Year <= 0)
    year = std::to_string(1 - static_cast<int64_t>(d.Year)) + " v. Chr.";
  else if (d.Year < EraBelow)
    year += " n. Chr.";
  return std::to_string(d.Day) + "." + std::to_string(d.Month) + "." + year;
}

bool ShortYear(const std::string& yearText) {
  const std::size_t first = yearText.find_first_not_of(' ');
  const std::size_t last = yearText.find_last_not_of(' ');
  if (first == std::string::npos) return false;
  const std::string digits = yearText.substr(first, last - first + 1);
  return digits.size() <= 2 &&
         digits.find_first_not_of("0123456789") == std::string::npos;
}

std::string ShortYearReason(const std::string& yearText) {
  const int32_t year = std::stoi(yearText);
  const std::string padded = text::WholeNumberText(year, 4, '0');
  return year == 0 ? "für das Jahr 1 v. Chr. bitte 0000 schreiben"
                   : "für das Jahr " + std::to_string(year) + " n. Chr. bitte " + padded +
                         " schreiben";
}

std::string DateNumbers(const TCalendarDate& d) {
  return std::to_string(d.Day) + "." + std::to_string(d.Month) + "." + std::to_string(d.Year);
}

std::string UtTimeText(const TInstant& at) {
  const int s = at.UtSecondOfDay();
  return text::WholeNumberText(s / 3600, 2, '0') + ":" +
         text::WholeNumberText(s / 60 % 60, 2, '0') + ":" + text::WholeNumberText(s % 60, 2, '0');
}

std::string UtDateText(const TInstant& at) { return DateText(at.UtDate()); }

std::string DateTimeNumbers(const TInstant& at) {
  return DateNumbers(at.UtDate()) + " " + UtTimeText(at);
}

TUtDays UtDays(const TCalendarDate& from, const TCalendarDate& to) {
  // The program's clock runs an hour ahead of UT: 1.00 is 0:00 UT.
  return {TInstant::OfClock(from, 1.00L).Ut(), TInstant::OfClock(to, 1.00L).Ut() + 86400};
}

std::string DurationText(Second seconds) {
  const std::string minutes =
      std::to_string(seconds / 60 % 60) + " min " + std::to_string(seconds % 60) + " s";
  return seconds < 3600 ? minutes : std::to_string(seconds / 3600) + " h " + minutes;
}

std::string ContactTimeText(Second s) {
  const TInstant at = TInstant::At(s);
  return UtDateText(at) + " " + UtTimeText(at) + " UT";
}

std::string TimeOnDay(Second s, const TCalendarDate& day) {
  const TInstant at = TInstant::At(s);
  const TCalendarDate& d = at.UtDate();
  const bool sameDay = d.Day == day.Day && d.Month == day.Month && d.Year == day.Year;
  return (sameDay ? "" : UtDateText(at) + " ") + UtTimeText(at);
}
}  // namespace report
