// The descriptions of criteria and lists: short labels, complete sentences,
// group headings, the HTML form with its escaped names, and a catalogue.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <limits>
#include <memory>
#include <string>

#include "foundation/login/message_catalog.h"
#include "requirement_lists_fixture.h"

namespace {
using namespace rl_test;
// Marks a tolerance left unset. The sentence then reads "pas de tolérance", whereas a tolerance of
// 0 is still written as "(+/- 0)".
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

// Each row sets the attribute, the kind of numerical comparison, the kind of each bound and the
// unit of each bound. A unit of 0 falls back to the attribute: Masse shows kg, while Débit shows
// no unit at all.
struct TLabel_Case {
  const char* sLabel;
  int32_t iAttribute;
  TNumerical_Criterion_Type iType;
  TBound_Type iLB_Type, iUB_Type;
  int32_t iUnit_LB, iUnit_UB;
  const char* sExpected;
};

// Runs on the database fixture. Every TEST_P below is instantiated once per backend by the macro
// at the end of the file.
class Requirement_List_Texts : public Requirement_Lists_On_Database {
 protected:
  // Builds a numerical criterion with bounds 10 and 20, then lets the case replace the bound kinds
  // and units. Only the bound kinds, units and object type are taken from the case; the comparison
  // kind and attribute go to Numerical.
  static std::unique_ptr<TMCS_Criterion> Criterion(const TLabel_Case& C) {
    std::unique_ptr<TMCS_Criterion> p(Numerical(C.iAttribute, C.iType, 10, 20));
    p->iLB_Type = C.iLB_Type;
    p->iUB_Type = C.iUB_Type;
    p->ID_S_Unit_LB = C.iUnit_LB;
    p->ID_S_Unit_UB = C.iUnit_UB;
    // The object type is what the complete sentences name, as "des \"Pompe\"".
    p->ID_OT = iPump;
    return p;
  }
};

TEST_P(Requirement_List_Texts, Numerical_Labels_By_Bound_Kind_And_Unit) {
  // Trace of "range": Débit with an inclusive lower bound and an exclusive upper bound, and bar
  // only on the upper bound, gives "10<=Débit<20 bar". The unit is written once, after the upper
  // bound.
  for (const TLabel_Case& C : std::initializer_list<TLabel_Case>{
           {"inclusive lower bound", iMass, nctLower_Bound, tbInclusif, tbVide, iBar, 0, "Masse >=10 bar"},
           {"exclusive lower bound", iMass, nctLower_Bound, tbExclusif, tbVide, iBar, 0, "Masse >10 bar"},
           {"the attribute's unit", iMass, nctLower_Bound, tbInclusif, tbVide, 0, 0, "Masse >=10 kg"},
           {"no unit at all", iFlow, nctLower_Bound, tbInclusif, tbVide, 0, 0, "Débit >=10"},
           {"upper bound", iFlow, nctUpper_Bound, tbVide, tbExclusif, 0, iBar, "Débit <20 bar"},
           {"equal", iFlow, nctEqual_To, tbInclusif, tbVide, iBar, 0, "Débit=10 bar"},
           {"range", iFlow, nctRange_Max, tbInclusif, tbExclusif, 0, iBar, "10<=Débit<20 bar"}}) {
    auto p = Criterion(C);
    // Build_Name(false) returns an empty string for these criteria; the label is then read through
    // Get_Name.
    EXPECT_EQ(p->Build_Name(false), "") << C.sLabel;
    EXPECT_EQ(p->Get_Name(), C.sExpected) << C.sLabel;
    // In HTML the label is the same, within its item.
    EXPECT_EQ(p->Get_Expression_Litteraire("", true, false, false), std::string("<li>") + C.sExpected + "</li>\r\n")
        << C.sLabel;
    // The second argument chooses HTML and the third the complete sentence. With both false the
    // text is the bare label ending in CRLF.
    EXPECT_EQ(p->Get_Expression_Litteraire("", false, false, false), std::string(C.sExpected) + "\r\n") << C.sLabel;
  }
}

TEST_P(Requirement_List_Texts, Complete_Sentences_Name_Tolerances) {
  // Lower bound 10 on Masse with unit 0, so the sentence falls back to kg.
  auto p = Criterion({"", iMass, nctLower_Bound, tbInclusif, tbVide, 0, 0, ""});
  p->fLB_Fuzziness = 0;
  EXPECT_EQ(p->Get_Expression_Litteraire("", false, true, false),
            "La Caractéristique \"Masse\" des \"Pompe\" doit être supérieure ou égale à 10 kg (+/- 0).\r\n");
  p->fLB_Fuzziness = NaN;
  // Minimising adds a second sentence straight after the first one's full stop, with no space
  // between them.
  p->iOptimization_Criterion_Type = tcoMinimiser;
  EXPECT_EQ(p->Get_Expression_Litteraire("", true, true, false),
            "<li>La Caractéristique \"Masse\" des \"Pompe\" doit être supérieure ou égale à 10 kg (pas de "
            "tolérance).Elle doit être la plus faible possible.</li>\r\n");
  // A comparison criterion: no sentence, and its label says so.
  p->bSelection_Criterion = false;
  // A criterion that does not select (a comparison criterion) yields no sentence at all.
  EXPECT_EQ(p->Get_Expression_Litteraire("", false, true, false), "");
  // The name is rebuilt after the flag changes. It then carries the comparison prefix and the
  // attribute only, without bounds or unit.
  p->Build_Name(false);
  EXPECT_EQ(p->Get_Name(), "Comparaison : Masse");
}

TEST_P(Requirement_List_Texts, Lists_Are_Headed_By_Name_Or_Group) {
  struct TCase {
    const char* sName;
    TAggregation_Function iFunction;
    const char* sHeading;
  };
  // An unnamed list is headed by its aggregation function. Max note gives OU; arithmetic mean and
  // no function both give "OU avec préférence"; geometric mean gives ET. A named list shows its
  // name whatever its function.
  for (const TCase& C : std::initializer_list<TCase>{{"", faNote_Max, "Groupe OU"},
                                                     {"", faMoy_Arithmetique, "Groupe OU avec préférence"},
                                                     {"", faAucune, "Groupe OU avec préférence"},
                                                     {"", faMoy_Geometrique, "Groupe ET"},
                                                     {"Pompes", faNote_Max, "Pompes"}}) {
    auto pList = New_List(C.sName);
    pList->iAggregation_Function = C.iFunction;
    // Débit with a lower bound of 10 and no unit gives the label "Débit >=10", as in the label
    // table.
    pList->Add_Criterion(Numerical(iFlow, nctLower_Bound, 10, 0));
    // The text form keeps the "<div>" lines; each criterion's text ends its own line.
    EXPECT_EQ(pList->Get_Expression_Litteraire("", false, false, false),
              std::string(C.sHeading) + "\r\n<div>\r\nDébit >=10\r\n\r\n</div>\r\n")
        << C.sHeading;
    // In HTML the heading is a bold clickable div numbered gc_0, and the criteria sit inside a ul.
    // The blank line after the criterion's item still comes before the closing div.
    EXPECT_EQ(pList->Get_Expression_Litteraire("", true, false, false),
              std::string("<div id=\"gc_0\" class=\"sp_nom_gc\" onclick=\"selectionGC(this);\"><b>") + C.sHeading +
                  "</b></div>\r\n<ul>\r\n<div>\r\n<li>Débit >=10</li>\r\n\r\n</div>\r\n</ul>\r\n")
        << C.sHeading;
  }
}

TEST_P(Requirement_List_Texts, Names_Are_Escaped_In_HTML_Only) {
  // Renames the stored attribute so that its name contains markup. This exercises the escaping of
  // both the name and the searched text.
  Get_Attribute(iNotes, true)->sName = "<script>";
  auto p = std::make_unique<TMCS_Criterion>();
  p->iCriterion_Type = tcPE_Texte;
  p->ID_Attribute = iNotes;
  p->ID_OT = iPump;
  p->sSearched_Value = "a&b";
  // The plain text keeps < > & raw.
  EXPECT_EQ(p->Get_Expression_Litteraire("", false, false, false), "\"<script>\" doit contenir \"a&b\"\r\n");
  // HTML turns < and > into &lt; and &gt;, and & into &amp;, in both the short form and the
  // complete sentence.
  EXPECT_EQ(p->Get_Expression_Litteraire("", true, false, false),
            "<li>\"&lt;script&gt;\" doit contenir \"a&amp;b\"</li>\r\n");
  EXPECT_EQ(p->Get_Expression_Litteraire("", true, true, false),
            "<li>Le texte attribué à la Caractéristique \"&lt;script&gt;\" des \"Pompe\" doit contenir le(s) mot(s) "
            "suivant(s) : \"a&amp;b\"</li>\r\n");
}

TEST_P(Requirement_List_Texts, A_Link_Label_Opens_The_List_Of_Its_Parsed_Identifiers) {
  auto p = std::make_unique<TMCS_Criterion>();
  p->iCriterion_Type = tcPE_Lien;
  p->ID_Attribute = iMade_By;
  auto* pLinked = new TMCS_Criterion();
  pLinked->iCriterion_Type = tcTE_Lie;
  TStringList IDs;
  // The identifiers are added out of order, 7 then 4. The label lists them parsed and sorted as
  // '4;7'.
  IDs.Add("7");
  IDs.Add("4");
  pLinked->Set_SL_IDs(&IDs);
  p->Add_Criterion(pLinked);
  // Build_Name(true) gives the HTML form. Index 0 ties the javascript call to the popup's pop_0
  // and pop_c_0 elements.
  p->Build_Name(true);
  EXPECT_EQ(p->Get_Name(),
            "\"Pompe\" doit être liée avec certaines Entités de \"Fabriquée par\"&nbsp<a href=\"javascript: "
            "Ouvrir_Popup_ListeLien(0, '4;7');\">(liste)</a><div id=\"pop_0\" class=\"popup\" onclick=\"this.style."
            "display = 'none';\"><h1>Liste complète :</h1><div id=\"pop_c_0\"></div></div>");
}

TEST_P(Requirement_List_Texts, The_Active_Catalogue_Translates) {
  // The catalogues the build compiled, beside the test programs' folder.
  const std::string sSaved = Foundation_State().sDir_KORVAL;
  // /proc/self/exe is Linux-specific. Two levels up from the test binary is the folder where the
  // build puts its catalogues.
  Foundation_State().sDir_KORVAL =
      std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path().string() + "/";
  // Stops the test when no English catalogue was built, rather than comparing French text.
  ASSERT_TRUE(std::filesystem::exists(Catalog_Path(Foundation_State().sDir_KORVAL, "en")));
  Switch_UI_Language("en");
  auto pList = New_List("");
  pList->iAggregation_Function = faNote_Max;
  const std::string sText = pList->Get_Expression_Litteraire("", false, false, false);
  // The language and folder are restored before the check, so a failing comparison does not leave
  // English for later tests.
  Switch_UI_Language("fr");
  Foundation_State().sDir_KORVAL = sSaved;
  // An empty list in English has only its heading and an empty div. There is no blank line,
  // because no criterion ends a line inside it.
  EXPECT_EQ(sText, "Group OR\r\n<div>\r\n</div>\r\n");
}

// Instantiates every TEST_P of this suite once for each database backend.
LUMDEN_ON_BOTH_BACKENDS(Requirement_List_Texts);
}  // namespace
