// What the parts of the selection share inside the layer: the shared
// temporary table, the preselection and the value readers.
#pragma once

#include <cstdint>
#include <string>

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
// identifiers) and loads the preselection.
void SMC_Preselect_From_Criterion(TSMC_Resultats& AResults, TMCS_Criterion* ACriterion);
// The identifier and name arrays and one object mark per row of the table.
void SMC_Load_Preselection(TSMC_Resultats& AResults);
// The object's position in the ascending identifier array, -1 when absent.
int32_t SMC_Index_Of(const TSMC_Resultats& AResults, int32_t AID);

// Reads the attribute's values once; its index in the read array of its
// kind, -1 for a kind without reader.
int32_t SMC_Read_Values(TSMC_Resultats& AResults, int32_t AID_Attribute, int32_t ATD);
// The reader family of a kind: 'b' boolean, 's' text, 'l' link, 'n' number, 'd' date, 0 none.
char SMC_Reader_Kind(int32_t ATD);
