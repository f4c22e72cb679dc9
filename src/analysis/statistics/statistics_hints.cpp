/*
 * Builds the hint texts for a statistics object and for a correlation: the filling rate, mean and
 * standard deviation, optionally the minimum, median and maximum with their objects, and a
 * correlation's axes and global mark. Every label goes through Tr before its value is put in, and
 * each decimal is formatted by its attribute's own rules.
 */
#include "analysis/statistics/statistics_hints.h"

#include <cmath>

#include "data/reading/value_reader.h"
#include "foundation/login/translation.h"
#include "platform/sys_utils.h"
#include "platform/text/format.h"

namespace {
const char* const kCRLF = "\r\n";

// Every decimal in these hints passes through here, so a change to the attribute-based formatting
// reaches all of them at once.
std::string Formatted(double AValue, int32_t AID_Attribute) {
  return DecToStrF_From_Attribute(AValue, AID_Attribute, true, "-");
}

// "<value> (<object name>)" of the quantile in the line, or "-" when there is none.
std::string Quantile_Line(const std::string& ALine, double AValue, const std::string& AObject_Name, int32_t AID_Attribute) {
  // A missing quantile turns the whole line into "-", label included, and the object name is not
  // used.
  if (std::isnan(AValue)) return "-";
  return Fmt(ALine, Fmt("%s (%s)", Formatted(AValue, AID_Attribute), AObject_Name));
}
}  // namespace

std::string Filling_Text(const TSt_Statistics& AStatistics) {
  // The filling is scaled to a whole percent by truncation, not rounding: 0.756 gives "75" and
  // 0.999 gives "99"; NaN gives "-".
  const std::string sFilling = std::isnan(AStatistics.fPercentage_Filling)
                                   ? "-"
                                   : IntToStr(static_cast<int64_t>(std::trunc(100 * AStatistics.fPercentage_Filling)));
  return Fmt(Tr("Taux de remplissage : %s %%"), sFilling) + kCRLF +
         Fmt(Tr("Valeur moyenne : %s"), Formatted(AStatistics.fMean, AStatistics.ID_Attribute)) + kCRLF +
         Fmt(Tr("Ecart-type : %s"), Formatted(AStatistics.fStd_Dev, AStatistics.ID_Attribute));
}

std::string Statistics_Hint(const TSt_Statistics& AStatistics) {
  return Fmt(Tr("Caractéristique: %s"), AStatistics.sName) + kCRLF + Filling_Text(AStatistics);
}

std::string Statistics_Long_Hint(TSt_Statistics& AStatistics) {
  const int32_t iID = AStatistics.ID_Attribute;
  // Each quantile's object name is asked for only when that quantile exists; otherwise an empty
  // name is passed and goes unused.
  const double fMin = AStatistics.Get_Min(), fMedian = AStatistics.Get_Median(), fMax = AStatistics.Get_Max();
  return Tr("Informations sur la répartition des valeurs :") + kCRLF + Filling_Text(AStatistics) + kCRLF +
         Tr("Informations sur la distribution :") + kCRLF +
         Quantile_Line(Tr("Valeur minimale : %s"), fMin, std::isnan(fMin) ? "" : AStatistics.Get_Min_Object_Name(), iID) +
         kCRLF +
         Quantile_Line(Tr("Valeur médiane : %s"), fMedian,
                       std::isnan(fMedian) ? "" : AStatistics.Get_Median_Object_Name(), iID) +
         kCRLF +
         Quantile_Line(Tr("Valeur maximale : %s"), fMax, std::isnan(fMax) ? "" : AStatistics.Get_Max_Object_Name(), iID);
}

std::string Correlation_Hint(const std::string& AX_Name, const std::string& AY_Name, double AMark_Global) {
  std::string s = Tr("Graphe de corrélation :") + kCRLF + Fmt(Tr("En abscisses : %s"), AX_Name) + kCRLF +
                  Fmt(Tr("En ordonnées : %s"), AY_Name) + kCRLF;
  // Only a positive mark is shown, with one decimal (6.48 shows as "6.5/10"); zero, negative and
  // NaN marks all give the no-common-data sentence.
  if (AMark_Global > 0)
    s += Fmt(Tr("Note globale de la corrélation : %s/10"), FloatToStrF(AMark_Global, ffFixed, 3, 1));
  else
    s += Tr("Il n'existe aucune Donnée commune aux deux Caractéristiques.");
  return s;
}
