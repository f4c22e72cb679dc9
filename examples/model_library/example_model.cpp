// A model library as a customer writes one: built on the public headers, it
// exports one function per model. "Puissance": the hydraulic power (kW) of a
// flow (m3/h) at a pressure (bar).
#include <cstdint>

#include <lumden/models.h>

namespace {
double Number(const TVarRec& AItem) {
  if (AItem.VType == vtInteger) return AItem.VInteger;
  if (AItem.VType == vtExtended) return AItem.VExtended;
  return 0;
}
}  // namespace

extern "C" __attribute__((visibility("default"))) void Puissance(TVarRecs& AOutputs, const TVarRec* AInputs,
                                                                 int32_t ALast_Index) {
  const double fFlow = ALast_Index >= 0 ? Number(AInputs[0]) : 0;
  const double fPressure = ALast_Index >= 1 ? Number(AInputs[1]) : 1;
  AOutputs.clear();
  AOutputs.emplace_back(fFlow * fPressure / 36.0);
}
