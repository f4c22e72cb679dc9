// Writing values through Write_Data: reconciliation with the stored values
// (single values keep their row, identical content writes nothing), cleaning
// by the attribute's rules, the history of tracked attributes written with
// the values or not at all, model applications, the log, and Delete_Data.
#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "data/values/link_values.h"
#include "data/writing/write_data.h"
#include "foundation/startup/preferences.h"
#include "foundation/database/query_layer.h"
#include "foundation/startup/session_state.h"
#include "foundation/database/temp_tables.h"
#include "concurrent_writers.h"
#include "lifecycle_fixture.h"
#include "lumden/data_reader.h"
#include "lumden/write_data.h"
#include "platform/text/format.h"
#include "structure/structure_state.h"
#include "test_structure.h"

namespace {
const double NaN = std::numeric_limits<double>::quiet_NaN();
const double Inf = std::numeric_limits<double>::infinity();

constexpr int32_t iName = 10;      // short text, tracked
constexpr int32_t iAliases = 11;   // short texts, a list
constexpr int32_t iFlow = 20;      // decimal with a main unit
constexpr int32_t iSite = 30;      // URL
constexpr int32_t iMail = 31;      // e-mail
constexpr int32_t iNotes = 32;     // long text
constexpr int32_t iRunning = 33;   // boolean
constexpr int32_t iSince = 34;     // date
constexpr int32_t iBroken = 50;    // a link attribute without link type: its write fails
constexpr int32_t iFeeds = 51;     // a link attribute through which iName is inherited as iFed_Name
constexpr int32_t iFed_Name = 52;
constexpr int32_t iUnit = 7;

class Write_Data_On_Database : public Lifecycle_On_Database {
 protected:
  void SetUp() override {
    Lifecycle_On_Database::SetUp();
    if (IsSkipped()) return;
    iType_Source = Add_Type("Sources", 21);
    TTest_Structure Structure;
    Structure.Object_Type(iType_A, "Type A");
    Structure.Object_Type(iType_Source, "Sources", 21);
    Structure.Unit(iUnit, "m3/h");
    Structure.Attribute(iName, iType_A, 3, "Nom")->bTracking = true;
    Structure.Attribute(iAliases, iType_A, 3, "Alias")->bList = true;
    Structure.Attribute(iFlow, iType_A, 51, "Débit")->ID_Unit = iUnit;
    Structure.Attribute(iSite, iType_A, 111, "Site");
    Structure.Attribute(iMail, iType_A, 110, "Courriel");
    Structure.Attribute(iNotes, iType_A, 9, "Notes");
    Structure.Attribute(iRunning, iType_A, 1, "En marche");
    Structure.Attribute(iSince, iType_A, 80, "En service depuis");
    Structure.Attribute(iBroken, iType_A, 121, "Lien", 0)->bTracking = true;
    Structure.Link_Type(3, iType_A, iType_A, true, true);
    Structure.Attribute(iFeeds, iType_A, 121, "Alimente", 3);
    TS_Attribute* pFed_Name = Structure.Attribute(iFed_Name, iType_A, 3, "Nom alimenté", 3);
    pFed_Name->bInherited = true;
    pFed_Name->ID_Attribute_Inheritage = iName;
    Structure.Install();
    // Attribute sets travel through the attribute table, which takes rows of Propriete_Entite.
    for (int32_t iID : {iName, iAliases, iFlow, iSite, iMail, iNotes, iRunning, iSince, iBroken, iFeeds, iFed_Name})
      Execute(Fmt("INSERT INTO Propriete_Entite (ID_Propriete_Entite, Nom, ID_Type_Entite) VALUES (%d, 'a', %d)", iID,
                  iType_A));
    iPump = Add_Row("Pompe", "NULL", iType_A, 0);
    Execute("CREATE TABLE Test_Writes (n INTEGER)");
    // The active user's tables, as its activation creates them.
    Create_User_Temp_Tables();
    Foundation_State().Preferences.Values.iNb_MA_Max_Loops = 5;
  }

  // Every row that a statement inserts, updates or deletes in the table counts one.
  void Count_Writes_On(const std::string& ATable) {
    for (const char* sEvent : {"INSERT", "UPDATE", "DELETE"})
      Execute(Fmt("CREATE TRIGGER tw_%s_%s AFTER %s ON %s ", ATable, sEvent, sEvent, ATable) +
              (On_MariaDB() ? "FOR EACH ROW INSERT INTO Test_Writes (n) VALUES (1)"
                            : "BEGIN INSERT INTO Test_Writes (n) VALUES (1); END"));
  }
  static int Writes() { return Count("Test_Writes"); }
  // Every insert into the table fails, as a database refusing the row would.
  void Refuse_Inserts_On(const std::string& ATable) {
    Execute(Fmt("CREATE TRIGGER tr_%s BEFORE INSERT ON %s ", ATable, ATable) +
            (On_MariaDB() ? "FOR EACH ROW SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'refused'"
                          : "BEGIN SELECT RAISE(ABORT, 'refused'); END"));
  }

