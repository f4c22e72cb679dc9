/*
 * Passes progress calls to the host's interface; each helper skips the call when the pointer is
 * empty.
 */
#include "foundation/helpers/progress.h"

IOut::~IOut() = default;

void Out_Start(const std::shared_ptr<IOut>& AOut, int32_t AMax, const std::string& AText) {
  if (AOut) AOut->Start(AMax, AText);
}

void Out_Step(const std::shared_ptr<IOut>& AOut, int32_t ASteps, const std::string& AText) {
  if (AOut) AOut->Step(ASteps, AText);
}

void Out_Finish(const std::shared_ptr<IOut>& AOut) {
  if (AOut) AOut->Finish();
}
