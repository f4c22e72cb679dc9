// The attribute-set suites' fixture: the object suites' user, groups and
// object types, three attributes of machines (one without a right row), and
// helpers that write set and level rows.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "data/attribute_sets/attribute_sets.h"
#include "object_fixture.h"

namespace attribute_sets_fixture {
using object_fixture::S;
// Mass and Label are readable by group A; Hidden has no right row.
constexpr int32_t iMass = 21, iHidden = 22, iLabel = 23;
}  // namespace attribute_sets_fixture

// Fixture shared by the attribute-set and business-view suites. SetUp adds three attributes on
// machines to the object fixture's rows. The static helpers write set and level rows with SQL, or
// build levels in memory.
class Attribute_Sets_On_Database : public Object_Tree_On_Database {
 protected:
  void SetUp() override {
    Object_Tree_On_Database::SetUp();
    // A failed or skipped base setup leaves no database to write to, so nothing more is inserted.
    if (HasFatalFailure() || IsSkipped()) return;
    using namespace attribute_sets_fixture;
    Attribute(iMass, "Mass", 5, true);
    Attribute(iHidden, "Hidden", 5, false);
    Attribute(iLabel, "Label", 3, true);
    // Reloads only after the three attribute rows and their rights exist, so the loaded structure
    // includes them.
    Load_Structure();
  }

  // The attribute's order is its key, its parent is 0 and it is not inherited. When ARight is set,
  // group A also gets a right row with iRight 3. For example, Attribute(22, "Hidden", 5, false)
  // writes only the attribute row.
  static void Attribute(int32_t AID, const std::string& AName, int32_t ATD, bool ARight) {
    using attribute_sets_fixture::S;
    Execute("INSERT INTO Propriete_Entite (ID_Propriete_Entite, Nom, Ordre, ID_Pere, ID_Type_Entite, Type_Donnee, "
            "Heritee) VALUES (" + S(AID) + ", '" + AName + "', " + S(AID) + ", 0, " + S(object_fixture::iOT_Machine) +
            ", " + S(ATD) + ", 0)");
    if (ARight)
      Execute("INSERT INTO RM_Right_Attribute (iRight, ID_RM_Users_Group, ID_S_Attribute) VALUES (3, " +
              S(object_fixture::iGroup_A) + ", " + S(AID) + ")");
  }
  // The name is "Set <key>" and the description "About <key>", with bTrigger_MA 1 and bDefault 0.
  // An AID_Data_Table of 0 is stored as NULL, so Set_Row(2, astStandard, iOT_Machine, 5) stores 5
  // while the default stores NULL.
  static void Set_Row(int32_t AID, TAttribute_Set_Type AType, int32_t AID_OT = object_fixture::iOT_Machine,
                      int32_t AID_Data_Table = 0) {
    using attribute_sets_fixture::S;
    Execute("INSERT INTO S_Attribute_Set (ID_S_Attribute_Set, sName, iOrder, ID_S_Object_Type, sDescription, iType, "
            "ID_D_Data_Table, bTrigger_MA, bDefault) VALUES (" + S(AID) + ", 'Set " + S(AID) + "', 0, " + S(AID_OT) +
            ", 'About " + S(AID) + "', " + S(AType) + ", " + (AID_Data_Table ? S(AID_Data_Table) : "NULL") +
            ", 1, 0)");
  }
  // The parent as SQL text: NULL, 0 or a level's key.
  static void Level_Row(int32_t AID, int32_t AID_Set, const std::string& AParent, int32_t AID_Attribute,
                        int32_t AOrder = 0, TLevel_Type AType = ltDuplicate_Data) {
    using attribute_sets_fixture::S;
    // AParent is spliced in unquoted, which is why callers pass "NULL", "0" or a key as text.
    Execute("INSERT INTO S_Attribute_Set_Level (ID_S_Attribute_Set_Level, iOrder, ID_AS_Level_Parent, "
            "ID_S_Attribute_Set, ID_S_Attribute, iType, sFormat_Date, iCol, sXML) VALUES (" + S(AID) + ", " +
            S(AOrder) + ", " + AParent + ", " + S(AID_Set) + ", " + S(AID_Attribute) + ", " + S(AType) +
            ", '', 0, '')");
  }
  // Builds an unsaved level marked dbaAdd and appends it to the set's list. Callers pass negative
  // keys for new levels and may point ID_Parent at another new level's negative key. The returned
  // pointer lets tests inspect the level after Write.
  static TS_Attribute_Set_Level* New_Level(TS_Attribute_Set& ASet, int32_t AID, int32_t AID_Parent,
                                           int32_t AID_Attribute, int32_t AOrder) {
    auto* p = new TS_Attribute_Set_Level();
    p->ID = AID;
    p->ID_Parent = AID_Parent;
    p->Set_ID_Attribute(AID_Attribute);
    p->iOrder = AOrder;
    p->iAction = dbaAdd;
    ASet.OL_Level->Add(p);
    return p;
  }
  // The stored set of that key as the active user loads it (its kind's bit).
  static std::unique_ptr<TS_Attribute_Set> Load_Set(int32_t AID, TAttribute_Set_Type AType) {
    // A data table of 0 is passed, so the data-table filter does not narrow the list. Extract_At
    // takes the match out of the list before the list is destroyed, so the caller alone owns it. A
    // key that the user cannot see, or that has another kind, yields nullptr.
    std::unique_ptr<TObjectList> Sets = Create_OL_Attribute_Set(Set_Type_Bit(AType), 0);
    for (int i = 0; i < Sets->Count(); ++i)
      if (static_cast<TS_Attribute_Set*>(Sets->Items(i))->ID == AID)
        return std::unique_ptr<TS_Attribute_Set>(static_cast<TS_Attribute_Set*>(Sets->Extract_At(i)));
    return nullptr;
  }
  // Returns the first column of each row in query order.
  static std::vector<int32_t> Ints(const std::string& ASQL) {
    std::vector<int32_t> v;
    auto Query = Create_Query();
    Query->Set_SQL(ASQL);
    // A NULL is read as -1, so NULL rows stay countable and distinct from stored keys.
    for (Query->Open(); !Query->Eof(); Query->Next()) v.push_back(Query->Fields(0).IsNull() ? -1 : Query->Fields(0).AsInteger());
    return v;
  }
};
