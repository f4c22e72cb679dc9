// Dates and times as days since 1899-12-30 (a double; NaN is an absent date).
// The whole part is the day, the size of the fraction the time since that
// day's midnight; before 1899-12-30 both are negative (away from zero), so
// -1.25 is 1899-12-29 06:00, not 18:00. The dates stored are those of years 1 to 9999
// (days -693593 to 2958465); a writer refuses any other with EDate_Out_Of_Range
// (10, lumden/coded_error.h). The host guide converts them from and to
// std::chrono.
#pragma once

using TDateTime = double;
