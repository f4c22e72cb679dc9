// Sources, tracking rows and information objects: one stored source per
// object and attribute, the deletion of sources that justify nothing, the
// sources of inherited attributes, lookups in sorted lists, information
// objects shared with inherited copies, and the XML form of a source.
#include <algorithm>
#include <memory>
#include <initializer_list>
#include <set>
#include <tuple>
#include <utility>
#include <vector>

#include "data/sources/sources.h"
#include "foundation/database/db_session.h"
#include "foundation/database/temp_tables.h"
#include "foundation/xml/xml_factory.h"
#include "lifecycle_fixture.h"
#include "lumden/sort_codes.h"
#include "platform/text/format.h"
#include "test_structure.h"

namespace {
constexpr int32_t iLink_Maker = 7;  // from type A to type B
constexpr int32_t iName = 501;      // on A, tracked
constexpr int32_t iMass = 502;      // on A
constexpr int32_t iMaker = 503;     // on A, the link to B
constexpr int32_t iCountry = 504;   // on B
constexpr int32_t iMaker_Country = 505;  // on A: the country of the maker, through the link
// Only iCountry_Copy is written straight into Propriete_Entite and left out of the structure;
// because it inherits iCountry, it is the third row that refers to the country's information
// object.
constexpr int32_t iCountry_Copy = 506;   // another copy of the country, a row only

using TPairs = std::set<std::pair<int32_t, int32_t>>;

// Two object types, A and B, joined by the link iLink_Maker, plus the types of source objects and
// information objects. Only iName is tracked, which decides the Delete_If_Necessary cases, and
// iMaker_Country reaches iCountry through the link.
class Sources : public Lifecycle_On_Database {
 protected:
  void SetUp() override {
    Lifecycle_On_Database::SetUp();
    if (IsSkipped()) return;
    // The source and information types are created before the structure so that it can declare
    // them as object types.
    iType_Source = Add_Type("Sources", 21);
    iType_Information = Add_Type("Informations", 31);
    TTest_Structure Structure;
    Structure.Object_Type(iType_A, "Type A");
    Structure.Object_Type(iType_B, "Type B");
    Structure.Object_Type(iType_Source, "Sources", 21);
    Structure.Object_Type(iType_Information, "Informations", 31);
    Structure.Link_Type(iLink_Maker, iType_A, iType_B, false, true);
    Structure.Attribute(iName, iType_A, 3, "Nom")->bTracking = true;
    Structure.Attribute(iMass, iType_A, 50, "Masse");
    Structure.Attribute(iMaker, iType_A, 121, "Fabricant", iLink_Maker);
    Structure.Attribute(iCountry, iType_B, 3, "Pays");
    // iMaker_Country is inherited: its value on an A object is the iCountry of the B object that
    // iLink_Maker leads to.
    TS_Attribute* pInherited = Structure.Attribute(iMaker_Country, iType_A, 3, "Pays du fabricant", iLink_Maker);
    pInherited->bInherited = true;
    pInherited->ID_Attribute_Inheritage = iCountry;
    Structure.Install();
    // Each attribute also gets a Propriete_Entite row whose ID_Propriete_Heritee names the
    // attribute it inherits, or 0 for none; the information tests count these rows.
    for (auto [iID, iOT, iInherited] : {std::tuple{iName, iType_A, 0}, {iMass, iType_A, 0}, {iMaker, iType_A, 0},
                                        {iCountry, iType_B, 0}, {iMaker_Country, iType_A, iCountry},
                                        {iCountry_Copy, iType_B, iCountry}})
      Execute(Fmt("INSERT INTO Propriete_Entite (ID_Propriete_Entite, Nom, ID_Type_Entite, ID_Propriete_Heritee) "
                  "VALUES (%d, 'a%d', %d, %d)",
                  iID, iID, iOT, iInherited));
    // What activating a user creates.
    Create_User_Temp_Tables();
    iPump = Add_Row("Pompe", "NULL", iType_A, 0);
    iValve = Add_Row("Vanne", "NULL", iType_A, 1);
    iAcme = Add_Row("Acme", "NULL", iType_B, 0);
    // Both are made by Acme.
    for (int32_t iObject : {iPump, iValve}) Add_Link(iLink_Maker, iObject, iAcme);
  }

