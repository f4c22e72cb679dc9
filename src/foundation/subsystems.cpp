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

void Guarded(const TSubsystem_Step& AStep) {
  if (!AStep) return;
  try {
    AStep();
  } catch (...) {
    // One subsystem's failure must not keep the others from loading or releasing.
  }
}

// The highest registered subsystem that provides the answer.
template <class TAnswer, class TProvider>
TAnswer Ask(TProvider TSubsystem::*AProvider, TAnswer ANone) {
  const std::vector<TSubsystem>& v = Subsystems();
  for (auto it = v.rbegin(); it != v.rend(); ++it)
    if ((*it).*AProvider) return ((*it).*AProvider)();
  return ANone;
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
  for (size_t i = 0; i < Subsystems().size(); ++i) Guarded(TSubsystem_Step(Subsystems()[i].Load));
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
    if (i < Subsystems().size()) Guarded(TSubsystem_Step(Subsystems()[i].Unload));
}

int32_t Active_User_ID() { return Ask(&TSubsystem::Active_User_ID, int32_t{0}); }
int32_t Active_User_ID_Object() { return Ask(&TSubsystem::Active_User_ID_Object, int32_t{0}); }
std::string Active_Language_Code() { return Ask(&TSubsystem::Active_Language_Code, std::string()); }
bool Logged_With_WSession() { return Ask(&TSubsystem::Logged_With_WSession, false); }
bool Trash_Mode() { return Ask(&TSubsystem::Trash_Mode, false); }

void Record_Action(TLog_Action_Type AType, int32_t ATD_Object, int32_t AID_Object, TLog_Action_Context AContext,
                   const std::string& AComments) {
  const std::vector<TSubsystem>& v = Subsystems();
  for (auto it = v.rbegin(); it != v.rend(); ++it)
    if (it->Handle_Action) {
      // A copy: recording may register or replace a subsystem.
      auto Record = it->Handle_Action;
      Record(AType, ATD_Object, AID_Object, AContext, AComments);
      return;
    }
}
