// What the parts of the selection share inside the layer: the shared
// temporary table, the preselection and the value readers.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "analysis/selection/selection_scorers.h"
#include "lumden/selection.h"

// A temporary object table dropped once, when its last holder goes.
struct TSMC_Table_Holder {
  explicit TSMC_Table_Holder(std::string AName) : sName(std::move(AName)) {}
  ~TSMC_Table_Holder();
  TSMC_Table_Holder(const TSMC_Table_Holder&) = delete;
  TSMC_Table_Holder& operator=(const TSMC_Table_Holder&) = delete;
  std::string sName;
};

// Fills the results' table from the criterion (the whole object type or its
// identifiers) and loads the preselection. A criterion on an attribute gives
// the results their recursion criterion and preselects the whole type.
void SMC_Preselect_From_Criterion(TSMC_Resultats& AResults, TMCS_Criterion* ACriterion);
// The objects that the parent's objects link to through the link attribute
// (kind ATD) and that the user can read, kept to the linked-type criterion's
// identifiers unless it takes the whole type.
void SMC_Preselect_Linked(TSMC_Resultats& AResults, const TSMC_Resultats& AParent, TMCS_Criterion& ALinked_Type,
                          int32_t ATD, int32_t AID_Link_Type);
// A sub-list's preselection: the parent's table and objects when it lists
// them all, else a table of its own.
void SMC_Preselect_Sub_List(TSMC_Resultats& AResults, const TSMC_Resultats& AParent, TMCS_Criterion* ARoot);
// The identifier and name arrays and one object mark per row of the table.
void SMC_Load_Preselection(TSMC_Resultats& AResults);
// One object mark per preselected object.
void SMC_Add_Object_Marks(TSMC_Resultats& AResults);
// The identifiers of a preselection list, ascending, each once.
std::vector<int32_t> SMC_IDs_Of(const TStringList* AIDs);
// The object's position in the ascending identifier array, -1 when absent.
int32_t SMC_Index_Of(const TSMC_Resultats& AResults, int32_t AID);

// Reads the attribute's values once; its index in the read array of its
// kind, -1 for a kind without reader.
int32_t SMC_Read_Values(TSMC_Resultats& AResults, int32_t AID_Attribute, int32_t ATD);
// The reader family of a kind: 'b' boolean, 's' text, 'l' link, 'n' number, 'd' date, 0 none.
char SMC_Reader_Kind(int32_t ATD);
// Reads the criterion's table attribute along its two series and records
// each object's ordinate; the attribute's index in the table read array.
int32_t SMC_Mark_Table(TSMC_Resultats& AResults, TMCS_Criterion& ACriterion, int32_t APosition);

// Appends every object's mark for the criterion, computed from its position,
// after the criterion's empty-data treatment.
void SMC_Add_Marks(TSMC_Resultats& AResults, const TMCS_Criterion& ACriterion, int32_t APosition,
                   const std::function<TSMC_Mark(size_t)>& AScore);
// The link criterion's child results for its linked objects, marked; then
// every object's mark under the criterion's quantifier.
void SMC_Mark_Link(TSMC_Resultats& AResults, TMCS_Criterion& ACriterion, int32_t APosition, int32_t ATD,
                   int32_t AID_Link_Type, int32_t AIndex);
// Each sub-list's child results, marked; then every object's mark for it.
void SMC_Mark_Sub_Lists(TSMC_Resultats& AResults);
// The recursion mark of every object, and then the filter of the sorted list.
void SMC_Recursion_Marks(TSMC_Resultats& AResults);
void SMC_Recursion_Filter(TSMC_Resultats& AResults);

// A mark's plain values, and back.
TSMC_Mark SMC_Mark_Of(const TSMC_Note& ANote);
void SMC_Set_Note(TSMC_Note& ANote, const TSMC_Mark& AMark);