  // Writes a link row directly, with no checks beyond those of the database.
  static void Add_Link(int32_t AType, int32_t ASource, int32_t ADestination) {
    Execute(Fmt("INSERT INTO Lien (ID_Type_Lien, ID_Entite_Source, ID_Entite_Destination) VALUES (%d, %d, %d)", AType,
                ASource, ADestination));
  }
  // Writes a source row directly, bypassing Create_Source, so any object can serve as the source
  // object; it returns the new key from Last_ID.
  static int32_t Add_Source(int32_t AID_Object, int32_t AID_Attribute, int32_t AID_Object_Source) {
    Execute(Fmt("INSERT INTO MD_Source (ID_S_Object, ID_S_Attribute, ID_S_Object_Source) VALUES (%d, %d, %d)",
                AID_Object, AID_Attribute, AID_Object_Source));
    return Last_ID("MD_Source");
  }
  // The (object, attribute) pairs of a list of sources.
  static TPairs Pairs_Of(const TObjectList& AList) {
    TPairs Pairs;
    for (TObject* pObject : AList) {
      // Every element is taken to be a TMD_Source.
      auto* p = static_cast<TMD_Source*>(pObject);
      Pairs.emplace(p->ID_Object, p->ID_Attribute);
    }
    return Pairs;
  }
  // Borrowed from the structure.
  static std::unique_ptr<TObjectList> Attributes(std::initializer_list<int32_t> AIDs) {
    // The attributes belong to the structure, and the false flag is passed for a list that is
    // built over them without owning them.
    auto List = std::make_unique<TObjectList>(false);
    for (int32_t iID : AIDs) List->Add(Get_Attribute(iID, true));
    return List;
  }
  // The number of statements run on the main connection; comparing it before and after a call
  // proves that the call ran none.
  static int64_t Statements() { return Get_Main_Connection().Nb_Statements(); }

