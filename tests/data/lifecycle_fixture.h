// The object lifecycle suites' fixture: the data layer on a fresh database
// with an active user (user 1 in group 1), two object types, rows written as
// the tree stores them (roots with a NULL or a 0 parent), recording fakes for
// the model-application and workflow calls, and the checks every suite
// makes: the order of siblings and the has-children flags.
#pragma once

#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "data/log/action_log.h"
#include "data/objects/object_lifecycle.h"
#include "data/objects/objects.h"
#include "data_fixture.h"
#include "structure/metamodel/object_types.h"
#include "structure/cache/structure_cache.h"

class Lifecycle_On_Database : public Data_On_Database {
 protected:
  void SetUp() override {
    Data_On_Database::SetUp();
    if (IsSkipped()) return;
    Set_Test_Active_User(1, iUser_Object);
    Execute("INSERT INTO RM_User (sLogin, ID_S_Object) VALUES ('admin', " + Str(iUser_Object) + ")");
    Execute("INSERT INTO RM_Users_Group (sName, iType) VALUES ('Administrateurs', 0)");
    Execute("INSERT INTO RM_Users_Group_User (ID_RM_Users_Group, ID_RM_User) VALUES (1, 1)");
    iType_A = Add_Type("Type A");
    iType_B = Add_Type("Type B");
    TData_Upward_Calls& Calls = Data_Upward_Calls();
    Calls.Execute_Model_Applications = [this](int32_t AEvent, int32_t AID_OT, int32_t AID_Object,
                                              const std::vector<int32_t>&) {
      Model_Calls.emplace_back(AEvent, AID_OT, AID_Object);
      if (bFail_Model) throw ETest_Hook_Failure("modèle en échec");
      return sModel_Result;
    };
    Calls.Start_WF_Processes_Of_Object = [this](int32_t AID_OT, int32_t AID_Object) {
      WF_Starts.emplace_back(AID_OT, AID_Object);
      if (bFail_WF) throw ETest_Hook_Failure("workflow en échec");
    };
    Calls.Start_WF_Kill_Object_Instances = [this](int32_t ATD, int32_t AID) {
      WF_Kills.emplace_back(ATD, AID);
      if (iFail_Kill_At > 0 && static_cast<int>(WF_Kills.size()) == iFail_Kill_At)
        throw ETest_Hook_Failure("arrêt en échec");
    };
  }

  // A coded error of the tests' own, as a failing hook raises one.
  class ETest_Hook_Failure : public ECoded_Error {
   public:
    explicit ETest_Hook_Failure(const std::string& AMessage) : ECoded_Error(AMessage, 9999) {}
  };

  // The structure loaded for the active user, with one active log of data
  // modifications and usage actions: objects created then get their type's
  // icon and run their models, and every action is recorded.
  static void Load_Structure_With_A_Log() {
    Execute("INSERT INTO MD_Log (sName, bLog_Data_Modif, bLog_Structure_Modif, bLog_Usage_Actions, bActive) "
            "VALUES ('Journal', 1, 0, 1, 1)");
    Load_Structure();
  }
  // The actions recorded of a type (TLog_Action_Type) on an object (0: any).
  static int Actions(int AType, int32_t AID_Object = 0) {
    return Count("MD_Action", "iType = " + Str(AType) + (AID_Object > 0 ? " AND ID_Object = " + Str(AID_Object) : ""));
  }

