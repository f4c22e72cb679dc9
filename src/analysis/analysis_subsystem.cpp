/*
 * Registers the analysis layer as the subsystem named "analysis". Loading resets the shared
 * analysis state and then registers, in a fixed order, the requirement-list XML classes and their
 * hooks, equivalence sort codes, models, model execution and choice guides. Lower layers reach
 * this layer only through the upward-call slots set here. For example, the structure layer calls
 * Delete_Requirement_Lists when an object type goes. Unloading only resets the state object.
 */
#include "analysis/analysis_subsystem.h"

#include <utility>

#include "analysis/analysis_state.h"
#include "analysis/equivalences/equivalences.h"
#include "analysis/models/model_execution.h"
#include "analysis/models/models.h"
#include "analysis/choice_guides/choice_guide_internals.h"
#include "analysis/requirements/requirement_lists.h"
#include "data/upward_calls.h"
#include "lumden/selection.h"
#include "foundation/subsystems.h"
#include "foundation/xml/xml_factory.h"
#include "structure/upward_calls.h"

namespace {
// Requirement lists: their XML classes, and the calls of the lower layers
// that reach them (an object type's deletion, the action log's names).
void Load_Requirement_Lists() {
  Register_XML_Class("TMCS_Requirement_List", [](const TXML_Node& ANode, const std::string& ADir_Files) -> TID_Object* {
    return new TMCS_Requirement_List(ANode, ADir_Files);
  });
  Register_XML_Class("TMCS_Criterion", [](const TXML_Node& ANode, const std::string& ADir_Files) -> TID_Object* {
    return new TMCS_Criterion(ANode, ADir_Files);
  });
  // Only deletions of an object type are handled; any other type code does nothing.
  Structure_Upward_Calls().Delete_Requirement_Lists = [](int32_t ATD, int32_t AID) {
    if (ATD == iTD_Object_Type) Delete_Requirement_List(AID, iTD_Object_Type, true, false);
  };
  // Lets the data layer name a requirement list without depending on this layer.
  Data_Upward_Calls().Get_Requirement_List_Name = Get_RL_Name;
  // Results and their marks are only written: their readers raise.
  Register_XML_Class("TSMC_Resultats", [](const TXML_Node& ANode, const std::string& ADir_Files) -> TID_Object* {
    return new TSMC_Resultats(ANode, ADir_Files);
  });
  Register_XML_Class("TSMC_Note_E", [](const TXML_Node& ANode, const std::string& ADir_Files) -> TID_Object* {
    return new TSMC_Note_E(ANode, ADir_Files);
  });
  Register_XML_Class("TSMC_Note_Critere", [](const TXML_Node& ANode, const std::string& ADir_Files) -> TID_Object* {
    return new TSMC_Note_Critere(ANode, ADir_Files);
  });
}

void Load_Analysis_Layer() {
  // The state is reset before anything registers, so a reload starts from load-time values.
  Reset_Analysis_State();
  Load_Requirement_Lists();
  Register_Equivalence_Sort_Codes();
  Load_Models();
  Load_Model_Execution();
  Register_Choice_Guides();
}
}  // namespace

void Register_Analysis_Subsystem() {
  TSubsystem Analysis;
  Analysis.sName = "analysis";
  Analysis.Load = Load_Analysis_Layer;
  // Unload resets the state object only; it does not undo the registrations made at load.
  Analysis.Unload = Reset_Analysis_State;
  Register_Subsystem(std::move(Analysis));
}