  int32_t iType_Source = 0, iType_Information = 0, iPump = 0, iValve = 0, iAcme = 0;
};

// The first call writes a source row and a source object named from the attribute and object
// names; the second finds that row and writes nothing more.
TEST_P(Sources, Create_Source_Writes_One_Source_And_Then_Returns_The_Stored_One) {
  std::unique_ptr<TMD_Source> First(Create_Source(iPump, iName));
  ASSERT_GT(First->ID, 0);
  EXPECT_EQ(First->TD, -9);
  EXPECT_EQ(First->Get_Action(), dbaNone);
  ASSERT_GT(First->ID_Object_Source, 0);
  EXPECT_EQ(Count("Entite", Fmt("ID_Entite = %d AND Nom = 'Source de Nom pour Pompe' AND ID_Type_Entite = %d",
                                First->ID_Object_Source, iType_Source)),
            1);
  std::unique_ptr<TMD_Source> Second(Create_Source(iPump, iName));
  EXPECT_EQ(Second->ID, First->ID);
  EXPECT_EQ(Second->ID_Object_Source, First->ID_Object_Source);
  EXPECT_EQ(Second->Get_Action(), dbaNone);
  EXPECT_EQ(Count("MD_Source"), 1);
  EXPECT_EQ(Count("Entite", Fmt("ID_Type_Entite = %d", iType_Source)), 1);

  // Identifiers that are not positive: a new source, and no statement.
  const int64_t iBefore = Statements();
  std::unique_ptr<TMD_Source> Unwritten(Create_Source(0, iName));
  EXPECT_EQ(Unwritten->ID, 0);
  EXPECT_EQ(Unwritten->Get_Action(), dbaAdd);
  EXPECT_EQ(Statements(), iBefore);
  // The delete keeps the object from leaking should the call return; the unknown attribute 9999 is
  // expected to raise code 3331.
  EXPECT_EQ(Error_Code_Of([&] { delete Create_Source(iPump, 9999); }), 3331);
}

// Two stored rows match (iValve, iMass) and one does not. The lookup picks the smaller key and its
// source object, and writes no row of its own, so the count stays at 3.
TEST_P(Sources, Of_Several_Stored_Sources_Create_Source_Returns_The_Lowest_Key) {
  const int32_t iLowest = Add_Source(iValve, iMass, iAcme);
  Add_Source(iValve, iMass, iPump);
  Add_Source(iValve, iName, iPump);
  std::unique_ptr<TMD_Source> Source(Create_Source(iValve, iMass));
  EXPECT_EQ(Source->ID, iLowest);
  EXPECT_EQ(Source->ID_Object_Source, iAcme);
  EXPECT_EQ(Count("MD_Source"), 3);
}

TEST_P(Sources, A_Source_Takes_Its_Keys_At_The_Commit_And_A_Failed_Write_Leaves_Nothing) {
  // Inside a caller's transaction the keys are known at once (for the
  // tracking rows written in it); the source takes them at the commit.
  TMD_Source Source;
  Source.ID_Object = iPump;
  Source.ID_Attribute = iMass;
  DB_BeginTrans();
  // Within the caller's transaction, Write_Source hands back the keys while leaving the source
  // untouched: its ID stays 0 and its action stays dbaAdd until the commit.
  const TSource_Keys Keys = Write_Source(Source);
  EXPECT_GT(Keys.ID, 0);
  EXPECT_GT(Keys.ID_Object_Source, 0);
  EXPECT_EQ(Source.ID, 0);
  EXPECT_EQ(Source.Get_Action(), dbaAdd);
  DB_CommitTrans();
  EXPECT_EQ(Source.ID, Keys.ID);
  EXPECT_EQ(Source.ID_Object_Source, Keys.ID_Object_Source);
  EXPECT_EQ(Source.Get_Action(), dbaNone);

  // Refused or failing writes: nothing stays and the source is as it was.
  const int iObjects = Count("Entite");
  // A source with no object and no attribute is refused with 3328 before anything is written.
  TMD_Source Orphan;  // neither object nor attribute
  EXPECT_EQ(Error_Code_Of([&] { Orphan.Write(); }), 3328);
  // A source marked for deletion is refused with 3333, and the stored row stays in place.
  Source.TD = -3;
  Source.iAction = dbaDel;
  EXPECT_EQ(Error_Code_Of([&] { Source.Write(); }), 3333);
  EXPECT_EQ(Count("MD_Source"), 1);
  // Without its table the write fails after it starts. The unchanged Entite count shows that the
  // source object made for it was removed as well, and the source keeps its zero keys and dbaAdd.
  Execute("DROP TABLE MD_Source");
  TMD_Source Failing;
  Failing.ID_Object = iValve;
  Failing.ID_Attribute = iMass;
  EXPECT_ANY_THROW(Failing.Write());
  EXPECT_EQ(Failing.ID, 0);
  EXPECT_EQ(Failing.ID_Object_Source, 0);
  EXPECT_EQ(Failing.Get_Action(), dbaAdd);
  EXPECT_EQ(Count("Entite"), iObjects);
}

TEST_P(Sources, Delete_If_Necessary_Deletes_Only_A_Source_That_Justifies_Nothing) {
  // hValue is a string value row on the source object and hLink is a link from it. Only these, or
  // a tracking row on a tracked attribute, keep a source.
  enum THolding { hNothing, hValue, hLink };
  struct TCase {
    const char* sName;
    int32_t iAttribute;
    THolding iHolding;     // what the source object holds
    bool bTracking_Row;    // a tracking row refers to the source
    bool bDeleted;
  };
  const std::vector<TCase> Cases = {
      {"a value keeps it", iMass, hValue, false, false},
      {"a link keeps it", iMass, hLink, false, false},
      {"empty, untracked attribute: its tracking rows do not count", iMass, hNothing, true, true},
      {"empty, tracked attribute without tracking row", iName, hNothing, false, true},
      {"empty, tracked attribute with a tracking row", iName, hNothing, true, false},
  };
  int iCase = 0;
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(Case.sName);
    ++iCase;
    // A new object for each case keeps the sources of the cases from being found again by
    // Create_Source.
    const int32_t iObject = Add_Row(Fmt("Objet %d", iCase), "NULL", iType_A, 10 + iCase);
    std::unique_ptr<TMD_Source> Source(Create_Source(iObject, Case.iAttribute));
    const int32_t iID = Source->ID, iObject_Source = Source->ID_Object_Source;
    ASSERT_GT(iObject_Source, 0);
    if (Case.iHolding == hValue)
      Execute(Fmt("INSERT INTO Donnee_Chaine (ID_Entite, ID_Propriete_Entite) VALUES (%d, %d)", iObject_Source, iName));
    if (Case.iHolding == hLink) Add_Link(iLink_Maker, iObject_Source, iAcme);
    if (Case.bTracking_Row)
      Execute(Fmt("INSERT INTO MD_Tracking (ID_MD_Source, iAction_Type) VALUES (%d, 2)", iID));
    // WF_Kills gets one entry for each object that is deleted, so a deletion must add exactly one.
    const size_t iKills = WF_Kills.size();
    Source->Delete_If_Necessary();
    EXPECT_EQ(Count("MD_Source", Fmt("ID_MD_Source = %d", iID)), Case.bDeleted ? 0 : 1);
    EXPECT_EQ(Count("Entite", Fmt("ID_Entite = %d", iObject_Source)), Case.bDeleted ? 0 : 1);
    // A deleted source drops its source object's key and is left marked dbaDel, not reset to
    // dbaNone.
    EXPECT_EQ(Source->ID_Object_Source, Case.bDeleted ? 0 : iObject_Source);
    EXPECT_EQ(Source->Get_Action(), Case.bDeleted ? dbaDel : dbaNone);
    EXPECT_EQ(WF_Kills.size(), iKills + (Case.bDeleted ? 1 : 0));
  }
}

