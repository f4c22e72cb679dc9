// The object manager on each backend: how types load, the lookups by name and
// by path with their creations and moves, the keys' folding and the timing file.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "exchange/importation_fixture.h"

namespace {
using namespace importation_fixture;

// The suite runs on each backend through LUMDEN_ON_BOTH_BACKENDS at the end of the file.
class Object_Manager : public Importation_On_Database {};

// In ormMixed mode, the first Get_Object on the listing type reads all six listings at once.
// Machines are read one at a time, so two machines cost twice the statements of one.
TEST_P(Object_Manager, Mixed_Mode_Loads_A_Listing_Type_Whole_And_A_Standard_Type_Object_By_Object) {
  for (int32_t i = 0; i < 6; ++i) Machine(300 + i, "Liste " + std::to_string(i), dbrModif, "0", iOT_Listing);
  for (int32_t i = 0; i < 6; ++i) Machine(400 + i, "Machine " + std::to_string(i), dbrModif);
  std::unique_ptr<TObject_Manager> OM(Create_Object_Manager(ormMixed));
  int64_t iBefore = Statements();
  ASSERT_NE(OM->Get_Object(iOT_Listing, 300), nullptr);
  const int64_t iListing = Statements() - iBefore;
  iBefore = Statements();
  for (int32_t i = 1; i < 6; ++i) EXPECT_NE(OM->Get_Object(iOT_Listing, 300 + i), nullptr) << i;
  // Listings 301 to 305 come from the cache, so no statement runs for them.
  EXPECT_EQ(Statements(), iBefore) << "the listing type was loaded whole by the first call";
  EXPECT_EQ(OM->Get_OL_Object(iOT_Listing)->Count(), 6);
  EXPECT_GT(iListing, 0);

  iBefore = Statements();
  ASSERT_NE(OM->Get_Object(iOT_Machine, 400), nullptr);
  const int64_t iOne = Statements() - iBefore;
  ASSERT_NE(OM->Get_Object(iOT_Machine, 401), nullptr);
  // The second read costs as much as the first: 2 * iOne in all.
  EXPECT_EQ(Statements() - iBefore, 2 * iOne) << "each machine asked for is read alone";
  EXPECT_EQ(OM->Get_OL_Object(iOT_Machine)->Count(), 2);
  // A known one is not read again; an identifier of another type is not a machine.
  iBefore = Statements();
  EXPECT_NE(OM->Get_Object(iOT_Machine, 400), nullptr);
  EXPECT_EQ(Statements(), iBefore);
  // 300 exists only as a listing, so asking for it as a machine gives nullptr.
  EXPECT_EQ(OM->Get_Object(iOT_Machine, 300), nullptr);
}

// Objects read ahead in one go are those Get_Object would read one by one:
// the same statements whatever their number, none of another type, none the
// user cannot read, and none asked for again afterwards.
TEST_P(Object_Manager, Objects_Read_Ahead_Cost_The_Same_Statements_However_Many_They_Are) {
  for (int32_t i = 0; i < 6; ++i) Machine(400 + i, "Machine " + std::to_string(i), dbrModif);
  Object({450, "Cachée", "0", iOT_Machine});
  Machine(300, "Liste", dbrModif, "0", iOT_Listing);
  std::unique_ptr<TObject_Manager> OM(Create_Object_Manager(ormMixed));
  // Machine 405 is cached before the bulk loads, so it is among the identifiers Load_Objects need
  // not read.
  ASSERT_NE(OM->Get_Object(iOT_Machine, 405), nullptr);
  int64_t iBefore = Statements();
  OM->Load_Objects(iOT_Machine, {400, 401});
  const int64_t iTwo = Statements() - iBefore;
  iBefore = Statements();
  // This list mixes four unread machines, 405 already cached, 450 with no right for group A, the
  // listing 300, the absent 999 and 402 twice. It still costs iTwo statements, the same as the
  // two-item load.
  OM->Load_Objects(iOT_Machine, {402, 403, 404, 405, 450, 300, 999, 402});
  EXPECT_EQ(Statements() - iBefore, iTwo);
  // Six means machines 400 to 405. Neither 450 nor 300 entered the machine list.
  EXPECT_EQ(OM->Get_OL_Object(iOT_Machine)->Count(), 6);
  iBefore = Statements();
  for (int32_t i = 0; i < 6; ++i) {
    TS_Object* pObject = OM->Get_Object(iOT_Machine, 400 + i);
    ASSERT_NE(pObject, nullptr) << i;
    EXPECT_EQ(pObject->sName, "Machine " + std::to_string(i));
    EXPECT_EQ(pObject->iRight, dbrModif);
  }
  // All six come from memory, with their names and rights already filled.
  EXPECT_EQ(Statements(), iBefore);
  EXPECT_EQ(OM->Get_Object(iOT_Machine, 450), nullptr);
  EXPECT_EQ(OM->Get_Object(iOT_Machine, 300), nullptr);
}

TEST_P(Object_Manager, Name_Lookups_Follow_The_Rule_The_Parent_And_The_Right) {
  Machine(50, "Atelier", dbrStructure);
  Machine(100, "Pompe", dbrStructure);
  Machine(101, "Vanne", dbrModif);
  struct TCase {
    const char* sName;
    int32_t iOT;
    TPath_Conflict_Management iRule;
    int32_t iParent;
    bool bCreate;
    TImport_Object_Action iExpected;
    int32_t iExpected_ID;  // -1: a new object
  };
  // Pompe (100) is recognized under 50 and, with pcmForce_Creation, at parent 0 where it sits, but
  // a new one is created under 50. Vanne lacks the right to move, while Pompe is moved.
  // pcmIgnore_Name creates a second Vanne. Without bCreate an unknown name gives 0, and creating a
  // note is refused.
  const TCase Cases[] = {
      {"Pompe", iOT_Machine, pcmUse_Existing_Object, 50, true, ioaObject_Recognized, 100},
      {"Pompe", iOT_Machine, pcmForce_Creation, 0, true, ioaObject_Recognized, 100},
      {"Pompe", iOT_Machine, pcmForce_Creation, 50, true, ioaObject_Created, -1},
      {"Vanne", iOT_Machine, pcmMove_Object, 50, true, ioaNot_Enough_Right_For_Action, 101},
      {"Pompe", iOT_Machine, pcmMove_Object, 50, true, ioaObject_Moved, 100},
      {"Vanne", iOT_Machine, pcmIgnore_Name, 0, true, ioaObject_Created, -1},
      {"Inconnue", iOT_Machine, pcmUse_Existing_Object, 0, false, ioaObject_Not_Created, 0},
      {"Inconnue", iOT_Note, pcmUse_Existing_Object, 0, true, ioaNot_Enough_Right_For_Action, 0},
  };
  for (const TCase& Case : Cases) {
    // A fresh manager per case keeps cached state out of the next case. The database keeps the
    // move and the creations, which is why Pompe is checked under 50 at the end.
    std::unique_ptr<TObject_Manager> OM(Create_Object_Manager(ormMixed));
    std::string sName = Case.sName;
    TImport_Object_Action iDone = ioaObject_Recognized;
    const int32_t iID = OM->Get_ID_Object_from_Name(Case.iOT, sName, Case.bCreate, Case.iRule, iDone, Case.iParent,
                                                    false);
    SCOPED_TRACE(std::string(Case.sName) + ", rule " + std::to_string(Case.iRule));
    EXPECT_EQ(iDone, Case.iExpected);
    if (Case.iExpected_ID >= 0) {
      EXPECT_EQ(iID, Case.iExpected_ID);
    } else {
      // Created objects take identifiers above 101, the highest seeded one, and sit under the
      // requested parent.
      EXPECT_GT(iID, 101);
      EXPECT_EQ(Parent_Of(iID), Case.iParent);
      EXPECT_EQ(sName, Name_Of(iID)) << "the name becomes the one the creation kept";
    }
    // For a recognized or moved object, the name passed by reference is rewritten to the stored
    // name.
    if (iID > 0 && Case.iExpected_ID > 0) {
      EXPECT_EQ(sName, Name_Of(iID));
    }
  }
  // Only Pompe moved. The refused move left Vanne at the root.
  EXPECT_EQ(Parent_Of(100), 50);
  EXPECT_EQ(Parent_Of(101), 0);
}

TEST_P(Object_Manager, A_Path_Creates_Its_Missing_Parents_Once) {
  std::unique_ptr<TObject_Manager> OM(Create_Object_Manager(ormAll_Objects));
  const int iBefore = Count("Entite");
  std::string sName = "C";
  TImport_Object_Action iDone = ioaObject_Recognized;
  // The blanks around the parts and the trailing separator do not add objects: exactly three rows,
  // A, B and C, are created. Their rising identifiers show that parents are created before
  // children.
  const int32_t iC = OM->Get_ID_Object_from_Path(iOT_Machine, " A | B |", sName, true, pcmUse_Existing_Object, iDone,
                                                 false);
  EXPECT_EQ(iDone, ioaObject_Created);
  ASSERT_EQ(Count("Entite"), iBefore + 3);
  const int32_t iA = ID_Named("A"), iB = ID_Named("B");
  EXPECT_LT(iA, iB);
  EXPECT_LT(iB, iC);
  EXPECT_EQ(Parent_Of(iA), 0);
  EXPECT_EQ(Parent_Of(iB), iA);
  EXPECT_EQ(Parent_Of(iC), iB);
  sName = "c";
  // A lookup in lowercase ("a|b", "c") finds the same C, creates nothing and rewrites sName to the
  // stored "C".
  EXPECT_EQ(OM->Get_ID_Object_from_Path(iOT_Machine, "a|b", sName, true, pcmUse_Existing_Object, iDone, false), iC);
  EXPECT_EQ(iDone, ioaObject_Recognized);
  EXPECT_EQ(sName, "C");
  // A fresh manager reads the same paths from the database.
  std::unique_ptr<TObject_Manager> Other(Create_Object_Manager(ormAll_Objects));
  // With ormAll_Objects the new manager reads all three machines, A, B and C, from the database.
  EXPECT_EQ(Other->Get_OL_Object(iOT_Machine)->Count(), 3);
  sName = "C";
  EXPECT_EQ(Other->Get_ID_Object_from_Path(iOT_Machine, "A|B", sName, true, pcmUse_Existing_Object, iDone, false),
            iC);
  EXPECT_EQ(Count("Entite"), iBefore + 3);
  // A type not fully read has no paths to seek.
  std::unique_ptr<TObject_Manager> Mixed(Create_Object_Manager(ormMixed));
  // A path lookup on a type loaded in ormMixed mode fails with coded error 4095.
  EXPECT_EQ(Error_Code_Of([&] {
              Mixed->Get_ID_Object_from_Path(iOT_Machine, "A", sName, true, pcmUse_Existing_Object, iDone, false);
            }),
            4095);
}

TEST_P(Object_Manager, A_Moved_Object_Brings_The_Paths_Of_Its_Children_Along) {
  Machine(60, "X", dbrStructure);
  Machine(61, "A", dbrStructure);
  Machine(62, "B", dbrStructure, "61");
  std::unique_ptr<TObject_Manager> OM(Create_Object_Manager(ormAll_Objects));
  // A is already at the root, so moving it to parent 0 only recognizes it. With
  // pcmUse_Existing_Object, a different parent leaves it unmoved.
  EXPECT_EQ(OM->Check_Path(iOT_Machine, 61, 0, pcmMove_Object), ioaObject_Recognized);
  EXPECT_EQ(OM->Check_Path(iOT_Machine, 61, 60, pcmUse_Existing_Object), ioaObject_Not_Moved);
  EXPECT_EQ(OM->Check_Path(iOT_Machine, 61, 60, pcmMove_Object), ioaObject_Moved);
  EXPECT_EQ(Parent_Of(61), 60);
  const int iBefore = Count("Entite");
  std::string sName = "B";
  TImport_Object_Action iDone = ioaObject_Created;
  // After A moved under X, its child B (62) is found by the path X|A without any creation, so the
  // cached paths of the children followed the move.
  EXPECT_EQ(OM->Get_ID_Object_from_Path(iOT_Machine, "X|A", sName, true, pcmUse_Existing_Object, iDone, false), 62);
  EXPECT_EQ(iDone, ioaObject_Recognized);
  EXPECT_EQ(Count("Entite"), iBefore);
  EXPECT_EQ(OM->Check_Path(iOT_Machine, 62, "X | A", pcmMove_Object), ioaObject_Recognized);
  // Not at that kinship: the existing object stays where it is.
  EXPECT_EQ(OM->Check_Path(iOT_Machine, 62, "", pcmUse_Existing_Object), ioaObject_Not_Moved);
  // A kinship that is missing is created and the object moved under it.
  EXPECT_EQ(OM->Check_Path(iOT_Machine, 62, "Y", pcmMove_Object), ioaObject_Moved);
  EXPECT_EQ(Name_Of(Parent_Of(62)), "Y");
  // pcmIgnore_Name is refused with 4095 by both Check_Path overloads, by kinship and by parent.
  for (TPath_Conflict_Management iRule : {pcmIgnore_Name}) {
    EXPECT_EQ(Error_Code_Of([&] { OM->Check_Path(iOT_Machine, 62, "X", iRule); }), 4095);
    EXPECT_EQ(Error_Code_Of([&] { OM->Check_Path(iOT_Machine, 62, 60, iRule); }), 4095);
  }
}

TEST_P(Object_Manager, Keys_Ignore_Case_Always_And_Accents_When_Asked) {
  Machine(70, "Abc", dbrModif, "0", iOT_Listing);
  Machine(71, "é", dbrModif, "0", iOT_Listing);
  struct TCase {
    const char* sAsked;
    bool bIgnore_Case, bIgnore_Accents;
    int32_t iExpected;
  };
  // "ABC" finds "Abc" under all four settings, so case is folded even with Set_Ignore_Case(false).
  // "e" finds "é" only when accents are ignored, and "É" finds "é" with both flags off.
  const TCase Cases[] = {
      {"ABC", false, false, 70}, {"ABC", true, false, 70}, {"ABC", false, true, 70}, {"ABC", true, true, 70},
      {"e", false, false, 0},    {"e", true, false, 0},    {"e", false, true, 71},  {"e", true, true, 71},
      {"É", false, false, 71},   {"É", true, true, 71},
  };
  for (const TCase& Case : Cases) {
    std::unique_ptr<TObject_Manager> OM(Create_Object_Manager(ormMixed));
    OM->Set_Ignore_Case(Case.bIgnore_Case);
    OM->Set_Ignore_Accents(Case.bIgnore_Accents);
    std::string sName = Case.sAsked;
    TImport_Object_Action iDone = ioaObject_Recognized;
    EXPECT_EQ(OM->Get_ID_Object_from_Name(iOT_Listing, sName, false, pcmUse_Existing_Object, iDone, 0, false),
              Case.iExpected)
        << Case.sAsked << " case " << Case.bIgnore_Case << " accents " << Case.bIgnore_Accents;
  }
}

TEST_P(Object_Manager, The_Times_File_Is_Written_Only_With_Timing_On) {
  const std::filesystem::path Path = sDir_Root / "times.txt";
  std::unique_ptr<TObject_Manager> OM(Create_Object_Manager(ormMixed));
  std::string sName = "Nouvelle";
  TImport_Object_Action iDone = ioaObject_Recognized;
  OM->Get_ID_Object_from_Name(iOT_Machine, sName, true, pcmUse_Existing_Object, iDone, 0, false);
  // With timing off, Save_Times_File writes no file.
  OM->Save_Times_File(Path.string());
  EXPECT_FALSE(std::filesystem::exists(Path));
  OM->Set_Save_Times(true);
  for (int i = 0; i < 50; ++i) {
    sName = "Nouvelle";
    OM->Get_ID_Object_from_Name(iOT_Machine, sName, true, pcmUse_Existing_Object, iDone, 0, false);
  }
  // Fifty identical lookups leave a single entry in Arr_CCCC_Queries.
  EXPECT_EQ(OM->Arr_CCCC_Queries.size(), 1u);
  OM->Save_Times_File(Path.string());
  EXPECT_TRUE(std::filesystem::exists(Path));
}

LUMDEN_ON_BOTH_BACKENDS(Object_Manager);
}  // namespace
