// The action log's suites: an active user with its object, one object type
// the user may read, an object of it, and helpers to define logs, load them
// with the structure and read their actions.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>

#include "data/log/action_log.h"
#include "data_fixture.h"
#include "lumden/structure_cache.h"

class Action_Log_On_Database : public Data_On_Database {
 protected:
  static constexpr int32_t iUser = 5;
  static constexpr int32_t iUser_Object = 50;  // "Alice"
  static constexpr int32_t iObject_Type = 1;   // "Machine"
  static constexpr int32_t iObject = 60;       // "Pump", a Machine

  void SetUp() override {
    Data_On_Database::SetUp();
    if (HasFatalFailure() || IsSkipped()) return;
    Execute("INSERT INTO RM_User (ID_RM_User, sLogin, ID_S_Object) VALUES (5, 'alice', 50)");
    Execute("INSERT INTO RM_Users_Group (ID_RM_Users_Group, sName, iType) VALUES (10, 'G', 0)");
    Execute("INSERT INTO RM_Users_Group_User (ID_RM_Users_Group, ID_RM_User) VALUES (10, 5)");
    Execute("INSERT INTO S_Object_Type (ID_S_Object_Type, sName, ID_S_Object_Type_Parent, iOrder, iIcon, bFolder, "
            "iType, bDistinct_Names, bVisible, iTag) VALUES (1, 'Machine', 0, 1, 0, 0, 0, 1, 1, 0)");
    Execute("INSERT INTO RM_Right_Object_Type (iRight, ID_RM_Users_Group, ID_S_Object_Type) VALUES (3, 10, 1)");
    Execute("INSERT INTO Entite (ID_Entite, ID_Type_Entite, ID_Pere, Nom) VALUES (50, 0, 0, 'Alice')");
    Execute("INSERT INTO Entite (ID_Entite, ID_Type_Entite, ID_Pere, Nom) VALUES (60, 1, 0, 'Pump')");
    Set_User(iUser);
  }
  void TearDown() override {
    Set_User(0);
    Data_On_Database::TearDown();
  }

  // The active user with its object, as a login leaves them; 0 is none.
  static void Set_User(int32_t AID_User) { Set_Test_Active_User(AID_User, iUser_Object); }

  // A log written as a host writes one; its identifier.
  static int32_t Add_Log(const std::string& AName, bool AData, bool AStructure, bool AUsage, bool AActive = true) {
    TMD_Log Log;
    Log.Set_Name(AName);
    Log.Set_Log_Data_Modif(AData);
    Log.Set_Log_Structure_Modif(AStructure);
    Log.Set_Log_Usage_Actions(AUsage);
    Log.Set_Active(AActive);
    Log.Set_Action(dbaAdd);
    Log.Write();
    return Log.ID;
  }

  // An action row as another writer left it.
  static void Add_Row(int32_t AID_Log, TLog_Action_Type AType, int32_t ATD, const std::string& AID_Object,
                      TLog_Action_Context AContext, const std::string& ADate, const std::string& AComments) {
    auto Query = Create_Query();
    Query->Set_SQL("INSERT INTO MD_Action (ID_MD_Log, iType, ID_S_Object_Owner, sSystem, TD_Object, ID_Object, "
                   "iContext, fDate, sComments) VALUES (" + std::to_string(AID_Log) + ", " + std::to_string(AType) +
                   ", 50, '', " + std::to_string(ATD) + ", " + AID_Object + ", " + std::to_string(AContext) + ", '" +
                   ADate + "', :pComments)");
    Query->Set_String("pComments", AComments);
    Query->ExecSQL();
  }

  // The actions of a log as a host reads them (with the objects' names).
  static std::unique_ptr<TObjectList> Actions_Of(int32_t AID_Log) {
    std::unique_ptr<TMD_Action_Exportater> Reader(Create_Action_Exporter());
    Reader->Set_ID_Log(AID_Log);
    Reader->Set_Join_On_Object(true);
    return std::unique_ptr<TObjectList>(Reader->Create_OL_Action());
  }
  static TMD_Action* Action_At(const TObjectList& AList, int AIndex) {
    return static_cast<TMD_Action*>(AList.Items(AIndex));
  }
};