TEST_P(Sources, Inherited_Attributes_Give_The_Sources_Of_The_Linked_Objects) {
  Add_Source(iPump, iName, iAcme);
  Add_Source(iPump, iMass, iAcme);    // not asked for
  Add_Source(iAcme, iCountry, iPump);
  Add_Source(iValve, iCountry, iPump);  // the valve is no linked object
  std::unique_ptr<TObjectList> Asked = Attributes({iName, iMaker_Country});
  TStringList Objects;
  for (int32_t iObject : {iPump, iValve}) Objects.Add(std::to_string(iObject));

  // With inherited attributes followed, iMaker_Country leads from the pump and from the valve to
  // Acme's iCountry source. Acme's source appears once, and the pump's iMass source is left out
  // because iMass was not asked for.
  std::unique_ptr<TObjectList> With(Create_OL_Source(Asked.get(), &Objects, true));
  // Acme's source comes once, though both objects lead to it.
  EXPECT_EQ(With->Count(), 2);
  EXPECT_EQ(Pairs_Of(*With), (TPairs{{iPump, iName}, {iAcme, iCountry}}));
  // Without following, the inherited attribute gives nothing, leaving only the pump's own name
  // source.
  std::unique_ptr<TObjectList> Without(Create_OL_Source(Asked.get(), &Objects, false));
  EXPECT_EQ(Pairs_Of(*Without), (TPairs{{iPump, iName}}));
  // The valve has no name source, so from it alone only Acme's country source comes back.
  std::unique_ptr<TObjectList> One(Create_OL_Source_From_Object(Asked.get(), iValve, true));
  EXPECT_EQ(Pairs_Of(*One), (TPairs{{iAcme, iCountry}}));

  // An inherited attribute's own source is the linked object's.
  std::unique_ptr<TMD_Source> Inherited(Create_Source(iPump, iMaker_Country));
  EXPECT_EQ(Inherited->ID_Object, iAcme);
  EXPECT_EQ(Inherited->ID_Attribute, iCountry);

  const int64_t iBefore = Statements();
  // Object 0 gives an empty list without running a statement.
  std::unique_ptr<TObjectList> Nothing(Create_OL_Source_From_Object(Asked.get(), 0, true));
  EXPECT_EQ(Nothing->Count(), 0);
  EXPECT_EQ(Statements(), iBefore);
  EXPECT_EQ(std::unique_ptr<TObjectList>(Create_OL_Source(nullptr, &Objects, true))->Count(), 0);
}

