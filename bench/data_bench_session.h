// What the data layer's benchmarks share: a fresh SQLite file made from the
// schema and filled by the benchmark, then the foundation, structure and data
// layers loaded on it for user 5 (its object 900) made active as a login leaves it.
// The session lives until the program ends; the file goes with it.
// With LUMDEN_BENCH_BACKEND=mariadb (under scripts/with-mariadb), the same on
// a database of the process's own on the MariaDB server, reached over ODBC as
// the library reaches it (the MySQL kind); the database goes with the session.
#pragma once

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "data/data_subsystem.h"
#include "foundation/database/db_session.h"
#include "foundation/foundation_subsystem.h"
#include "foundation/database/query_layer.h"
#include "foundation/startup/startup.h"
#include "foundation/login/login_state.h"
#include "foundation/subsystems.h"
#include "platform/database/ado_connection.h"
#include "platform/database/db_schema.h"
#include "odbc_direct.h"
#include "sqlite_file.h"
#include "structure/cache/structure_cache.h"
#include "structure/metamodel/attributes.h"
#include "structure/metamodel/link_types.h"
#include "structure/metamodel/object_types.h"
#include "structure/structure_subsystem.h"

// User 5 in group 10 and object type 1 ("T"), on which the group holds ARight
// and gives ARight to the new objects.
inline void Fill_Bench_User_And_Type(TADOConnection& C, int ARight) {
  C.Execute("INSERT INTO RM_User (ID_RM_User, sLogin) VALUES (5, 'u')");
  C.Execute("INSERT INTO RM_Users_Group (ID_RM_Users_Group, sName, iType) VALUES (10, 'G', 0)");
  C.Execute("INSERT INTO RM_Users_Group_User (ID_RM_Users_Group, ID_RM_User) VALUES (10, 5)");
  C.Execute("INSERT INTO S_Object_Type (ID_S_Object_Type, sName, iOrder, iIcon, bFolder, iType, bDistinct_Names, "
            "bVisible, iTag) VALUES (1, 'T', 1, 7, 0, 0, 0, 1, 0)");
  C.Execute("INSERT INTO RM_Right_Object_Type (iRight, ID_RM_Users_Group, ID_S_Object_Type, iRight_New_Object) "
            "VALUES (" + std::to_string(ARight) + ", 10, 1, " + std::to_string(ARight) + ")");
}

// User 5 in group 1, and the object types ATypes ("Type"), on each of which
// the group holds right 4.
inline void Fill_Bench_Group_And_Types(TADOConnection& C, const std::vector<int>& ATypes) {
  C.Execute("INSERT INTO RM_User (ID_RM_User, sLogin) VALUES (5, 'bench')");
  C.Execute("INSERT INTO RM_Users_Group (ID_RM_Users_Group, sName, iType) VALUES (1, 'G', 0)");
  C.Execute("INSERT INTO RM_Users_Group_User (ID_RM_Users_Group, ID_RM_User) VALUES (1, 5)");
  for (int t : ATypes) {
    C.Execute("INSERT INTO S_Object_Type (ID_S_Object_Type, sName, iOrder, iIcon, bFolder, iType, bDistinct_Names, "
              "bVisible, iTag, sDescription, sProcesses) VALUES (" + std::to_string(t) + ", 'Type', " +
              std::to_string(t) + ", 1, 0, 0, 0, 1, 0, '', '')");
    C.Execute("INSERT INTO RM_Right_Object_Type (ID_RM_Users_Group, ID_S_Object_Type, iRight) VALUES (1, " +
              std::to_string(t) + ", 4)");
  }
}

class TData_Bench_Session {
 public:
  static constexpr int32_t iUser = 5;
  static constexpr int32_t iUser_Object = 900;

  // AName names the file in the temporary folder (Bench_Database_Path);
  // AReady runs once the layers are loaded (the structure, the user's tables).
  TData_Bench_Session(const std::string& AName, const std::function<void(TADOConnection&)>& AFill,
                      const std::function<void()>& AReady)
      : Path(Bench_Database_Path(AName)) {
    if (Bench_On_MariaDB()) {
      sDatabase = "lumden_bench_" + AName + "_" + std::to_string(getpid());
      TADOConnection Admin;
      Admin.Open(Bench_MySQL_Server_String());
      Admin.Execute("CREATE DATABASE " + sDatabase + " CHARACTER SET utf8mb4");
    } else {
      std::filesystem::remove(Path);
    }
    {
      TADOConnection Creator;
      Creator.Create_If_Missing = true;
      Creator.Open(Connection_String());
      Creator.Tag = Kind();
      Create_Database_From_Schema(Creator, LUMDEN_BENCH_SCHEMA_DIR);
      AFill(Creator);
    }
    Clear_Subsystems();
    Register_Foundation_Subsystem();
    Register_Structure_Subsystem();
    Register_Data_Subsystem();
    LUMDEN_Load();
    // The active user with its object, as a login leaves them.
    TLogin_User User;
    User.ID = iUser;
    User.ID_Object = iUser_Object;
    Login_State().Active_User = User;
    Set_Session_Connections(Open_ADO_Connection(Connection_String(), Kind()),
                            Open_ADO_Connection(Connection_String(), Kind()));
    AReady();
  }
  ~TData_Bench_Session() {
    if (pDirect != nullptr) sqlite3_close(pDirect);
    pDirect_ODBC.reset();
    LUMDEN_Unload();
    if (sDatabase.empty()) {
      std::filesystem::remove(Path);
    } else {
      TADOConnection Admin;
      Admin.Open(Bench_MySQL_Server_String());
      Admin.Execute("DROP DATABASE IF EXISTS " + sDatabase);
    }
  }