  // A text of the class of its kind: short texts and e-mails, long texts, URLs.
  TD_Data_String* Add_Text(TObjectList& AList, int32_t AID_Attribute, const std::string& AText, int32_t ATD = 3) {
    TD_Data_String* p = ATD == 9     ? Add_Value<TD_Data_Text>(AList, ATD, AID_Attribute, iPump)
                        : ATD == 111 ? Add_Value<TD_Data_URL>(AList, ATD, AID_Attribute, iPump)
                                     : Add_Value<TD_Data_String>(AList, ATD, AID_Attribute, iPump);
    p->Set_Value(AText);
    return p;
  }
  // Write_Data with the stored values given (none: an empty list).
  static std::string Write(TObjectList& AValues, TObjectList& AStored, bool ATracking = true, bool AModels = false) {
    std::string sMessage = "not emptied";
    Write_Data(sMessage, &AValues, &AStored, ATracking, AModels);
    return sMessage;
  }
  // The stored copy of a value just written, as a read would give it.
  static TObjectList& Stored_Copy(TObjectList& AStored, TObject* AValue) {
    AStored.Add(static_cast<TD_Data*>(AValue)->Copy());
    return AStored;
  }
  static std::string Text_Of(const std::string& ATable, int32_t AID) {
    auto Query = Create_Query();
    Query->Set_SQL(Fmt("SELECT Valeur FROM %s WHERE ID_%s = %d", ATable, ATable, AID));
    Query->Open();
    return Query->Eof() ? "<none>" : Query->Fields(0).AsString();
  }