TEST_P(Sources, The_Filtered_Sources_Of_A_Sorted_List_Are_Those_Of_A_Scan) {
  TObjectList List(true);
  int32_t iKey = 0;
  // Keys 1 to 9 in insertion order, with pairs that repeat: (10, 1) for keys 2 and 6, and (30, 2)
  // for keys 1 and 9.
  for (auto [iObject, iAttribute] :
       {std::pair{30, 2}, {10, 1}, {20, 2}, {10, 2}, {30, 1}, {10, 1}, {20, 1}, {10, 3}, {30, 2}}) {
    auto* p = new TMD_Source();
    p->ID = ++iKey;
    p->ID_Object = iObject;
    p->ID_Attribute = iAttribute;
    List.Add(p);
  }
  // Code 20 orders by object, then attribute: (10,1) gives 2 and 6, then (10,2) 4, (10,3) 8,
  // (20,1) 7, (20,2) 3, (30,1) 5, and (30,2) 1 and 9.
  Sort_OL(&List, 20);
  // Collects the keys of a returned list and then deletes that list, while the sources stay in
  // List, which owns them.
  auto IDs = [](TObjectList* AList) {
    std::vector<int32_t> vIDs;
    for (TObject* p : *AList) vIDs.push_back(static_cast<TMD_Source*>(p)->ID);
    delete AList;
    return vIDs;
  };
  // Attribute 0 with object 0 filters nothing, so the whole list comes back in its sorted order.
  EXPECT_EQ(IDs(Create_OL_Source_Filtered(&List, 0, 0, false)), (std::vector<int32_t>{2, 6, 4, 8, 7, 3, 5, 1, 9}));
  // Each pair is checked both ways, with the last argument true against a plain scan, and 0 stands
  // for any. Objects 5 and 40 lie below and above all the keys, attribute 4 matches nothing, and
  // (2, 0) matches attribute 2 across several objects.
  for (auto [iAttribute, iObject] : {std::pair{0, 10}, {1, 10}, {2, 30}, {3, 10}, {4, 10}, {0, 5}, {0, 40}, {2, 0}}) {
    SCOPED_TRACE(Fmt("attribute %d, object %d", iAttribute, iObject));
    const std::vector<int32_t> vScanned = IDs(Create_OL_Source_Filtered(&List, iAttribute, iObject, false));
    EXPECT_EQ(IDs(Create_OL_Source_Filtered(&List, iAttribute, iObject, true)), vScanned);
  }
  EXPECT_EQ(IDs(Create_OL_Source_Filtered(&List, 2, 30, true)), (std::vector<int32_t>{1, 9}));
  // Arguments are object, then attribute: (20, 1) is key 7, and (20, 3) has no source.
  EXPECT_EQ(Get_Source(&List, 20, 1)->ID, 7);
  EXPECT_EQ(Get_Source(&List, 20, 3), nullptr);
  EXPECT_EQ(std::unique_ptr<TObjectList>(Create_OL_Source_Filtered(nullptr, 1, 10, true))->Count(), 0);
  // Code 21: by attribute first.
  Sort_OL(&List, 21);
  // Code 21 orders by attribute, then object: (1,10) gives 2 and 6, then (1,20) 7, (1,30) 5,
  // (2,10) 4, (2,20) 3, (2,30) 1 and 9, and (3,10) 8.
  EXPECT_EQ(IDs(Create_OL_Source_Filtered(&List, 0, 0, false)), (std::vector<int32_t>{2, 6, 7, 5, 4, 3, 1, 9, 8}));
}

