// The text search on both backends, over one knowledge base: the set algebra
// of the three keyword lists, literal keywords, case and accents, numbers
// and dates, links and the result's order, archived documents, the log and
// the statements run.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "lumden/korval_settings.h"
#include "lumden/startup.h"
#include "platform/text/format_settings.h"
#include "search_fixture.h"

namespace {
using namespace search_fixture;
using IDs = std::vector<int32_t>;

class Text_Search : public Search_On_Database {};

struct TAlgebra_Case {
  const char* sName;
  TSearch_Call Call;
  IDs Expected;  // sorted
};

TEST_P(Text_Search, The_Three_Lists_Combine_Names_And_Values) {
  const TAlgebra_Case Cases[] = {
      // Each word in another value, or both in the name; one word is not enough.
      {"all_in_values_or_name", {"alpha bravo"}, {iVanne, iMoteur}},
      {"all_one_word", {"alpha"}, {iPompe, iVanne, iMoteur, iFiltre, iAlpha_Note}},
      {"any_without_all", {"", "charlie foxtrot"}, {iTuyau, iBride}},
      {"any_with_all", {"alpha", "bravo echo"}, {iVanne, iMoteur}},
      {"none_removes_a_name", {"alpha", "", "moteur"}, {iPompe, iVanne, iFiltre, iAlpha_Note}},
      {"none_removes_a_value", {"alpha", "", "bravo"}, {iPompe, iFiltre, iAlpha_Note}},
      {"names_only", {"alpha bravo", "", "", 0, false, false, false}, {iMoteur}},
      {"type_filter", {"alpha", "", "", iOT_Note}, {iAlpha_Note}},
      {"e_mails_and_tables", {"", "hotel echo"}, {iBride, iSonde}},
      {"document_names", {"delta"}, {iJoint}},
      {"nothing_found", {"zoulou"}, {}},
  };
  for (const TAlgebra_Case& Case : Cases) {
    SCOPED_TRACE(Case.sName);
    EXPECT_EQ(Found_Sorted(Case.Call), Case.Expected);
  }
}

TEST_P(Text_Search, Too_Few_Keywords_And_An_Unknown_Type_Are_Refused) {
  for (const TSearch_Call& Call : {TSearch_Call{"", ""}, TSearch_Call{"  ", "\t \t"}, TSearch_Call{"", "", "alpha"}}) {
    SCOPED_TRACE("all=\"" + Call.sAll + "\" any=\"" + Call.sAny + "\"");
    EXPECT_EQ(Error_Code_Of([&] { Found(Call); }), 1281);
  }
  EXPECT_EQ(Error_Code_Of([&] { Found({"alpha", "", "", 999}); }), 534);
  EXPECT_EQ(Count("MD_Action", "iType = 11"), 0);
}

// The words of a keyword string: ACount words made from APrefix and their number.
std::string Words(int ACount, const std::string& APrefix) {
  std::string s;
  for (int i = 0; i < ACount; ++i) s += (i ? " " : "") + APrefix + std::to_string(i);
  return s;
}

// Beyond its bounds (a keyword of more than 500 bytes, more than 100 keywords
// in one string, a NUL, which the embedded kind would take for the pattern's
// end) the search refuses its keywords with its own code before any
// statement, the same on every kind; at the bounds it runs. Any other failure
// than a coded error counts as -1.
TEST_P(Text_Search, Keywords_Beyond_The_Bounds_Are_Refused_Before_Any_Statement) {
  auto Code_Of = [](const TSearch_Call& ACall) {
    try {
      Found(ACall);
    } catch (const ECoded_Error& E) {
      return E.iError_Code;
    } catch (...) {
      return -1;
    }
    return 0;
  };
  const std::string sLong(501, 'a');
  std::string sAccented;
  for (int i = 0; i < 251; ++i) sAccented += "é";
  const struct {
    const char* sName;
    TSearch_Call Call;
  } Beyond[] = {
      {"all_501_bytes", {sLong}},
      {"any_49999_bytes", {"", std::string(49999, 'a')}},
      {"none_501_bytes", {"alpha", "", sLong}},
      {"all_251_accented_letters", {sAccented}},
      {"all_101_keywords", {Words(101, "w")}},
      {"any_1000_keywords", {"", Words(1000, "w")}},
      {"none_101_keywords", {"alpha", "", Words(101, "w")}},
      {"all_nul_inside", {std::string("after\0zzz", 9)}},
      {"any_500_nuls", {"", std::string(500, '\0')}},
      {"none_nul_last", {"alpha", "", std::string("bravo\0", 6)}},
  };
  for (const auto& Case : Beyond) {
    SCOPED_TRACE(Case.sName);
    const int64_t iBefore = Statements();
    EXPECT_EQ(Code_Of(Case.Call), 1281);
    EXPECT_EQ(Statements(), iBefore);
  }
  EXPECT_EQ(Count("MD_Action", "iType = 11"), 0);
  // At the bounds: 100 keywords in each string, in one statement of names, or
  // the values' statements of the "any" keywords; 500 bytes of a character
  // that the server kinds escape, a pattern twice as long there.
  std::string sHundred_Alpha = "alpha";
  for (int i = 1; i < 100; ++i) sHundred_Alpha += " alpha";
  EXPECT_EQ(Found_Sorted({sHundred_Alpha, Words(99, "q") + " alpha", Words(100, "z"), 0, false, false, false}),
            (IDs{iPompe, iMoteur, iAlpha_Note}));
  EXPECT_EQ(Found_Sorted({"", Words(99, "q") + " alpha", Words(100, "z")}), Found_Sorted({"alpha"}));
  EXPECT_EQ(Found_Sorted({std::string(500, '_')}), IDs{});
}

struct TLiteral_Case {
  const char* sKeyword;
  IDs On_MariaDB, On_SQLite;  // sorted
};

TEST_P(Text_Search, Keywords_Never_Change_The_Statements_And_Match_Literally_Where_Escaped) {
  const std::vector<std::pair<int32_t, std::string>> Values = {
      {401, "50%off"}, {402, "a_b"},   {403, "[x]"},         {404, "w!z"}, {405, "l'eau"},
      {406, "c:\\dir"}, {407, "say \"q\""}, {408, "aXb"}, {409, "5077"}};
  for (const auto& [iID, sValue] : Values) {
    Add_Object(iID, "N" + std::to_string(iID), iOT_Note);
    Add_Text("Donnee_Chaine", iID, atText, sValue);
  }
  // On the embedded kind "%" and "_" keep their wildcard meaning ("A_B" matches "ALPHA BRAVO").
  const TLiteral_Case Cases[] = {
      {"50%", {401}, {401, 409}},   {"a_b", {402}, {iMoteur, 402, 408}}, {"[x]", {403}, {403}},
      {"w!z", {404}, {404}},        {"l'eau", {405}, {405}},    {"c:\\dir", {406}, {406}},
      {"\"q\"", {407}, {407}},
  };
  for (const TLiteral_Case& Case : Cases) {
    SCOPED_TRACE(Case.sKeyword);
    EXPECT_EQ(Found_Sorted({Case.sKeyword}), On_MariaDB() ? Case.On_MariaDB : Case.On_SQLite);
  }
  // A keyword that would close the pattern and add a condition is one more keyword.
  const IDs Alpha = Found_Sorted({"alpha"});
  EXPECT_EQ(Found_Sorted({"alpha", "", "x')_OR_('1'='1 '%' ;DROP"}), Alpha);
  EXPECT_EQ(Found_Sorted({"x'))_OR_1=1_--"}), IDs{});
  EXPECT_EQ(Count("Entite", "ID_Entite = 401"), 1);
}

TEST_P(Text_Search, Case_And_Accents_Do_Not_Count_And_Blanks_Make_No_Empty_Keyword) {
  for (const char* sKeyword : {"été", "ÉTÉ", "ete", "Ete"}) {
    SCOPED_TRACE(sKeyword);
    EXPECT_EQ(Found_Sorted({sKeyword}), IDs{iChaudiere});
  }
  for (const char* sKeyword : {"chaudiere", "CHAUDIÈRE"}) {
    SCOPED_TRACE(sKeyword);
    EXPECT_EQ(Found_Sorted({sKeyword, "", "", 0, false, false, false}), IDs{iChaudiere});
  }
  const IDs Alpha = Found_Sorted({"alpha"});
  ASSERT_EQ(Alpha.size(), 5u);
  EXPECT_EQ(Found_Sorted({"alpha", "", "  \t  "}), Alpha);
  EXPECT_EQ(Found_Sorted({"alpha", "", "zoulou  \t  yankee"}), Alpha);
  EXPECT_EQ(Found_Sorted({"alpha  \t", "  "}), Alpha);
}

TEST_P(Text_Search, Numbers_And_Dates_Are_Compared_For_Equality) {
  for (const char* sKeyword : {"10", "10.0", "10,0"}) {
    SCOPED_TRACE(sKeyword);
    EXPECT_EQ(Found_Sorted({sKeyword}), (IDs{iCompresseur, iVentilateur, iTurbine}));
  }
  EXPECT_EQ(Found_Sorted({"", "100 zoulou"}), IDs{iCentaine});
  EXPECT_EQ(Found_Sorted({"15/03/2024"}), IDs{iRobinet});
  EXPECT_EQ(Found_Sorted({"", "15/03/2024 16/03/2024"}), (IDs{iRobinet, iAutre_Date}));
  // The configured format, not a fixed one.
  const TFormatSettings Saved = FormatSettings();
  FormatSettings().ShortDateFormat = "yyyy-mm-dd";
  FormatSettings().DateSeparator = '-';
  EXPECT_EQ(Found_Sorted({"2024-03-15"}), IDs{iRobinet});
  EXPECT_EQ(Found_Sorted({"15/03/2024"}), IDs{});
  FormatSettings() = Saved;
}

TEST_P(Text_Search, Links_Find_Objects_Both_Ways_And_The_Result_Follows_The_Types_Order) {
  EXPECT_EQ(Found({"golf", "", "", iOT_Machine, true}), IDs{iCuve});
  EXPECT_EQ(Found({"golf", "", "", iOT_Machine, false}), IDs{});
  EXPECT_EQ(Found({"cuve", "", "", iOT_Note, true}), IDs{iGolf});
  EXPECT_EQ(Found({"", "cuve", "", iOT_Note, true}), IDs{iGolf});
  // Without a filter: machines, then notes, each by name; the secret type is not shown.
  EXPECT_EQ(Found({"golf", "", "", 0, true}), (IDs{iCuve, iGolf}));
  EXPECT_EQ(Found({"alpha"}), (IDs{iFiltre, iMoteur, iPompe, iVanne, iAlpha_Note}));
  // A none keyword removes what links brought.
  EXPECT_EQ(Found({"golf", "", "cuve", 0, true}), IDs{});
  // A link both ways between machines is searched from either end.
  Attribute(11, iOT_Machine, 123, 2);
  Execute("INSERT INTO S_Link_Type (ID_S_Link_Type, sName, ID_S_Object_Type_Source, ID_S_Object_Type_Destination, "
          "bMultiplicity, bMultiplicity_Inv, bAssociativity) VALUES (2, 'Voisin', 1, 1, 1, 1, 0)");
  Execute("INSERT INTO Lien (ID_Type_Lien, ID_Entite_Source, ID_Entite_Destination) VALUES (2, 104, 105)");
  EXPECT_EQ(Found_Sorted({"compresseur", "", "", iOT_Machine, true}), (IDs{iFiltre, iCompresseur}));
  EXPECT_EQ(Found_Sorted({"filtre", "", "", iOT_Machine, true}), (IDs{iFiltre, iCompresseur}));
}

TEST_P(Text_Search, A_Result_Larger_Than_One_Statement_Keeps_Its_Order_And_Its_Types) {
  // Named in the reverse of their identifiers, a few of them secrets.
  DB_BeginTrans();
  for (int32_t i = 0; i < 1000; ++i) {
    char sName[16];
    std::snprintf(sName, sizeof sName, "Lot %04d", 999 - i);
    Add_Object(1000 + i, sName, i % 100 == 0 ? iOT_Secret : iOT_Note);
  }
  DB_CommitTrans();
  const IDs Lots = Found({"lot"});
  ASSERT_EQ(Lots.size(), 990u);
  EXPECT_EQ(Lots.front(), 1999);
  EXPECT_EQ(Lots.back(), 1001);
  EXPECT_TRUE(std::is_sorted(Lots.rbegin(), Lots.rend()));
  EXPECT_EQ(std::count(Lots.begin(), Lots.end(), 1000), 0) << "a type the user does not see";
}

TEST_P(Text_Search, Archived_Documents_Are_Read_By_The_Text_Rule_And_Images_Are_Not) {
  Add_Object(120, "Doc texte", iOT_Machine);
  Add_Document(120, "notes.txt", Archive("notes.txt", "Un \xC3\x89l\xC3\xA9ment important"));
  Add_Object(121, "Doc image", iOT_Machine);
  Add_Document(121, "photo.PNG", Archive("photo.PNG", "element"));
  Add_Object(122, "Doc perdu", iOT_Machine);
  Add_Document(122, "perdu.txt", 9999);
  Add_Object(123, "Doc ancien", iOT_Machine);
  Add_Document(123, "ancien.txt", Archive("ancien.txt", "cr\xE8me br\xFBl\xE9" "e"));
  EXPECT_EQ(Found({"element", "", "", 0, false, true}), IDs{120});
  EXPECT_EQ(Found({"", "creme zoulou", "", 0, false, true}), IDs{123});
  EXPECT_EQ(Found({"element", "", "important", 0, false, true}), IDs{});
  EXPECT_EQ(Found({"element", "", "", 0, false, false}), IDs{});
  EXPECT_EQ(Found({"element", "", "", iOT_Note, false, true}), IDs{});
  // The copies extracted from the database are gone.
  EXPECT_FALSE(std::filesystem::exists(Get_Dir_KORVAL_Temp(false) + "/notes.txt"));
  EXPECT_FALSE(std::filesystem::exists(Get_Dir_KORVAL_Temp(false) + "/ancien.txt"));
}

TEST_P(Text_Search, In_Directory_Mode_An_Archived_File_Is_Read_Where_It_Is_And_Stays) {
  const std::string sArchive = Folder.Dir() + "archive/";
  std::filesystem::create_directories(sArchive);
  Foundation_State().Settings = std::make_unique<TA_KORVAL_Connection_Settings>();
  TA_Connection_Settings* pFiles = Foundation_State().Settings->Get_Connection_Settings_Archived_Files();
  pFiles->Set_DB_Type(dbtDirectory);
  pFiles->Set_Path(sArchive);
  std::ofstream(sArchive + "manuel.txt") << "Consignes de sécurité";
  auto Query = Create_Query_Archived_Files();
  Query->Set_SQL("INSERT INTO D_Archived_File (ID_S_File_Type, sName, sDate, iIndex_Global, iIndex, iVersion, sFilename) "
                 "VALUES (0, 'manuel.txt', '', 0, 0, 0, 'manuel.txt')");
  Query->ExecSQL();
  Add_Object(124, "Doc rangé", iOT_Machine);
  Add_Document(124, "manuel.txt", Scalar("SELECT MAX(ID_D_Archived_File) FROM D_Archived_File"));
  EXPECT_EQ(Found({"securite", "", "", 0, false, true}), IDs{124});
  EXPECT_TRUE(std::filesystem::exists(sArchive + "manuel.txt"));
}

TEST_P(Text_Search, Each_Search_Is_Logged_Once) {
  Found({"alpha"});
  Found({"zoulou", "", "", iOT_Note});
  EXPECT_EQ(Count("MD_Action", "iType = 11"), 2);
  EXPECT_EQ(Count("MD_Action", "iType = 11 AND TD_Object = -1 AND ID_Object = " + std::to_string(iOT_Note) +
                                   " AND iContext = 8"),
            1);
}

TEST_P(Text_Search, Values_Take_One_Statement_Per_Kind_And_All_Keyword_And_One_Per_Kind_For_Any) {
  // Nothing is found, so the counts are the searches' own.
  auto Statements_Of = [](const TSearch_Call& ACall) {
    const int64_t iBefore = Statements();
    Found(ACall);
    return Statements() - iBefore;
  };
  const int64_t iOne = Statements_Of({"qq1"});
  // Short texts and e-mails, tables, long texts, URLs, document names.
  EXPECT_EQ(Statements_Of({"qq1 qq2"}) - iOne, 5);
  EXPECT_EQ(Statements_Of({"qq1", "qq3 qq4 qq5"}) - iOne, 5);
  // Numbers and dates only for the keywords that read as such.
  EXPECT_EQ(Statements_Of({"qq1 10"}) - iOne, 6);
  EXPECT_EQ(Statements_Of({"qq1 01/01/2001"}) - iOne, 6);
  // Links: one more per keyword.
  EXPECT_EQ(Statements_Of({"qq1", "", "", 0, true}) - iOne, 1);
  EXPECT_EQ(Statements_Of({"qq1", "", "", 0, false, false, false}) - iOne, -5);
}

LUMDEN_ON_BOTH_BACKENDS(Text_Search);
}  // namespace
