// Dates and times as days since 1899-12-30 (a double; NaN is an absent date).
#pragma once

using TDateTime = double;