TEST_P(Sources, An_Information_Is_Shared_By_The_Inherited_Copies_And_Deleted_Once) {
  // Creating the information of iCountry writes one information object named after the attribute
  // and links it to the attribute.
  std::unique_ptr<TMD_Information> Information(Create_Information(iCountry));
  const int32_t iID = Information->ID;
  ASSERT_GT(iID, 0);
  EXPECT_EQ(Information->TD, -92);
  EXPECT_EQ(Information->Get_Action(), dbaNone);
  EXPECT_EQ(Count("Entite", Fmt("ID_Entite = %d AND Nom = 'Information de la Caractéristique Pays' AND "
                                "ID_Type_Entite = %d",
                                iID, iType_Information)),
            1);
  // Three rows refer to it, iCountry and the two attributes that inherit it: iMaker_Country and
  // iCountry_Copy.
  EXPECT_EQ(Count("Propriete_Entite", Fmt("ID_Entite_information = %d", iID)), 3);
  EXPECT_EQ(Get_Attribute_ID_Object_Information(iMaker_Country), iID);
  // A second call finds the stored information object and creates no other.
  std::unique_ptr<TMD_Information> Again(Create_Information(iCountry));
  EXPECT_EQ(Again->ID, iID);
  EXPECT_EQ(Count("Entite", Fmt("ID_Type_Entite = %d", iType_Information)), 1);
  std::unique_ptr<TObjectList> Asked = Attributes({iName, iCountry, iMaker_Country});
  // Of the three attributes, iName has no information, while iCountry and iMaker_Country share
  // one, so two entries come back.
  std::unique_ptr<TObjectList> Read(Create_OL_Information(Asked.get()));
  ASSERT_EQ(Read->Count(), 2);
  EXPECT_EQ(Get_Information(Read.get(), iMaker_Country)->ID, iID);
  EXPECT_EQ(Get_Information(Read.get(), iName), nullptr);

  // A value keeps it; once empty it goes, with every reference to it.
  Execute(Fmt("INSERT INTO Donnee_Chaine (ID_Entite, ID_Propriete_Entite) VALUES (%d, %d)", iID, iName));
  // While the information object holds a value, Delete_If_Necessary keeps it and its key.
  Information->Delete_If_Necessary();
  EXPECT_EQ(Information->ID, iID);
  Execute("DELETE FROM Donnee_Chaine");
  const size_t iKills = WF_Kills.size();
  // Once empty, the object is deleted with one WF_Kills entry, every Propriete_Entite reference is
  // set back to 0, and the inherited attribute then reports no information.
  Information->Delete_If_Necessary();
  EXPECT_EQ(Information->ID, 0);
  EXPECT_EQ(Information->Get_Action(), dbaDel);
  EXPECT_EQ(Count("Entite", Fmt("ID_Entite = %d", iID)), 0);
  EXPECT_EQ(WF_Kills.size(), iKills + 1);
  EXPECT_EQ(Count("Propriete_Entite", "ID_Entite_information <> 0"), 0);
  EXPECT_EQ(Get_Attribute_ID_Object_Information(iMaker_Country), 0);
}

TEST_P(Sources, Tracking_Rows_Of_A_Source_In_Key_Order) {
  const int32_t iSource = Add_Source(iPump, iName, iAcme);
  // The row with action type 2 is inserted first and takes the lower key, though its date is the
  // later one, so the order read back is key order.
  for (const char* sRow : {"2, '  neuf|ancien ', 46000.5", "1, 'créé', 45999.25"})
    Execute(Fmt("INSERT INTO MD_Tracking (ID_MD_Source, ID_S_Object_User, iAction_Type, sComments, "
                "fModification_Date) VALUES (%d, 100000, %s)",
                iSource, sRow));
  // A row on source 0, which only the later read of source 0 finds.
  Execute("INSERT INTO MD_Tracking (ID_MD_Source, iAction_Type) VALUES (0, 3)");
  std::unique_ptr<TObjectList> Rows(Create_OL_Tracking_From_Source(iSource));
  ASSERT_EQ(Rows->Count(), 2);
  auto* pFirst = static_cast<TMD_Tracking*>(Rows->Items(0));
  EXPECT_EQ(pFirst->TD, -91);
  EXPECT_EQ(pFirst->Get_ID_Source(), iSource);
  EXPECT_EQ(pFirst->Get_ID_Object_User(), 100000);
  EXPECT_EQ(pFirst->Get_Action_Type(), dbaModif);
  // The comment is read back with its surrounding spaces trimmed, and its inner text is kept.
  EXPECT_EQ(pFirst->Get_Comments(), "neuf|ancien");
  EXPECT_EQ(pFirst->Get_Date_Modification(), 46000.5);
  EXPECT_EQ(static_cast<TMD_Tracking*>(Rows->Items(1))->Get_Action_Type(), dbaAdd);
  EXPECT_LT(pFirst->ID, static_cast<TMD_Tracking*>(Rows->Items(1))->ID);

  // 0 is read like any source; a negative identifier runs no statement.
  EXPECT_EQ(std::unique_ptr<TObjectList>(Create_OL_Tracking_From_Source(0))->Count(), 1);
  const int64_t iBefore = Statements();
  // A negative identifier gives an empty list without a statement.
  EXPECT_EQ(std::unique_ptr<TObjectList>(Create_OL_Tracking_From_Source(-1))->Count(), 0);
  EXPECT_EQ(Statements(), iBefore);
}

