// The library's layers loaded in a test program as the library's load loads
// them: the registry of subsystems emptied, the foundation and each layer
// above it up to a named one registered in the layer table's order, then
// LUMDEN_Load(). A program calls only the registrations of the layers it
// loads, so it links no layer above the named one.
//   Load_Layers_Up_To<tlData>();
//   Load_Layers_Up_To<tlExchange>({.Without = {tlAnalysis}, .bXML_Tags = true});
#pragma once

#include <algorithm>
#include <cstdint>
#include <initializer_list>

#include "analysis/analysis_subsystem.h"
#include "data/data_subsystem.h"
#include "exchange/exchange_subsystem.h"
#include "foundation/foundation_subsystem.h"
#include "foundation/objects/base_objects.h"
#include "foundation/startup/startup.h"
#include "foundation/subsystems.h"
#include "foundation/xml/xml_vocabulary.h"
#include "structure/structure_subsystem.h"
#include "workflow/workflow_subsystem.h"

// The layers above the platform, lowest first (cmake/LumdenLayerTable.cmake).
enum TTest_Layer : uint8_t { tlFoundation, tlStructure, tlData, tlAnalysis, tlExchange, tlWorkflow };

struct TLayers_Load {
  // Layers below the named one that stay out (the foundation always loads).
  std::initializer_list<TTest_Layer> Without = {};
  // The XML tags that start-up chooses (TD_To_XML_Tag), set after the load.
  bool bXML_Tags = false;
};

template <TTest_Layer ALast>
void Load_Layers_Up_To(const TLayers_Load& ALoad = {}) {
  const auto Wanted = [&ALoad](TTest_Layer ALayer) {
    return std::find(ALoad.Without.begin(), ALoad.Without.end(), ALayer) == ALoad.Without.end();
  };
  Clear_Subsystems();
  Register_Foundation_Subsystem();
  if constexpr (ALast >= tlStructure)
    if (Wanted(tlStructure)) Register_Structure_Subsystem();
  if constexpr (ALast >= tlData)
    if (Wanted(tlData)) Register_Data_Subsystem();
  if constexpr (ALast >= tlAnalysis)
    if (Wanted(tlAnalysis)) Register_Analysis_Subsystem();
  if constexpr (ALast >= tlExchange)
    if (Wanted(tlExchange)) Register_Exchange_Subsystem();
  if constexpr (ALast >= tlWorkflow)
    if (Wanted(tlWorkflow)) Register_Workflow_Subsystem();
  LUMDEN_Load();
  if (ALoad.bXML_Tags) Set_Callback_XML_Name(TD_To_XML_Tag);
}
