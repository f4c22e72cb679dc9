// The registry of subsystems: what each layer above the platform does when the
// library loads, at the start-up steps it takes part in, and at unload. The
// foundation knows the steps, never the subsystems: a layer registers itself
// (see docs/architecture.md) and the foundation calls whatever is registered.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>


// The points of Initialize_LUMDEN where registered subsystems take part.
enum TStartup_Step : int32_t {
  // The base classes' callbacks are being installed (the XML-name one is the
  // foundation's): a subsystem installs its own, e.g. the name translations.
  sstBase_Callbacks = 0,
  // The language of the settings is known (Get_Default_Language_Code()): once
  // before the configuration file is read, once after.
  sstLanguage_Known = 1,
  // The preferences and the resources root are set, the database is at the
  // library's revision: what is read from them is loaded here.
  sstResources_Ready = 2,
};

using TSubsystem_Step = std::function<void()>;

struct TSubsystem {
  // Unique; registering a name again replaces the entry in place.
  std::string sName;
  // At library load, after the foundation's state is cleared: its XML classes,
  // sort comparators and state. Guarded: a failure does not stop other loads.
  TSubsystem_Step Load;
  // At each start-up step it takes part in. A step's failure ends start-up
  // with that error, as the foundation's own steps do.
  std::map<TStartup_Step, TSubsystem_Step> Startup_Steps;
  // At unload, after the session's temporary tables are dropped and before the
  // connections close: frees its state. Guarded.
  TSubsystem_Step Unload;
};

// Before the library's load runs (Register_<Layer>_Subsystem()), in layer
// order: steps run in registration order, unloads in reverse.
void Register_Subsystem(TSubsystem ASubsystem);
const std::vector<TSubsystem>& Registered_Subsystems();
// Whether a subsystem of that name is registered.
bool Is_Subsystem_Registered(const std::string& AName);
// Empties every upward entry of every layer, then forgets every subsystem (tests).
void Clear_Subsystems();

// Each subsystem's Load, in order, each guarded.
void Run_Subsystem_Loads();
// The given start-up step of each subsystem taking part, in order.
void Run_Startup_Step(TStartup_Step AStep);
// Each subsystem's Unload, last registered first, each guarded.
void Run_Subsystem_Unloads();