TEST_P(Sources, A_Source_Reads_Back_From_Its_Element_With_Its_Source_Object) {
  struct TCase {
    const char* sName;
    TXML_Verbosity iVerbosity;
    bool bObject;           // the source object is loaded
    int32_t iID_Read_Back;  // the source object's identifier read back
  };
  // A complete element carries ID_Obj_Src, so 77 always comes back. A partial one carries it only
  // through the loaded source object's own identifier, so without that object it reads 0.
  const std::vector<TCase> Cases = {
      {"complete with its object", xmlvComplete, true, 77},
      {"complete without object", xmlvComplete, false, 77},
      // Without "ID_Obj_Src" the object's own identifier is taken.
      {"partial with its object", xmlvPartial, true, 77},
      {"partial without object", xmlvPartial, false, 0},
  };
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(Case.sName);
    TMD_Source Source;
    Source.ID = 12;
    Source.ID_Object = iPump;
    Source.ID_Attribute = iName;
    Source.ID_Object_Source = 77;
    if (Case.bObject) {
      // Get_Object_Source creates the source object on demand, with ID_Object_Source as its key.
      Source.Get_Object_Source()->sName = "Catalogue";
      EXPECT_EQ(Source.Get_Object_Source()->ID, 77);
    }
    // The source is written as an XML element and rebuilt from it; the dynamic_cast checks that
    // the element names a source.
    std::unique_ptr<TObject> Object(Create_Object_From_XML(Source.ToXML(Case.iVerbosity, "", false, ""), ""));
    auto* pRead = dynamic_cast<TMD_Source*>(Object.get());
    ASSERT_NE(pRead, nullptr);
    EXPECT_EQ(pRead->TD, -9);
    EXPECT_EQ(pRead->ID, 12);
    EXPECT_EQ(pRead->ID_Object, iPump);
    EXPECT_EQ(pRead->ID_Attribute, iName);
    EXPECT_EQ(pRead->ID_Object_Source, Case.iID_Read_Back);
    ASSERT_EQ(pRead->Object_Source != nullptr, Case.bObject);
    if (Case.bObject) {
      EXPECT_EQ(pRead->Object_Source->sName, "Catalogue");
    }
    // Copy keeps the source object's key and makes its own copy of a loaded source object, a
    // separate instance from the original's.
    std::unique_ptr<TID_Object> Copy(pRead->Copy());
    auto* pCopy = static_cast<TMD_Source*>(Copy.get());
    EXPECT_EQ(pCopy->ID_Object_Source, Case.iID_Read_Back);
    EXPECT_EQ(pCopy->Object_Source != nullptr, Case.bObject);
    if (Case.bObject) {
      EXPECT_NE(pCopy->Object_Source.get(), pRead->Object_Source.get());
    }
  }
}

// Every test of the fixture runs once on each database backend.
LUMDEN_ON_BOTH_BACKENDS(Sources);
}  // namespace
