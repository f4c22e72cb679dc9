// The analysis layer's process-wide state, in one object. Each part of the
// layer adds its members here and Reset_Analysis_State returns them to their
// load-time values (the layer's unload step; tests).
#pragma once

#include <functional>
#include <string>

// Draws the pictures of one graph template: the template's macro
// "Create_Graphs" run on the data file, writing its pictures into the folder.
// The office suite does it; tests put a fake in its place, so that the
// numbers are checked without the suite.
using TDraw_Graphs = std::function<void(const std::string& ATemplate, const std::string& APath_Data,
                                        const std::string& ADirectory)>;

struct TAnalysis_State {
  TAnalysis_State();
  ~TAnalysis_State();

  // Every picture of the statistics goes through this one call.
  TDraw_Graphs Draw_Graphs;
};

TAnalysis_State& Analysis_State();

void Reset_Analysis_State();
