// The French descriptions of statistics and correlations, lines joined by CR LF.
#pragma once

#include <string>

#include "lumden/statistics.h"

// The filling rate, the mean and the standard deviation, formatted for the attribute.
std::string Filling_Text(const TSt_Statistics& AStatistics);
// "Caractéristique: <name>" and the filling text.
std::string Statistics_Hint(const TSt_Statistics& AStatistics);
// The filling text and the minimum, median and maximum with their objects' names.
std::string Statistics_Long_Hint(TSt_Statistics& AStatistics);
// The graph of AY_Name against AX_Name, with the global mark when above 0.
std::string Correlation_Hint(const std::string& AX_Name, const std::string& AY_Name, double AMark_Global);
