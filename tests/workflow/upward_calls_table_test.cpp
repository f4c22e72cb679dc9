// The table of every upward entry (docs/upward-calls.md) against the entries
// the registries hold: one row per entry, with its owner, its filling layer
// and, where an empty entry refuses, "not available yet"; no row for an entry
// that does not exist.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "analysis/upward_calls.h"
#include "data/upward_calls.h"
#include "foundation/login/login_calls.h"
#include "foundation/upward/foundation_upward_calls.h"
#include "foundation/upward/upward_entries.h"
#include "structure/upward_calls.h"
#include "support/environment.h"

namespace {
struct TRow {
  std::string sOwner;
  std::string sFiller;
  std::string sEmpty;
};

std::string Trimmed(const std::string& AText) {
  const size_t iFirst = AText.find_first_not_of(' ');
  if (iFirst == std::string::npos) return "";
  return AText.substr(iFirst, AText.find_last_not_of(' ') - iFirst + 1);
}

// The rows of the section "The entries", by entry name (backquotes removed);
// a name given twice is reported.
std::map<std::string, TRow> Table_Rows(std::vector<std::string>& ATwice) {
  std::ifstream File(Env("LUMDEN_SOURCE_DIR") + "/docs/upward-calls.md");
  std::map<std::string, TRow> Rows;
  bool bIn_Section = false;
  for (std::string sLine; std::getline(File, sLine);) {
    if (sLine.rfind("## ", 0) == 0) bIn_Section = sLine == "## The entries";
    if (!bIn_Section || sLine.rfind("| `", 0) != 0) continue;
    std::vector<std::string> Cells;
    size_t iStart = 1;
    for (size_t iBar; (iBar = sLine.find('|', iStart)) != std::string::npos; iStart = iBar + 1)
      Cells.push_back(Trimmed(sLine.substr(iStart, iBar - iStart)));
    if (Cells.size() != 4) {
      ATwice.push_back("not four cells: " + sLine);
      continue;
    }
    std::string sName = Cells[0];
    if (sName.size() > 2 && sName.front() == '`' && sName.back() == '`') sName = sName.substr(1, sName.size() - 2);
    if (!Rows.emplace(sName, TRow{Cells[1], Cells[2], Cells[3]}).second) ATwice.push_back(sName);
  }
  return Rows;
}

// The owner column of each registry, by the prefix of its entries' names.
const std::map<std::string, std::string>& Owners() {
  static const std::map<std::string, std::string> Map = {
      {"Login_Calls()", "foundation (login)"},
      {"Foundation_Upward_Calls()", "foundation"},
      {"Structure_Upward_Calls()", "structure"},
      {"Data_Upward_Calls()", "data"},
      {"Analysis_Upward_Calls()", "analysis"},
  };
  return Map;
}

TEST(Upward_Calls_Table, Each_Entry_Has_Its_Row_And_Each_Row_Its_Entry) {
  // Every registry exists before the walk.
  Login_Calls();
  Foundation_Upward_Calls();
  Structure_Upward_Calls();
  Data_Upward_Calls();
  Analysis_Upward_Calls();
  std::vector<std::string> Twice;
  const std::map<std::string, TRow> Rows = Table_Rows(Twice);
  EXPECT_TRUE(Twice.empty()) << "rows given twice or malformed: " << testing::PrintToString(Twice);
  ASSERT_GT(Rows.size(), 40u) << "the table was not read";

  std::set<std::string> Entries;
  for (const TUpward_Entry_Base* pEntry : Upward_Entries()) {
    const std::string sName = pEntry->Name();
    const std::string sRegistry = sName.substr(0, sName.find(')') + 1);
    ASSERT_TRUE(Owners().count(sRegistry)) << sName << ": a registry the table's test does not know";
    Entries.insert(sName);
    auto it = Rows.find(sName);
    if (it == Rows.end()) {
      ADD_FAILURE() << sName << " has no row";
      continue;
    }
    const TRow& Row = it->second;
    EXPECT_EQ(Row.sOwner, Owners().at(sRegistry)) << sName;
    EXPECT_EQ(Row.sFiller, pEntry->Filling_Layer()) << sName;
    EXPECT_EQ(Row.sEmpty.find("\"not available yet\"") != std::string::npos, pEntry->Empty_Action() == ueNot_Available)
        << sName << ": " << Row.sEmpty;
  }
  for (const auto& [sName, Row] : Rows) EXPECT_TRUE(Entries.count(sName)) << sName << ": a row without an entry";
}
}  // namespace