  bool On_MariaDB() const { return !sDatabase.empty(); }
  // The SQLite file (not on MariaDB).
  const std::filesystem::path& File() const { return Path; }
  std::string Connection_String() const {
    return On_MariaDB() ? Bench_MySQL_Server_String() + ";initial catalog=" + sDatabase : Bench_Connection_String(Path);
  }
  // The database kind of the library's connections: the embedded file or the MySQL kind.
  int32_t Kind() const { return On_MariaDB() ? 2 : 1; }

  // The direct side's connection, opened at its first use and kept as long as
  // the session, as the library keeps its own: both then read through a cache
  // that earlier runs warmed (one opened per repetition ran each repetition
  // cold). The file is opened as the library opens it (Bench_Open_Direct).
  sqlite3* Direct() {
    if (pDirect == nullptr) pDirect = Bench_Open_Direct(Path);
    return pDirect;
  }
  // The same on the server: ODBC with the library's connection string.
  TODBC_Direct& Direct_ODBC() {
    if (!pDirect_ODBC) pDirect_ODBC = std::make_unique<TODBC_Direct>(Connection_String());
    return *pDirect_ODBC;
  }

 private:
  std::filesystem::path Path;
  std::string sDatabase;
  sqlite3* pDirect = nullptr;
  std::unique_ptr<TODBC_Direct> pDirect_ODBC;
};

// ANb objects of type 1 (keys and orders 1..ANb, owned by the user's object),
// each with a right row ARight of group 10, in one transaction; AName names them.
inline void Fill_Bench_Objects(TADOConnection& C, int ANb, int ARight, const std::function<std::string(int)>& AName) {
  C.BeginTrans();
  TADOQuery Object(&C), Right(&C);
  Object.Set_SQL("INSERT INTO Entite (ID_Entite, Nom, Ordre, Dossier, ID_Type_Entite, ID_Proprietaire, iTag) "
                 "VALUES (:pID, :pName, :pID, 0, 1, 900, 0)");
  Right.Set_SQL("INSERT INTO RM_Right_Object (iRight, ID_RM_Users_Group, ID_S_Object) VALUES (:pRight, 10, :pID)");
  for (int i = 1; i <= ANb; ++i) {
    Object.Set_Integer("pID", i);
    Object.Set_String("pName", AName(i));
    Object.ExecSQL();
    Right.Set_Integer("pRight", ARight);
    Right.Set_Integer("pID", i);
    Right.ExecSQL();
  }
  C.CommitTrans();
}

// An attribute of object type 1 in the installed structure.
struct TBench_Attribute {
  int32_t ID;
  int32_t TD;
  int32_t ID_Link_Type = 0;
};

// Object type 1 ("T") with its attributes, and a link type from type 1 to
// itself when ALink_Type is positive, put in place as a load would; ARight is
// the user's right on the type and on each attribute.
inline void Install_Bench_Structure(const std::vector<TBench_Attribute>& AAttributes, TDB_Right ARight,
                                    int32_t ALink_Type = 0) {
  auto Cache = std::make_unique<TStructure_Cache>();
  auto* pType = new TS_Object_Type();
  pType->ID = 1;
  pType->sName = "T";
  pType->iRight = ARight;
  pType->iAction = dbaNone;
  Cache->OL_Object_Type->Add(pType);
  if (ALink_Type > 0) {
    auto* pLink_Type = new TS_Link_Type();
    pLink_Type->ID = ALink_Type;
    pLink_Type->ID_OT_Source = 1;
    pLink_Type->ID_OT_Destination = 1;
    pLink_Type->bMultiplicity = true;
    pLink_Type->bMultiplicity_Inv = true;
    pLink_Type->iAction = dbaNone;
    Cache->OL_Link_Type->Add(pLink_Type);
  }
  for (const TBench_Attribute& Attribute : AAttributes) {
    auto* p = new TS_Attribute();
    p->ID = Attribute.ID;
    p->ID_OT = 1;
    p->TD = Attribute.TD;
    p->sName = "a" + std::to_string(Attribute.ID);
    p->iRight = ARight;
    p->ID_Link_Type = Attribute.ID_Link_Type;
    p->iAction = dbaNone;
    Cache->OL_Attribute->Add(p);
  }
  Cache->bLoaded = true;
  Build_Structure_Variables(*Cache);
  Install_Structure_Cache(std::move(Cache));
}

// A benchmark program's main: runs the benchmarks asked, then AEnd (which
// frees the session, and its file or server database with it).
inline int Bench_Main(int argc, char** argv, const std::function<void()>& AEnd) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  AEnd();
  return 0;
}
