// The structure suites' fixture: a fresh database per test on each backend,
// opened as the session's connections, with the classes registered as the
// library's load leaves them; a helper to count rows.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "../foundation/session_on_database.h"
#include "foundation/base_objects.h"
#include "foundation/foundation_classes.h"
#include "foundation/nested_transactions.h"
#include "foundation/query_layer.h"
#include "foundation/session_state.h"
#include "foundation/xml_vocabulary.h"
#include "structure/structure_classes.h"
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

// The classes registered and the XML tags chosen as the library's load does.
inline void Register_As_At_Load() {
  Register_Foundation_Classes();
  Register_Structure_Classes();
  Set_Callback_XML_Name(TD_To_XML_Tag);
}

class Structure_On_Database : public ::testing::TestWithParam<TTest_Backend> {
 protected:
  void SetUp() override {
    Database = std::make_unique<TTest_Database>(GetParam());
    LUMDEN_REQUIRE_DATABASE(*Database);
    Open_Session_On(*Database);
    Register_As_At_Load();
  }
  void TearDown() override {
    Reset_DB_Session();
    Reset_Structure_State();
    Structure_Upward_Calls() = TStructure_Upward_Calls();
    Reset_Foundation_State();
  }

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

#define LUMDEN_ON_BOTH_BACKENDS(ASuite)                                                               \
  INSTANTIATE_TEST_SUITE_P(Backends, ASuite, ::testing::Values(TTest_Backend::SQLite, TTest_Backend::MariaDB), \
                           Test_Backend_Name)
