#include "foundation/subsystems.h"

#include <algorithm>

#include "foundation/upward/upward_entries.h"

namespace {
std::vector<TSubsystem>& Subsystems() {
  // Never destroyed: the library's unload runs the entries after static
  // objects may be gone. It describes the library's code, not the session, so
  // state resets keep it.
  static auto* pSubsystems = new std::vector<TSubsystem>();
  return *pSubsystems;
}

void Guarded_Step(const TSubsystem_Step& AStep) {
  if (!AStep) return;
  try {
    AStep();
  } catch (...) {
    // One subsystem's failure must not keep the others from loading or releasing.
  }
}
}  // namespace

void Register_Subsystem(TSubsystem ASubsystem) {
  std::vector<TSubsystem>& v = Subsystems();
  auto it = std::find_if(v.begin(), v.end(), [&](const TSubsystem& s) { return s.sName == ASubsystem.sName; });
  if (it != v.end())
    *it = std::move(ASubsystem);
  else
    v.push_back(std::move(ASubsystem));
}

const std::vector<TSubsystem>& Registered_Subsystems() { return Subsystems(); }
bool Is_Subsystem_Registered(const std::string& AName) {
  const std::vector<TSubsystem>& v = Subsystems();
  return std::any_of(v.begin(), v.end(), [&](const TSubsystem& s) { return s.sName == AName; });
}

void Clear_Subsystems() {
  Clear_Upward_Entries();
  Subsystems().clear();
}

// By index and on copies of the steps: a step may register a subsystem.
void Run_Subsystem_Loads() {
  for (size_t i = 0; i < Subsystems().size(); ++i) Guarded_Step(TSubsystem_Step(Subsystems()[i].Load));
}

void Run_Startup_Step(TStartup_Step AStep) {
  for (size_t i = 0; i < Subsystems().size(); ++i) {
    const auto& Steps = Subsystems()[i].Startup_Steps;
    auto it = Steps.find(AStep);
    if (it == Steps.end() || !it->second) continue;
    TSubsystem_Step Step = it->second;
    Step();
  }
}

void Run_Subsystem_Unloads() {
  for (size_t i = Subsystems().size(); i-- > 0;)
    if (i < Subsystems().size()) Guarded_Step(TSubsystem_Step(Subsystems()[i].Unload));
}
