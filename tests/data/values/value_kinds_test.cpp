// The kind registry against the schema: each kind names its table, class and
// delete routine, and every value table of the schema belongs to one kind.
#include <gtest/gtest.h>

#include <cctype>
#include <fstream>
#include <memory>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "data/data_state.h"
#include "data/values/link_values.h"
#include "data/values/value_kinds.h"
#include "data_fixture.h"
#include "lumden/type_codes.h"
#include "support/environment.h"

namespace {
// The tables of the dialect that hold one value of one attribute for one
// object: those with both an object and an attribute column.
std::set<std::string> Schema_Value_Tables(const std::string& ADialect) {
  std::ifstream File(Env("LUMDEN_SOURCE_DIR") + "/db/schema/" + ADialect + ".sql");
  std::stringstream Text;
  Text << File.rdbuf();
  std::string sSchema = Text.str();
  std::set<std::string> Tables;
  std::regex Create(R"(CREATE\s+TABLE\s+(\w+)\s*\(([^;]*)\)[^;()]*;)", std::regex::icase);
  for (auto It = std::sregex_iterator(sSchema.begin(), sSchema.end(), Create); It != std::sregex_iterator(); ++It) {
    std::string sBody = (*It)[2];
    if (std::regex_search(sBody, std::regex(R"(\bID_Entite\b)")) &&
        std::regex_search(sBody, std::regex(R"(\bID_Propriete_Entite\b)")))
      Tables.insert((*It)[1]);
  }
  return Tables;
}

class Value_Kinds : public testing::Test {
 protected:
  void SetUp() override { Load_Layers_Up_To<tlData>({.bXML_Tags = true}); }
  void TearDown() override { Unload_Data_As_The_Library(); }
};

TEST_F(Value_Kinds, Each_Kind_Names_Its_Table_Class_And_Delete_Routine) {
  const auto& Kinds = Data_State().Value_Kinds.Kinds;
  ASSERT_FALSE(Kinds.empty());
  std::set<int32_t> Codes;
  for (const TValue_Kind& Kind : Kinds) {
    EXPECT_NE(std::string(Kind.sClass), "");
    for (int32_t iCode : Kind.Codes) {
      EXPECT_TRUE(Codes.insert(iCode).second) << "code " << iCode << " in two kinds";
    }
    // Links live in Lien by link type: the one kind without a table.
    if (Kind.Own_Code() == iTD_Link) {
      EXPECT_STREQ(Kind.sTable, "");
      EXPECT_EQ(Kind.Delete, nullptr);
      continue;
    }
    EXPECT_NE(std::string(Kind.sTable), "") << Kind.sClass;
    EXPECT_NE(Kind.Delete, nullptr) << Kind.sClass;
    EXPECT_EQ(Value_Table_Of(Kind.Own_Code()), Kind.sTable);
    for (int32_t iCode : Kind.Codes) {
      EXPECT_EQ(Value_Family_Of(iCode), Kind.Own_Code()) << iCode;
    }
  }
  EXPECT_EQ(Value_Table_Of(iTD_Forward), "");
  EXPECT_EQ(Value_Table_Of(iTD_Object), "");
  EXPECT_EQ(Value_Family_Of(iTD_Object), iTD_Object);
}

TEST_F(Value_Kinds, Every_Value_Table_Of_Every_Dialect_Belongs_To_One_Kind) {
  std::set<std::string> Registered;
  for (const TValue_Kind& Kind : Data_State().Value_Kinds.Kinds)
    if (*Kind.sTable) {
      EXPECT_TRUE(Registered.insert(Kind.sTable).second) << Kind.sTable << " in two kinds";
    }
  for (const char* sDialect : {"sqlite", "mysql", "sqlserver", "oracle"}) {
    std::set<std::string> Tables = Schema_Value_Tables(sDialect);
    EXPECT_FALSE(Tables.empty()) << sDialect;
    // Oracle's names are upper case: compare without case there.
    std::set<std::string> Upper_Registered;
    for (const std::string& s : Registered) {
      std::string u = s;
      for (char& c : u) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
      Upper_Registered.insert(u);
    }
    for (const std::string& sTable : Tables) {
      std::string u = sTable;
      for (char& c : u) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
      EXPECT_TRUE(Upper_Registered.count(u)) << sDialect << ": " << sTable << " belongs to no kind";
    }
    EXPECT_EQ(Tables.size(), Registered.size()) << sDialect;
  }
}

// A value belongs to one kind by its class: a long text and a URL are short
// texts by class, yet each is of its own kind only; an associative link is a
// link. Write_Data refuses a value that its attribute's kind does not hold.
TEST_F(Value_Kinds, A_Value_Is_Held_By_The_Kind_Of_Its_Class_Alone) {
  for (const TValue_Kind& Kind : Data_State().Value_Kinds.Kinds) {
    EXPECT_STRNE(Kind.sLabel, "") << Kind.sClass;
    std::unique_ptr<TD_Data> Value(Kind.New_Empty());
    for (const TValue_Kind& Other : Data_State().Value_Kinds.Kinds)
      EXPECT_EQ(Other.Holds(Value.get()), &Other == &Kind) << Kind.sClass << " held by " << Other.sClass;
    EXPECT_EQ(Kind_Of_Value(Value.get()), &Kind) << Kind.sClass;
  }
  TD_Data_Link_Ass Associative;
  EXPECT_EQ(Kind_Of_Value(&Associative), Find_Value_Kind(iTD_Backward));
}
}  // namespace