  static int32_t Last_ID(const std::string& ATable) {
    return Scalar("SELECT MAX(ID_" + ATable + ") FROM " + ATable);
  }
  // An object type on which group 1 holds the structure right.
  static int32_t Add_Type(const std::string& AName, int32_t AKind = 0) {
    Execute("INSERT INTO S_Object_Type (sName, iType) VALUES ('" + AName + "', " + std::to_string(AKind) + ")");
    const int32_t iID = Last_ID("S_Object_Type");
    Execute("INSERT INTO RM_Right_Object_Type (iRight, ID_RM_Users_Group, ID_S_Object_Type, iRight_New_Object, "
            "iRight_Lkd_Object) VALUES (5, 1, " + Str(iID) + ", 5, 0)");
    return iID;
  }
  // A row as the tree stores it, readable by group 1; AParent is an SQL
  // value ("NULL", "0", "-1000" or an identifier).
  static int32_t Add_Row(const std::string& AName, const std::string& AParent, int32_t AID_OT, int32_t AOrder,
                         bool AFolder = false) {
    Execute("INSERT INTO Entite (Nom, ID_Pere, Ordre, A_Des_Enfants, Dossier, ID_Type_Entite, ID_Proprietaire, "
            "Search_Name, iTag) VALUES ('" + AName + "', " + AParent + ", " + std::to_string(AOrder) + ", 0, " +
            (AFolder ? "1" : "0") + ", " + std::to_string(AID_OT) + ", 1, '" + AName + "', 0)");
    const int32_t iID = Scalar("SELECT MAX(ID_Entite) FROM Entite");
    Execute("INSERT INTO RM_Right_Object (ID_S_Object, ID_RM_Users_Group, iRight) VALUES (" + std::to_string(iID) +
            ", 1, 5)");
    if (AParent != "NULL" && AParent != "0" && AParent != "-1000")
      Execute("UPDATE Entite SET A_Des_Enfants = 1 WHERE ID_Entite = " + AParent);
    return iID;
  }
  static std::string Str(int32_t AValue) { return std::to_string(AValue); }

  static int32_t ID_Of(const std::string& AName) {
    return Scalar("SELECT ID_Entite FROM Entite WHERE Nom = '" + AName + "'");
  }
  // The names of the objects of the type under the parent (0: the roots, NULL
  // or 0), by order.
  static std::vector<std::string> Names_Under(int32_t AID_Parent, int32_t AID_OT) {
    std::vector<std::string> Names;
    auto Query = Create_Query();
    Query->Set_SQL("SELECT Nom FROM Entite WHERE ID_Type_Entite = " + Str(AID_OT) + " AND " +
                   (AID_Parent == 0 ? std::string("(ID_Pere IS NULL OR ID_Pere = 0)")
                                    : "ID_Pere = " + Str(AID_Parent)) +
                   " ORDER BY Ordre, ID_Entite");
    for (Query->Open(); !Query->Eof(); Query->Next()) Names.push_back(Query->Fields(0).AsString());
    return Names;
  }
  // Every parent and type outside the trash numbers its objects 0..n-1.
  static std::string Order_Faults() {
    std::map<std::pair<int32_t, int32_t>, std::vector<int32_t>> Orders;
    auto Query = Create_Query();
    Query->Set_SQL("SELECT COALESCE(ID_Pere, 0), ID_Type_Entite, Ordre FROM Entite WHERE ID_Pere IS NULL OR "
                   "ID_Pere <> -1000 ORDER BY Ordre");
    for (Query->Open(); !Query->Eof(); Query->Next())
      Orders[{Query->Fields(0).AsInteger(), Query->Fields(1).AsInteger()}].push_back(Query->Fields(2).AsInteger());
    std::string sFaults;
    for (const auto& [Key, Values] : Orders)
      for (size_t i = 0; i < Values.size(); ++i)
        if (Values[i] != static_cast<int32_t>(i)) {
          sFaults += "parent " + Str(Key.first) + " type " + Str(Key.second) + " has order " + Str(Values[i]) +
                     " at " + Str(static_cast<int32_t>(i)) + "; ";
          break;
        }
    return sFaults;
  }
  // Every row's has-children flag says whether a row names it as parent.
  static std::string Flag_Faults() {
    std::string sFaults;
    auto Query = Create_Query();
    Query->Set_SQL("SELECT Nom, A_Des_Enfants, (SELECT COUNT(*) FROM Entite Child WHERE Child.ID_Pere = "
                   "Entite.ID_Entite) FROM Entite");
    for (Query->Open(); !Query->Eof(); Query->Next()) {
      const bool bFlag = !Query->Fields(1).IsNull() && Query->Fields(1).AsInteger() != 0;
      if (bFlag != (Query->Fields(2).AsInteger() > 0)) sFaults += Query->Fields(0).AsString() + "; ";
    }
    return sFaults;
  }

  // The active user's object: no row stands for it.
  static constexpr int32_t iUser_Object = 100000;
  int32_t iType_A = 0;
  int32_t iType_B = 0;
  std::vector<std::tuple<int32_t, int32_t, int32_t>> Model_Calls;
  std::vector<std::pair<int32_t, int32_t>> WF_Starts;
  std::vector<std::pair<int32_t, int32_t>> WF_Kills;
  bool bFail_Model = false;
  bool bFail_WF = false;
  int iFail_Kill_At = 0;
  std::string sModel_Result;
};
