// The analysis layer's process-wide state, in one object. Each part of the
// layer adds its members here and Reset_Analysis_State returns them to their
// load-time values (the layer's unload step; tests).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/object_list.h"

// Draws the pictures of one graph template: the template's macro
// "Create_Graphs" run on the data file, writing its pictures into the folder.
// The office suite does it; tests put a fake in its place, so that the
// numbers are checked without the suite.
using TDraw_Graphs = std::function<void(const std::string& ATemplate, const std::string& APath_Data,
                                        const std::string& ADirectory)>;

struct TAnalysis_State {
  TAnalysis_State();
  ~TAnalysis_State();
  TAnalysis_State(TAnalysis_State&&);
  TAnalysis_State& operator=(TAnalysis_State&&);

  // Every picture of the statistics goes through this one call.
  TDraw_Graphs Draw_Graphs;
  // The equivalence sets loaded on demand, sorted by identifier (owning).
  // Hosts hold its sets as borrowed pointers, so nothing leaves it before unload.
  std::unique_ptr<TObjectList> OL_Equivalence_Set;
  // The identifier of the next recursion criterion of a selection: -1, -2, ...
  int32_t iNext_Recursion_Criterion_ID = -1;
  // Whether the user of the structure load holds the models right: asked once
  // per load, at the models' first step, and read by the next steps.
  bool bModels_Right_Of_Load = false;
};

TAnalysis_State& Analysis_State();

void Reset_Analysis_State();
