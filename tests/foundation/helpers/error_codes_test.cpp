// The table of error codes: no two classes share a code, except the few that
// share one on purpose.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "lumden/error_codes.h"
#include "lumden/coded_error.h"
#include "lumden/office.h"
#include "lumden/connection_errors.h"

namespace {
struct TRow {
  std::string sClass;
  int32_t iCode;
};
#define LUMDEN_ERROR_ROW(AClass, ACode) {#AClass, ACode},
const std::vector<TRow> gRows = {LUMDEN_ERROR_CODES(LUMDEN_ERROR_ROW)};
#undef LUMDEN_ERROR_ROW

// The codes that several rows share, each with every row that has it.
const std::map<int32_t, std::set<std::string>> gShared = {
    // The generic code: the root, EDev given a function name, and a group name already used.
    {4095, {"ECoded_Error", "EDev_In_Function", "EUsers_Group_Already_Existing"}},
    // A document to save not found and too many macro inputs are one number.
    {67, {"EMacro_Nb_Inputs_Not_Handled", "EWord_No_Document_To_Save"}},
    // A missing equivalence set of the models and a missing entry of the object manager.
    {769, {"EEquivalence_Set_Not_Found", "EEquivalence_Not_Found"}},
};

TEST(Error_Codes, No_Two_Classes_Share_A_Code_But_The_Listed_Ones) {
  std::map<int32_t, std::set<std::string>> By_Code;
  std::set<std::string> Classes;
  for (const TRow& Row : gRows) {
    EXPECT_TRUE(Classes.insert(Row.sClass).second) << Row.sClass << " has two rows";
    EXPECT_GT(Row.iCode, 0) << Row.sClass;
    By_Code[Row.iCode].insert(Row.sClass);
  }
  for (const auto& [iCode, Names] : By_Code) {
    if (Names.size() == 1) continue;
    auto It = gShared.find(iCode);
    ASSERT_NE(It, gShared.end()) << "code " << iCode << " is shared by " << *Names.begin() << " and "
                                 << *Names.rbegin();
    EXPECT_EQ(Names, It->second) << "code " << iCode;
  }
  for (const auto& [iCode, Names] : gShared) EXPECT_EQ(By_Code[iCode], Names) << "code " << iCode;
}

// The classes take their codes from the table: a few of each kind of constructor.
TEST(Error_Codes, Classes_Raise_The_Code_Of_Their_Row) {
  struct {
    const char* sName;
    int32_t iRaised;
    int32_t iRow;
  } Cases[] = {
      {"ECoded_Error", ECoded_Error("m").iError_Code, iEC_ECoded_Error},
      {"EDev", EDev("m").iError_Code, iEC_EDev},
      {"EDev_In_Function", EDev("f", "m").iError_Code, iEC_EDev_In_Function},
      {"EDelete_Function", EDelete_Function(-4, 1).iError_Code, iEC_EDelete_Function},
      {"ETD_Not_Handled", ETD_Not_Handled("f", 1).iError_Code, iEC_ETD_Not_Handled},
      {"EFile_Missing", EFile_Missing("/a/b").iError_Code, iEC_EFile_Missing},
      {"EKORVAL_EXML", EKORVAL_EXML("m").iError_Code, iEC_EKORVAL_EXML},
      {"EManual_Connection_Prohibited", EManual_Connection_Prohibited(259, "m").iError_Code,
       iEC_EManual_Connection_Prohibited},
  };
  for (const auto& Case : Cases) EXPECT_EQ(Case.iRaised, Case.iRow) << Case.sName;
}
}  // namespace