  int32_t iType_Source = 0;
  int32_t iPump = 0;
};

TEST_P(Write_Data_On_Database, A_New_Single_Value_Updates_The_Stored_Row_And_The_Same_Content_Writes_Nothing) {
  TObjectList First, Empty;
  Add_Text(First, iName, "Pompe A");
  EXPECT_EQ(Write(First, Empty, false), "");
  const int32_t iKey = First.As<TD_Data>(0)->ID;
  ASSERT_GT(iKey, 0);
  EXPECT_EQ(First.As<TD_Data>(0)->Get_Action(), dbaNone);

  Count_Writes_On("Donnee_Chaine");
  TObjectList Second, Stored;
  TD_Data_String* pSecond = Add_Text(Second, iName, "Pompe B");
  Write(Second, Stored_Copy(Stored, First.First()), false);
  EXPECT_EQ(pSecond->ID, iKey);
  EXPECT_EQ(Count("Donnee_Chaine"), 1);
  EXPECT_EQ(Text_Of("Donnee_Chaine", iKey), "Pompe B");
  EXPECT_EQ(Writes(), 1);  // one update

  TObjectList Third, Stored_Now;
  TD_Data_String* pThird = Add_Text(Third, iName, "Pompe B");
  Write(Third, Stored_Copy(Stored_Now, pSecond), false);
  EXPECT_EQ(pThird->ID, iKey);
  EXPECT_EQ(pThird->Get_Action(), dbaNone);
  EXPECT_EQ(Writes(), 1);  // no statement reached the table

  // A list attribute adds whatever is stored.
  TObjectList Alias, Alias_Again, Alias_Stored;
  Add_Text(Alias, iAliases, "PX");
  Write(Alias, Empty, false);
  Add_Text(Alias_Again, iAliases, "PX");
  Write(Alias_Again, Stored_Copy(Alias_Stored, Alias.First()), false);
  EXPECT_EQ(Count("Donnee_Chaine", Fmt("ID_Propriete_Entite = %d", iAliases)), 2);
}

TEST_P(Write_Data_On_Database, Without_Stored_Values_They_Are_Read_And_Inherited_Values_Are_Left_Out) {
  ASSERT_TRUE(Get_Attribute_Inherited(iFed_Name));
  Write_Data_String(iName, iPump, "Pompe A");
  const int32_t iKey = Scalar("SELECT ID_Donnee_Chaine FROM Donnee_Chaine");
  Write_Data_String(iName, iPump, "Pompe B");
  EXPECT_EQ(Text_Of("Donnee_Chaine", iKey), "Pompe B");
  EXPECT_EQ(Count("Donnee_Chaine"), 1);
  Write_Data_String(iName, iPump, "");
  EXPECT_EQ(Count("Donnee_Chaine"), 0);
  EXPECT_EQ(Count("MD_Tracking"), 3);  // added, modified, deleted

  // A value of the linked object's attribute belongs to that object: it is not this one's to write.
  TD_Data_String Fed;
  Fed.ID_Object = iPump;
  Fed.ID_Attribute = iFed_Name;
  Fed.Set_Value("Pompe amont");
  std::string sMessage;
  Write_Single_Data(sMessage, &Fed, nullptr, true, false);
  EXPECT_EQ(Count("Donnee_Chaine"), 0);
  EXPECT_EQ(Count("MD_Tracking"), 3);
}

TEST_P(Write_Data_On_Database, A_Link_Value_Replaces_The_Stored_Links_And_Ends_Without_Changes) {
  const int32_t iValve = Add_Row("Vanne", "NULL", iType_A, 1);
  const int32_t iTank = Add_Row("Cuve", "NULL", iType_A, 2);
  Write_Data_Link(iFeeds, iPump, "Vanne", true);
  EXPECT_EQ(Count("Lien", Fmt("ID_Type_Lien = 3 AND ID_Entite_Source = %d AND ID_Entite_Destination = %d", iPump,
                              iValve)),
            1);
  TObjectList Values;
  auto* pLink = Add_Value<TD_Data_Link>(Values, 121, iFeeds, iPump);
  pLink->Set_Value(iTank, true);
  std::string sMessage;
  Write_Data(sMessage, &Values, nullptr, false, false);
  EXPECT_EQ(Count("Lien"), 1);
  EXPECT_EQ(Count("Lien", Fmt("ID_Entite_Source = %d AND ID_Entite_Destination = %d", iPump, iTank)), 1);
  EXPECT_EQ(pLink->Get_Action(), dbaNone);
  EXPECT_EQ(pLink->Get_ID_Object_Lkd(), iTank);
}

TEST_P(Write_Data_On_Database, Decimals_Are_Bounded_And_Made_Consistent_Or_Deleted) {
  struct TCase {
    const char* sName;
    int32_t iTD;
    double fMin, fMax, fMean;
    double fLower, fUpper;
    bool bInclusive;  // both bounds
    bool bKept;
    double fMin_Stored, fMax_Stored, fMean_Stored;
  } Cases[] = {
      {"a single value takes its minimum as maximum and mean", 50, 3, 5, NaN, -Inf, Inf, false, true, 3, 3, 3},
      {"an interval below the lower bound starts at it", 51, 1, 4, NaN, 2, Inf, true, true, 2, 4, 3},
      {"an interval at an exclusive lower bound goes", 51, 1, 4, NaN, 2, Inf, false, false, 0, 0, 0},
      {"an interval above the upper bound ends at it", 51, 2, 12, NaN, -Inf, 10, true, true, 2, 10, 6},
      {"an interval at an exclusive upper bound goes", 51, 2, 12, NaN, -Inf, 10, false, false, 0, 0, 0},
      {"a missing minimum goes", 50, NaN, NaN, NaN, -Inf, Inf, false, false, 0, 0, 0},
      {"an interval without maximum goes", 51, 1, NaN, NaN, -Inf, Inf, false, false, 0, 0, 0},
      {"a mean value without mean goes", 52, 1, 3, NaN, -Inf, Inf, false, false, 0, 0, 0},
      {"a mean outside its interval goes", 52, 5, 6, 3, -Inf, Inf, false, false, 0, 0, 0},
      {"a mean value inside its interval stays", 52, 1, 5, 2, -Inf, Inf, false, true, 1, 5, 2},
  };
  TS_Attribute* pAttribute = Get_Attribute(iFlow, true);
  for (const TCase& Case : Cases) {
    pAttribute->TD = Case.iTD;
    pAttribute->fLower_Bound = Case.fLower;
    pAttribute->fUpper_Bound = Case.fUpper;
    pAttribute->bLB_Inclusive = pAttribute->bUB_Inclusive = Case.bInclusive;
    TObjectList Values, Empty;
    auto* p = Add_Value<TD_Data_Decimal>(Values, Case.iTD, iFlow, iPump);
    p->fMin = Case.fMin;
    p->fMax = Case.fMax;
    p->fMean = Case.fMean;
    Write(Values, Empty);
    ASSERT_EQ(Count("Donnee_Point"), Case.bKept ? 1 : 0) << Case.sName;
    if (Case.bKept) {
      auto Query = Create_Query();
      Query->Set_SQL("SELECT Valeur_Min, Valeur_Max, Valeur_Moyenne, ID_Unite FROM Donnee_Point");
      Query->Open();
      EXPECT_DOUBLE_EQ(Query->Fields(0).AsFloat(), Case.fMin_Stored) << Case.sName;
      EXPECT_DOUBLE_EQ(Query->Fields(1).AsFloat(), Case.fMax_Stored) << Case.sName;
      EXPECT_DOUBLE_EQ(Query->Fields(2).AsFloat(), Case.fMean_Stored) << Case.sName;
      EXPECT_EQ(Query->Fields(3).AsInteger(), iUnit) << Case.sName;  // the main unit by default
    }
    Execute("DELETE FROM Donnee_Point");
  }
}

// Numbers near the largest doubles are kept whole: their mean does not
// overflow; an infinite number is refused with a coded error and the stored
// value stays.
TEST_P(Write_Data_On_Database, Numbers_Near_The_Largest_Are_Stored_And_Infinite_Ones_Refused) {
  TS_Attribute* pAttribute = Get_Attribute(iFlow, true);
  pAttribute->TD = 50;
  auto Stored = [] {
    auto Query = Create_Query();
    Query->Set_SQL("SELECT Valeur_Min, Valeur_Max, Valeur_Moyenne FROM Donnee_Point");
    Query->Open();
    std::vector<double> Numbers;
    if (!Query->Eof())
      for (int i = 0; i < 3; ++i) Numbers.push_back(Query->Fields(i).AsFloat());
    return Numbers;
  };
  Write_Data_Numerical(iFlow, iPump, 12.5);
  for (double fValue : {1e308, -1e308, 1.7e308}) {
    Write_Data_Numerical(iFlow, iPump, fValue);
    EXPECT_EQ(Stored(), std::vector<double>({fValue, fValue, fValue})) << fValue;
  }
  Execute("DELETE FROM Donnee_Point");
  pAttribute->TD = 51;
  TObjectList Values, Empty;
  auto* p = Add_Value<TD_Data_Decimal>(Values, 51, iFlow, iPump);
  p->fMin = -1e308;
  p->fMax = 1.5e308;
  Write(Values, Empty);
  EXPECT_EQ(Stored(), std::vector<double>({-1e308, 1.5e308, 0.25e308}));

  Execute("DELETE FROM Donnee_Point");
  pAttribute->TD = 50;
  Write_Data_Numerical(iFlow, iPump, 12.5);
  for (double fValue : {Inf, -Inf}) {
    EXPECT_EQ(Error_Code_Of([&] { Write_Data_Numerical(iFlow, iPump, fValue); }), 3328) << fValue;
    EXPECT_EQ(Stored(), std::vector<double>({12.5, 12.5, 12.5})) << fValue;
  }
}

TEST_P(Write_Data_On_Database, Texts_Are_Trimmed_And_Cut_And_Addresses_Checked_Against_The_Stored_Value) {
  // The embedded file states 4000 characters; MariaDB's text columns state none, and nothing is cut there.
  const int32_t iMax = Get_Main_StrField_Max_Size();
  EXPECT_EQ(iMax, On_MariaDB() ? 0 : 4000);
  const std::string sLong(iMax > 0 ? iMax - 1 : 3999, 'a');
  const bool bCut = iMax > 0;
  struct TCase {
    const char* sName;
    int32_t iAttribute;
    int32_t iTD;
    const char* sTable;
    std::string sText;
    std::string sStored;  // "<none>": the stored value went
  } Cases[] = {
      {"a short text over the maximum is cut and trimmed again", iName, 3, "Donnee_Chaine", sLong + " bbb",
       bCut ? sLong : sLong + " bbb"},
      {"line breaks of every form become CR LF", iName, 3, "Donnee_Chaine", " a\nb\rc\r\nd ", "a\r\nb\r\nc\r\nd"},
      {"an empty short text deletes", iName, 3, "Donnee_Chaine", "  ", "<none>"},
      {"a URL over the maximum deletes", iSite, 111, "Donnee_URL", "http://" + sLong,
       bCut ? "<none>" : "http://" + sLong},
      {"a long text is never cut", iNotes, 9, "Donnee_Texte", sLong + " bbb", sLong + " bbb"},
      {"an address without a dot after its @ deletes", iMail, 110, "Donnee_Chaine", "a@b", "<none>"},
      {"two addresses are kept as given", iMail, 110, "Donnee_Chaine", "a@b.c;d@e.f", "a@b.c;d@e.f"},
      {"an empty second address deletes", iMail, 110, "Donnee_Chaine", "a@b.c;", "<none>"},
      {"an address carrying a header after a line break deletes", iMail, 110, "Donnee_Chaine",
       "a@b.c\r\nBcc: x@evil.com", "<none>"},
  };
  for (const TCase& Case : Cases) {
    TObjectList Old, Empty, Values, Stored;
    Add_Text(Old, Case.iAttribute, "old@x.org", Case.iTD);
    Write(Old, Empty, false);
    const int32_t iKey = Old.As<TD_Data>(0)->ID;
    ASSERT_GT(iKey, 0) << Case.sName;
    Add_Text(Values, Case.iAttribute, "", Case.iTD)->Set_Value(Case.sText);
    Write(Values, Stored_Copy(Stored, Old.First()), false);
    EXPECT_EQ(Text_Of(Case.sTable, iKey), Case.sStored) << Case.sName;
    EXPECT_EQ(Count(Case.sTable), Case.sStored == "<none>" ? 0 : 1) << Case.sName;
    Execute(Fmt("DELETE FROM %s", Case.sTable));
  }
  EXPECT_TRUE(Is_EMail_List(" A@B.FR ; c@d.e"));
  EXPECT_FALSE(Is_EMail_List("a.b@c"));
  // A control character anywhere, trailing ones and C1 controls included, is no address.
  for (const char* sText : {"a@b.c\n", "a@b.c\tx", "a\x01@b.c", "a@b.c;d@e.f\r", "a@b.c\x7f", "a@b.c\xc2\x85"})
    EXPECT_FALSE(Is_EMail_List(sText)) << sText;
  EXPECT_TRUE(Is_EMail_List("é@b.c"));
}

// A value whose class is of another kind than its attribute's would go into
// its own kind's table under that attribute, where no read finds it, or take
// the key of the stored value of another table. It is refused with 1042,
// naming the attribute and the kind given, whether a value is stored or not,
// read or given by the caller, and nothing is written.
TEST_P(Write_Data_On_Database, A_Value_Of_Another_Kind_Than_Its_Attribute_Is_Refused_And_Nothing_Is_Written) {
  const int32_t iValve = Add_Row("Vanne", "NULL", iType_A, 1);
  struct TKind {
    const char* sName;
    int32_t iAttribute;  // an attribute of the kind
    const char* sAttribute;
    const char* sLabel;  // the kind's name in the message
    TD_Data* (*Make)(TObjectList& AList, int32_t AID_Attribute, int32_t AID_Object, int32_t AID_Linked);
  };
  const TKind Text{"a short text", iName, "Nom", "Texte court", [](TObjectList& L, int32_t A, int32_t O, int32_t) {
                     auto* p = Add_Value<TD_Data_String>(L, 3, A, O);
                     p->Set_Value("Pompe A");
                     return static_cast<TD_Data*>(p);
                   }};
  const TKind Long_Text{"a long text", iNotes, "Notes", "Texte long",
                        [](TObjectList& L, int32_t A, int32_t O, int32_t) {
                          auto* p = Add_Value<TD_Data_Text>(L, 9, A, O);
                          p->Set_Value("Notes de la pompe");
                          return static_cast<TD_Data*>(p);
                        }};
  const TKind Decimal{"a decimal", iFlow, "Débit", "Numérique", [](TObjectList& L, int32_t A, int32_t O, int32_t) {
                        auto* p = Add_Value<TD_Data_Decimal>(L, 51, A, O);
                        p->fMin = 2;
                        p->fMax = 4;
                        return static_cast<TD_Data*>(p);
                      }};
  const TKind Date{"a date", iSince, "En service depuis", "Date", [](TObjectList& L, int32_t A, int32_t O, int32_t) {
                     auto* p = Add_Value<TD_Data_Date>(L, 80, A, O);
                     p->fValue = 45000;
                     return static_cast<TD_Data*>(p);
                   }};
  const TKind Link{"a link", iFeeds, "Alimente", "Lien", [](TObjectList& L, int32_t A, int32_t O, int32_t ALinked) {
                     auto* p = Add_Value<TD_Data_Link>(L, 121, A, O);
                     p->Set_Value(ALinked, true);
                     return static_cast<TD_Data*>(p);
                   }};
  // The twelve mixes of four kinds, and a short and a long text, one a
  // class derived from the other's, given each other's attribute.
  std::vector<std::pair<const TKind*, const TKind*>> Mixes;
  for (const TKind* pGiven : {&Text, &Decimal, &Date, &Link})
    for (const TKind* pAttribute : {&Text, &Decimal, &Date, &Link})
      if (pGiven != pAttribute) Mixes.emplace_back(pGiven, pAttribute);
  Mixes.emplace_back(&Long_Text, &Text);
  Mixes.emplace_back(&Text, &Long_Text);
  ASSERT_EQ(Mixes.size(), 14u);

  // Every row that a value, a link or a history could leave.
  auto Rows = [] {
    std::vector<std::string> All;
    for (const char* sTable : {"Donnee_Chaine", "Donnee_Texte", "Donnee_Point", "Donnee_Date", "Donnee_URL",
                               "Donnee_Booleen", "Lien", "MD_Source", "MD_Tracking", "Entite"}) {
      auto Query = Create_Query();
      Query->Set_SQL(Fmt("SELECT * FROM %s ORDER BY 1", sTable));
      Query->Open();
      for (; !Query->Eof(); Query->Next()) {
        std::string sRow = sTable;
        for (int i = 0; i < Query->FieldCount(); ++i) sRow += "|" + Query->Fields(i).AsString();
        All.push_back(sRow);
      }
    }
    return All;
  };
  enum TStored { stNone, stRead, stGiven };
  for (const auto& [pGiven, pAttribute] : Mixes)
    for (TStored iStored : {stNone, stRead, stGiven}) {
      const std::string sCase = Fmt("%s for the attribute of %s, %s", pGiven->sName, pAttribute->sName,
                                    iStored == stNone   ? "nothing stored"
                                    : iStored == stRead ? "its stored value read"
                                                        : "its stored value given");
      for (const char* sTable : {"Donnee_Chaine", "Donnee_Texte", "Donnee_Point", "Donnee_Date", "Lien"})
        Execute(Fmt("DELETE FROM %s", sTable));
      if (iStored != stNone) {
        TObjectList Old;
        pAttribute->Make(Old, pAttribute->iAttribute, iPump, iValve);
        std::string sMessage;
        Write_Data(sMessage, &Old, nullptr, true, false);
        ASSERT_GT(Count("Donnee_Chaine") + Count("Donnee_Texte") + Count("Donnee_Point") + Count("Donnee_Date") +
                      Count("Lien"),
                  0)
            << sCase;
      }
      const std::vector<std::string> Before = Rows();
      TObjectList Values;
      pGiven->Make(Values, pAttribute->iAttribute, iPump, iValve);
      std::unique_ptr<TObjectList> Stored(
          iStored == stGiven ? Create_OL_Data_From_Attribute_And_Object(pAttribute->iAttribute, iPump) : nullptr);
      int iCode = 0;
      std::string sError;
      try {
        std::string sMessage;
        Write_Data(sMessage, &Values, Stored.get(), true, false);
      } catch (const ECoded_Error& E) {
        iCode = E.iError_Code;
        sError = E.Message();
      }
      EXPECT_EQ(iCode, 1042) << sCase << ": " << sError;
      EXPECT_NE(sError.find(Fmt("\"%s\"", pAttribute->sAttribute)), std::string::npos) << sCase << ": " << sError;
      EXPECT_NE(sError.find(Fmt("\"%s\"", pGiven->sLabel)), std::string::npos) << sCase << ": " << sError;
      EXPECT_EQ(Rows(), Before) << sCase;
      EXPECT_EQ(DB_Session().iTrans_Depth, 0) << sCase;
    }

  // A deletion through a value of another kind would miss the stored value
  // and end as a success: refused too, and the stored decimal stays.
  Execute("DELETE FROM Donnee_Point");
  Write_Data_Numerical(iFlow, iPump, 3);
  const std::vector<std::string> Before = Rows();
  TObjectList Values;
  TD_Data* pGone = Text.Make(Values, iFlow, iPump, 0);
  pGone->ID = Scalar("SELECT ID_Donnee_Point FROM Donnee_Point");
  pGone->iAction = dbaDel;
  EXPECT_EQ(Error_Code_Of([&] {
              std::string sMessage;
              Write_Data(sMessage, &Values, nullptr, true, false);
            }),
            1042);
  EXPECT_EQ(Rows(), Before);
  // A value of its attribute's kind by class goes in: a short text for an
  // e-mail attribute, a long text for its own.
  Write_Data_String(iMail, iPump, "a@b.fr");
  Write_Data_String(iNotes, iPump, "notes");
  EXPECT_EQ(Count("Donnee_Chaine", Fmt("ID_Propriete_Entite = %d", iMail)), 1);
  EXPECT_EQ(Count("Donnee_Texte", Fmt("ID_Propriete_Entite = %d", iNotes)), 1);
}

TEST_P(Write_Data_On_Database, A_Tracked_Change_Leaves_One_Row_On_The_Source_Of_The_Value) {
  TObjectList First, Empty;
  Add_Text(First, iName, "Pompe A");
  Write(First, Empty);
  ASSERT_EQ(Count("MD_Source", Fmt("ID_S_Object = %d AND ID_S_Attribute = %d", iPump, iName)), 1);
  const int32_t iSource = Scalar("SELECT ID_MD_Source FROM MD_Source");
  EXPECT_EQ(Count("MD_Tracking", Fmt("ID_MD_Source = %d AND iAction_Type = 1 AND sComments = 'Pompe A' AND "
                                     "ID_S_Object_User = %d", iSource, iUser_Object)),
            1);
  // The source object was made in the source type.
  EXPECT_EQ(Count("Entite", Fmt("ID_Type_Entite = %d", iType_Source)), 1);

  // Two new values of a single attribute in one call: the last one given replaces the stored one.
  TObjectList Second, Stored;
  Add_Text(Second, iName, "Pompe B");
  Add_Text(Second, iName, "Pompe C");
  Write(Second, Stored_Copy(Stored, First.First()));
  EXPECT_EQ(Count("Donnee_Chaine"), 1);
  EXPECT_EQ(Text_Of("Donnee_Chaine", First.As<TD_Data>(0)->ID), "Pompe C");
  EXPECT_EQ(Count("MD_Tracking", "iAction_Type = 2"), 1);
  EXPECT_EQ(Count("MD_Tracking", "iAction_Type = 2 AND sComments = 'Pompe C|Pompe A'"), 1);
  EXPECT_EQ(Count("MD_Source"), 1);

  // A deletion records the stored text.
  TObjectList Third, Stored_Now;
  Stored_Copy(Stored_Now, Second.Last());
  auto* pGone = Add_Text(Third, iName, "Pompe C");
  pGone->ID = Second.As<TD_Data>(1)->ID;
  pGone->iAction = dbaDel;
  Write(Third, Stored_Now);
  EXPECT_EQ(Count("Donnee_Chaine"), 0);
  EXPECT_EQ(Count("MD_Tracking", "iAction_Type = 3 AND sComments = 'Pompe C'"), 1);
  EXPECT_EQ(Count("MD_Tracking"), 3);
}

TEST_P(Write_Data_On_Database, A_Failed_Write_Leaves_No_Value_No_History_And_No_New_Source) {
  const int iObjects = Count("Entite");
  TObjectList Values, Empty;
  Add_Text(Values, iName, "Pompe A");
  Add_Value<TD_Data_Link>(Values, 121, iBroken, iPump)->Set_Value(iPump, true);
  EXPECT_NE(Error_Code_Of([&] { Write(Values, Empty); }), 0);
  EXPECT_EQ(DB_Session().iTrans_Depth, 0);
  EXPECT_EQ(Count("Donnee_Chaine"), 0);
  EXPECT_EQ(Count("MD_Tracking"), 0);
  EXPECT_EQ(Count("MD_Source"), 0);
  EXPECT_EQ(Count("Entite"), iObjects);
  // The value keeps what was decided, ready for another try.
  EXPECT_EQ(Values.As<TD_Data>(0)->Get_Action(), dbaAdd);
}

// Inside the host's own transaction a failed call takes back what it wrote
// before failing (the string row before the boolean), and the host's commit
// keeps what the host wrote around the call.
TEST_P(Write_Data_On_Database, A_Call_That_Fails_Inside_The_Hosts_Transaction_Leaves_Nothing_Of_Its_Own) {
  Refuse_Inserts_On("Donnee_Booleen");
  TObjectList Values, Empty;
  Add_Text(Values, iName, "Pompe A");
  Add_Value<TD_Data_Boolean>(Values, 1, iRunning, iPump)->Set_Value(true);
  DB_BeginTrans();
  Write_Data_String(iNotes, iPump, "notes de l'hôte");
  EXPECT_THROW(Write(Values, Empty), EDatabaseError);
  DB_CommitTrans();
  EXPECT_EQ(Count("Donnee_Chaine"), 0);
  EXPECT_EQ(Count("MD_Tracking", Fmt("ID_MD_Source IN (SELECT ID_MD_Source FROM MD_Source WHERE ID_S_Attribute = %d)",
                                     iName)),
            0);
  EXPECT_EQ(Count("Donnee_Texte"), 1);
  // The failed values keep their actions, ready for another try.
  EXPECT_EQ(Values.As<TD_Data>(0)->Get_Action(), dbaAdd);
  EXPECT_LT(Values.As<TD_Data>(0)->ID, 0);
}

// The stored values read through the temporary object tables, a tracked
// change and its new source object: none of it commits the host's
// transaction early, so the host's rollback takes back the call's rows and
// its own written before.
TEST_P(Write_Data_On_Database, Inside_A_Hosts_Transaction_That_Is_Rolled_Back_The_Call_Leaves_Nothing) {
  const int iObjects = Count("Entite");
  DB_BeginTrans();
  Write_Data_String(iNotes, iPump, "notes de l'hôte");
  TObjectList Values;
  Add_Text(Values, iName, "Pompe A");
  Add_Value<TD_Data_Boolean>(Values, 1, iRunning, iPump)->Set_Value(true);
  std::string sMessage = "not emptied";
  Write_Data(sMessage, &Values, nullptr, true, false);
  EXPECT_EQ(sMessage, "");
  EXPECT_EQ(DB_Session().iTrans_Depth, 1);
  EXPECT_EQ(Count("Donnee_Chaine"), 1);
  DB_RollbackTrans();
  for (const char* sTable : {"Donnee_Chaine", "Donnee_Booleen", "Donnee_Texte", "MD_Tracking", "MD_Source"})
    EXPECT_EQ(Count(sTable), 0) << sTable;
  EXPECT_EQ(Count("Entite"), iObjects);
}

// A value of an object that no row holds is refused with 518 before any row
// is written, the values of existing objects given with it included.
TEST_P(Write_Data_On_Database, Values_Of_An_Object_That_Does_Not_Exist_Are_Refused_Before_Anything_Is_Written) {
  Count_Writes_On("Donnee_Chaine");
  EXPECT_EQ(Error_Code_Of([&] { Write_Data_String(iNotes, 987654, "orphelin"); }), 518);
  TObjectList Values, Empty;
  Add_Text(Values, iName, "Pompe A");
  Add_Text(Values, iAliases, "PA")->ID_Object = 987654;
  EXPECT_EQ(Error_Code_Of([&] { Write(Values, Empty); }), 518);
  EXPECT_EQ(Writes(), 0);
  EXPECT_EQ(Count("Donnee_Chaine") + Count("Donnee_Texte") + Count("MD_Tracking") + Count("MD_Source"), 0);
  EXPECT_EQ(DB_Session().iTrans_Depth, 0);
  // Once the object is there the same values go in.
  Add_Text(Values, iAliases, "PB");
  Values.Delete(1);
  Write(Values, Empty);
  EXPECT_EQ(Count("Donnee_Chaine"), 2);
}

// More objects than one statement names (951) travel through a temporary
// table where the database takes no row lock: the same checks and the same
// reconciliation as for a few, on both kinds.
TEST_P(Write_Data_On_Database, A_Write_Of_More_Objects_Than_One_Statement_Names_Checks_And_Reconciles_Them_All) {
  constexpr int iObjects = 1000;
  std::vector<int32_t> Objects;
  for (int i = 0; i < iObjects; ++i) Objects.push_back(Add_Row("P" + std::to_string(i), "NULL", iType_A, i + 1));
  auto Write_Flags = [&](bool AValue, int32_t AMissing) {
    TObjectList Values;
    for (int32_t iID : Objects) Add_Value<TD_Data_Boolean>(Values, 1, iRunning, iID)->Set_Value(AValue);
    if (AMissing) Add_Value<TD_Data_Boolean>(Values, 1, iRunning, AMissing)->Set_Value(AValue);
    std::string sMessage;
    Write_Data(sMessage, &Values, nullptr, true, false);
  };
  Write_Flags(true, 0);
  EXPECT_EQ(Count("Donnee_Booleen"), iObjects);
  // Read back and replaced: one row per object still, each with the new value.
  Write_Flags(false, 0);
  EXPECT_EQ(Count("Donnee_Booleen"), iObjects);
  EXPECT_EQ(Scalar("SELECT COUNT(*) FROM Donnee_Booleen WHERE Valeur <> 0"), 0);
  // One object that no row holds among them: refused before anything is written.
  Count_Writes_On("Donnee_Booleen");
  EXPECT_EQ(Error_Code_Of([&] { Write_Flags(true, 987654); }), 518);
  EXPECT_EQ(Writes(), 0);
  EXPECT_EQ(DB_Session().iTrans_Depth, 0);
  // Inside a host's transaction that the host then rolls back: nothing stays.
  DB_BeginTrans();
  Write_Flags(true, 0);
  EXPECT_EQ(Writes(), iObjects);
  DB_RollbackTrans();
  EXPECT_EQ(Scalar("SELECT COUNT(*) FROM Donnee_Booleen WHERE Valeur <> 0"), 0);
  EXPECT_EQ(Count("Donnee_Booleen"), iObjects);
}

// Four processes writing one object's single-valued attribute at once: each
// call waits for the one before, reads what it stored and updates it, so one
// row stays, with one source for its history.
TEST_P(Write_Data_On_Database, Concurrent_Writers_Of_A_Single_Valued_Attribute_Leave_One_Row) {
  constexpr int iWriters = 4, iWrites = 10;
  const int iSucceeded = Run_Concurrent_Writers(*Database, iWriters, [this](int AChild) {
    for (int i = 0; i < iWrites; ++i) Write_Data_String(iName, iPump, Fmt("Pompe %d.%d", AChild, i));
    return true;
  });
  EXPECT_EQ(iSucceeded, iWriters);
  EXPECT_EQ(Count("Donnee_Chaine", Fmt("ID_Entite = %d AND ID_Propriete_Entite = %d", iPump, iName)), 1);
  EXPECT_EQ(Count("MD_Source"), 1);
  EXPECT_EQ(Count("MD_Tracking"), iWriters * iWrites);
}

// A host's transaction holds a write of some objects' values; another
// process writes other objects' meanwhile. The objects' locks take the
// written objects' rows only, so the second does not wait for the first (a
// wait for rows it does not write is how two such writers deadlock, each
// holding some of the other's).
TEST_P(Write_Data_On_Database, A_Writer_Of_Other_Objects_Values_Does_Not_Wait) {
  if (GetParam() == TTest_Backend::SQLite) GTEST_SKIP() << "one writer at a time on the embedded file";
  constexpr int iPer_Writer = 20;
  std::vector<int32_t> Objects;
  for (int i = 0; i < 2 * iPer_Writer; ++i) Objects.push_back(Add_Row("M" + Str(i), "NULL", iType_A, i + 1));
  // Without tracking: no source object is created, whose type's lock both would take.
  auto Write_Names = [this, &Objects](int AWriter) {
    TObjectList Values, Stored;
    for (int i = 0; i < iPer_Writer; ++i)
      Add_Text(Values, iName, "nom")->ID_Object = Objects[static_cast<size_t>(AWriter * iPer_Writer + i)];
    Write(Values, Stored, false);
  };
  DB_BeginTrans();
  Write_Names(0);
  const int iSucceeded = Run_Concurrent_Writers(*Database, 1, [&Write_Names](int) {
    // A wait for the host's locks ends here as a failure, not at the server's 50 s.
    Get_Main_Connection().Execute("SET SESSION innodb_lock_wait_timeout = 5");
    Write_Names(1);
    return true;
  });
  DB_CommitTrans();
  EXPECT_EQ(iSucceeded, 1);
  EXPECT_EQ(Count("Donnee_Chaine", Fmt("ID_Propriete_Entite = %d", iName)), 2 * iPer_Writer);
}

TEST_P(Write_Data_On_Database, Model_Applications_Run_Once_Per_Object_After_The_Commit_And_The_Change_Is_Logged) {
  Execute("INSERT INTO MD_Log (sName, bLog_Data_Modif, bLog_Structure_Modif, bLog_Usage_Actions, bActive) "
          "VALUES ('Journal', 1, 0, 0, 1)");
  Structure_State().Cache->bAny_Log_Data_Modif = true;
  const int32_t iOther = Add_Row("Vanne", "NULL", iType_A, 1);
  sModel_Result = "vu";
  TObjectList Values, Empty;
  Add_Text(Values, iName, "Pompe A", 3);
  Add_Text(Values, iSite, "http://pompe", 111);
  Add_Text(Values, iName, "Vanne A")->ID_Object = iOther;
  EXPECT_EQ(Write(Values, Empty, false, true), "vu|vu");
  ASSERT_EQ(Model_Calls.size(), 2u);
  EXPECT_EQ(Model_Calls[0], std::make_tuple(2, iType_A, iPump));
  EXPECT_EQ(Model_Calls[1], std::make_tuple(2, iType_A, iOther));
  EXPECT_EQ(Actions(1, iPump), 1);
  EXPECT_EQ(Actions(1, iOther), 1);

  // Past the bound of nested rounds the error comes after the values are committed.
  Foundation_State().Preferences.Values.iNb_MA_Max_Loops = 0;
  TObjectList More;
  Add_Text(More, iNotes, "notes", 9);
  EXPECT_EQ(Error_Code_Of([&] { Write(More, Empty, false, true); }), 275);
  EXPECT_EQ(Count("Donnee_Texte"), 1);
  EXPECT_EQ(Get_Nb_MA_Loops(), 0);
}

TEST_P(Write_Data_On_Database, Delete_Data_Refuses_A_Code_Before_Deleting_Anything) {
  TObjectList Values, Empty;
  Add_Text(Values, iSite, "http://pompe", 111);
  Add_Text(Values, iNotes, "notes", 9);
  Write(Values, Empty, false);
  Execute(Fmt("INSERT INTO Lien (ID_Type_Lien, ID_Entite_Source, ID_Entite_Destination) VALUES (1, %d, %d)", iPump,
              iPump));
  EXPECT_EQ(Error_Code_Of([&] { Delete_Data(Values.As<TD_Data>(0)->ID, 1); }), 3333);
  EXPECT_EQ(Count("Donnee_URL") + Count("Donnee_Texte") + Count("Lien"), 3);
  Delete_Data(iPump, -3);
  EXPECT_EQ(Count("Donnee_URL") + Count("Donnee_Texte") + Count("Lien"), 0);
}

LUMDEN_ON_BOTH_BACKENDS(Write_Data_On_Database);
}  // namespace
