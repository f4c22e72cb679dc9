// The data suites' fixture: the structure suites' fixture with the data layer
// registered and loaded after the structure layer, as the library's load does;
// the readers' suites' fixture on it.
#pragma once

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "data/data_state.h"
#include "data/upward_calls.h"
#include "foundation/database/db_session.h"
#include "foundation/database/temp_tables.h"
#include "lumden/object_list.h"
#include "lumden/string_list.h"
#include "lumden/structure_cache.h"
#include "platform/text/format.h"
#include "structure/structure_fixture.h"

// The layers up to the data layer loaded as the library's load does (a suite
// on a new installation then starts the library: support/administrator_steps.h).
inline void Load_Data_Layers() { Load_Layers_Up_To<tlData>({.bXML_Tags = true}); }

inline void Unload_Data_As_The_Library() {
  Unload_As_The_Library();
  Data_Upward_Calls() = TData_Upward_Calls();
}

// A new value of that kind, attribute and object, added to the list (which owns it).
template <class TClass>
TClass* Add_Value(TObjectList& AList, int32_t ATD, int32_t AID_Attribute, int32_t AID_Object) {
  auto* p = new TClass();
  p->TD = ATD;
  p->ID_Attribute = AID_Attribute;
  p->ID_Object = AID_Object;
  AList.Add(p);
  return p;
}

class Data_On_Database : public Structure_On_Database {
 protected:
  void Load_Layers() override { Load_Data_Layers(); }
  void Unload_Layers() override { Unload_Data_As_The_Library(); }

  // What the readers need of a login: the active user, a member of the group
  // (of none for 0), and the session's temporary attribute table.
  static void Set_Up_User_Group_And_Attribute_Table(int32_t AID_User, int32_t AID_Group) {
    Set_Test_Active_User(AID_User);
    if (AID_Group != 0)
      Execute(Fmt("INSERT INTO RM_Users_Group_User (ID_RM_Users_Group, ID_RM_User) VALUES (%d, %d)", AID_Group,
                  AID_User));
    int32_t iCounter = 0;
    DB_Session().sTemp_Attribute_Table =
        Create_Temp_Table("tmpAttribute_%d_%d", "ID_Propriete_Entite int NOT NULL PRIMARY KEY", iCounter);
  }
};

// The readers' suites (the value reader, the object data's loaders, the data
// manager): a user of a group logged in as the readers need, and the rows
// they read written straight into the tables.
class Readers_On_Database : public Data_On_Database {
 protected:
  // Set_Up_User_Group_And_Attribute_Table; the group is the one whose right
  // New_Objects gives.
  void Log_In_Reader(int32_t AID_User, int32_t AID_Group) {
    Set_Up_User_Group_And_Attribute_Table(AID_User, AID_Group);
    iReaders_Group = AID_Group;
  }

  // Objects of the type named by the prefix and their rank ("o01", ...),
  // readable by the readers' group (or by none), under the parent, folders or
  // not; their identifiers.
  std::vector<int32_t> New_Objects(int32_t AType, int ANumber, bool AReadable = true, const char* APrefix = "o",
                                   int32_t AParent = 0, bool AFolder = false) const {
    const int32_t iFirst = Scalar("SELECT COALESCE(MAX(ID_Entite), 0) FROM Entite") + 1;
    std::vector<int32_t> IDs;
    for (int i = 0; i < ANumber; ++i) IDs.push_back(iFirst + i);
    Rows("Entite (ID_Entite, ID_Type_Entite, Nom, ID_Pere, Dossier)", IDs, [&](int32_t AID) {
      return Fmt("%d, %d, '%s%.2d', %s, %d", AID, AType, APrefix, AID - iFirst + 1,
                 AParent ? std::to_string(AParent) : std::string("NULL"), AFolder ? 1 : 0);
    });
    if (AReadable)
      Rows("RM_Right_Object (iRight, ID_RM_Users_Group, ID_S_Object)", IDs,
           [this](int32_t AID) { return Fmt("1, %d, %d", iReaders_Group, AID); });
    return IDs;
  }
  // A row of the table (its columns named in AInto) for each identifier, the
  // values ARow(identifier) gives, in statements of at most 500 rows.
  template <class TRow>
  static void Rows(const std::string& AInto, const std::vector<int32_t>& AIDs, TRow ARow) {
    for (size_t iFirst = 0; iFirst < AIDs.size(); iFirst += 500) {
      std::string sRows;
      for (size_t i = iFirst; i < std::min(AIDs.size(), iFirst + 500); ++i)
        sRows += (i > iFirst ? ",(" : "(") + ARow(AIDs[i]) + ")";
      Execute("INSERT INTO " + AInto + " VALUES " + sRows);
    }
  }
  static void Link(int32_t ALink_Type, int32_t ASource, int32_t ADestination) {
    Execute(Fmt("INSERT INTO Lien (ID_Type_Lien, ID_Entite_Source, ID_Entite_Destination) VALUES (%d, %d, %d)",
                ALink_Type, ASource, ADestination));
  }
  // A value row of the table, AValue as SQL text.
  static void Value(const char* ATable, int32_t AObject, int32_t AAttribute, const std::string& AValue) {
    Execute(Fmt("INSERT INTO %s (ID_Entite, ID_Propriete_Entite, Valeur) VALUES (%d, %d, %s)", ATable, AObject,
                AAttribute, AValue));
  }
  // A list of the cached attributes (not owning).
  static std::unique_ptr<TObjectList> Attributes(std::initializer_list<int32_t> AIDs) {
    auto List = std::make_unique<TObjectList>(false);
    for (int32_t iID : AIDs) List->Add(Get_Attribute(iID, true));
    return List;
  }
  static std::unique_ptr<TStringList> IDs_Of(const std::vector<int32_t>& AIDs) {
    auto List = std::make_unique<TStringList>();
    for (int32_t iID : AIDs) List->Add(std::to_string(iID));
    return List;
  }
  // The statements run on the main connection so far.
  static int64_t Statements() { return Get_Main_Connection().Nb_Statements(); }

  // The group of Log_In_Reader.
  int32_t iReaders_Group = 0;
};
