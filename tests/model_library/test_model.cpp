// A model library for the tests, built on the public headers alone as a
// host's model libraries are. Its coded error comes from the program that
// loads it (the test program exports its names).
#include <cstdint>
#include <stdexcept>
#include <string>

#include "lumden/coded_error.h"
#include "lumden/models.h"
#include "lumden/progress.h"

namespace {
double Number(const TVarRec& AItem) {
  if (AItem.VType == vtInteger) return AItem.VInteger;
  if (AItem.VType == vtExtended) return AItem.VExtended;
  return 0;
}
}  // namespace

// "Result": the sum of the inputs plus one; "Msg": a message.
extern "C" __attribute__((visibility("default"))) void Sum_Plus_One(TVarRecs& AOutputs, const TVarRec* AInputs,
                                                                    int32_t ALast_Index) {
  double fSum = 1;
  for (int32_t i = 0; i <= ALast_Index; ++i) fSum += Number(AInputs[i]);
  AOutputs.clear();
  AOutputs.emplace_back(fSum);
  AOutputs.emplace_back(std::string("Calculé"));
}

// Every input handed back as it came.
extern "C" __attribute__((visibility("default"))) void Echo(TVarRecs& AOutputs, const TVarRec* AInputs,
                                                            int32_t ALast_Index) {
  AOutputs.assign(AInputs, AInputs + ALast_Index + 1);
}

// Three steps reported through the host's progress interface, its first
// input; "Msg": what it found there.
extern "C" __attribute__((visibility("default"))) void Report_Progress(TVarRecs& AOutputs, const TVarRec* AInputs,
                                                                       int32_t ALast_Index) {
  AOutputs.clear();
  if (ALast_Index < 0 || AInputs[0].VType != vtInterface) {
    AOutputs.emplace_back(std::string("Pas d'interface"));
    return;
  }
  IOut* pOut = AInputs[0].VInterface.get();
  if (pOut == nullptr) {
    AOutputs.emplace_back(std::string("Interface vide"));
    return;
  }
  pOut->Start(3, "Calcul");
  for (int i = 1; i <= 3; ++i) pOut->Step(1, "Étape " + std::to_string(i));
  pOut->Finish();
  AOutputs.emplace_back(std::string("Rapporté"));
}

extern "C" __attribute__((visibility("default"))) void Coded_Failure(TVarRecs&, const TVarRec*, int32_t) {
  throw ECoded_Error("Le modèle a échoué.", 42);
}

extern "C" __attribute__((visibility("default"))) void Plain_Failure(TVarRecs&, const TVarRec*, int32_t) {
  throw std::runtime_error("out of range");
}
