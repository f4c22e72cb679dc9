// The structure suites' fixture: the foundation and the structure layer
// registered and loaded as the library's load does (with the XML tags that
// start-up chooses), and a fresh database per
// test on each backend opened as the session's connections; helpers to read
// rows.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <utility>

#include "support/layers.h"
#include "support/session_on_database.h"
#include "foundation/objects/base_objects.h"
#include "foundation/database/nested_transactions.h"
#include "foundation/database/query_layer.h"
#include "foundation/login/login_state.h"
#include "foundation/startup/session_state.h"
#include "foundation/startup/startup.h"
#include "foundation/subsystems.h"
#include "foundation/xml/xml_vocabulary.h"
#include "structure/structure_state.h"
#include "structure/upward_calls.h"

// The code of the coded error that the call raises, 0 when it raises none.
template <class TCall>
int Error_Code_Of(TCall&& ACall) {
  try {
    ACall();
  } catch (const ECoded_Error& E) {
    return E.iError_Code;
  }
  return 0;
}

// The active user and its object as a login leaves them, without the login's
// steps (no temporary tables, nothing recorded); 0 is nobody. The library's
// load and unload free it, as they free a logged-in user.
inline void Set_Test_Active_User(int32_t AID_User, int32_t AID_Object = 0) {
  TLogin_State& State = Login_State();
  State.Active_User.reset();
  State.ID_Users_Group.reset();
  if (AID_User == 0) return;
  TLogin_User User;
  User.ID = AID_User;
  User.ID_Object = AID_Object;
  State.Active_User = User;
}

inline void Unload_As_The_Library() {
  LUMDEN_Unload();
  Clear_Subsystems();
  Structure_Upward_Calls() = TStructure_Upward_Calls();
}

class Structure_On_Database : public ::testing::TestWithParam<TTest_Backend> {
 protected:
  void SetUp() override {
    Load_Layers();
    Database = std::make_unique<TTest_Database>(GetParam());
    LUMDEN_REQUIRE_DATABASE(*Database);
    Open_Session_On(*Database);
  }
  void TearDown() override { Unload_Layers(); }
  // The layers that the suite loads; a suite of a higher layer adds its own.
  virtual void Load_Layers() { Load_Layers_Up_To<tlStructure>({.bXML_Tags = true}); }
  virtual void Unload_Layers() { Unload_As_The_Library(); }

  // The first column of the first row of a query without parameters.
  static int Scalar(const std::string& ASQL) {
    auto Query = Create_Query();
    Query->Set_SQL(ASQL);
    Query->Open();
    return Query->Eof() ? 0 : Query->Fields(0).AsInteger();
  }
  static int Count(const std::string& ATable, const std::string& AWhere = "") {
    return Scalar("SELECT COUNT(*) FROM " + ATable + (AWhere.empty() ? "" : " WHERE " + AWhere));
  }
  static void Execute(const std::string& ASQL) {
    auto Query = Create_Query();
    Query->Set_SQL(ASQL);
    Query->ExecSQL();
  }
  // An object built from the first row of the query, through its row constructor.
  template <class TClass>
  static std::unique_ptr<TClass> Read_Row(const std::string& ASQL) {
    auto Query = Create_Query();
    Query->Set_SQL(ASQL);
    Query->Open();
    return std::make_unique<TClass>(*Query);
  }

  bool On_MariaDB() const { return GetParam() == TTest_Backend::MariaDB; }

  std::unique_ptr<TTest_Database> Database;
};
