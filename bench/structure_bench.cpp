// Loading the structure cache against the plainest direct code on the same
// rows: a generated structure of 1,000 object types and 20,000 attributes
// (tabs, characteristics with units, one link attribute per type), 1,000 link
// types and 50 units, with rights for one user who is in three groups, on an
// SQLite file. Load_Structure against the same rights-filtered statements run
// through the sqlite3 C API into plain structs.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "foundation/database/db_session.h"
#include "foundation/database/query_layer.h"
#include "foundation/login/login_state.h"
#include "platform/database/ado_connection.h"
#include "platform/database/db_schema.h"
#include "structure/cache/structure_cache.h"
#include "odbc_direct.h"
#include "sqlite_file.h"

namespace {
// The object types of the file a benchmark reads (its argument: 30, 300, 1,000 or 3,000).
const std::vector<int> Sizes{30, 300, 1000, 3000};
// Each object type gets this many attributes with dense keys: attribute k (0 to 19) of type t has
// key (t - 1) * 20 + k + 1, so 1,000 types give keys 1 to 20,000.
constexpr int iNb_Attributes_Per_Type = 20;
// Every one of these units gets an S_Unit row, but attributes only point at units 3, 5, 7 up to
// 19, since the unit is k % 50 + 1 for even k from 2 to 18.
constexpr int iNb_Units = 50;
// Each group is given right g on every object type and attribute, so the rights statements' MAX
// over the user's groups gives 3.
constexpr int iNb_Groups = 3;
// The user put in every group, bound as ?1 by Read, written into the ODBC statements by With_User,
// and made the active user in Prepare.
constexpr int iUser = 1;

// The file's path carries the process's id through Bench_Database_Path, so each size has its own
// file in the temporary folder.
std::filesystem::path Database_Path(int ATypes) {
  return Bench_Database_Path("structure_bench_" + std::to_string(ATypes));
}
// With LUMDEN_BENCH_BACKEND=mariadb, a database of the process's own per size on the server.
std::string Server_Database(int ATypes) {
  // The process id in the name keeps two runs at once on the same server from sharing a database.
  return "lumden_bench_structure_" + std::to_string(ATypes) + "_" + std::to_string(getpid());
}
// The one string both the library's session and the direct ODBC side open, so both sides read the
// same database of ATypes object types.
std::string Connection_String(int ATypes) {
  return Bench_On_MariaDB() ? Bench_MySQL_Server_String() + ";initial catalog=" + Server_Database(ATypes)
                            : Bench_Connection_String(Database_Path(ATypes));
}
// The database kind of the library's connections: the embedded file or the MySQL kind.
int32_t Kind() { return Bench_On_MariaDB() ? 2 : 1; }


// The generated rows of each table, as integers: the fills below write them,
// with the names and constant columns, to the file or to the server.
struct TStructure_Rows {
  // Each inner vector holds a row's integers in the order Fill binds them as ?1, ?2... and
  // Fill_Server joins them after the generated name.
  std::vector<std::vector<long long>> Object_Types, Link_Types, Attributes, Units, Rights_OT, Rights_Attribute;
};
// Takes the object type count and gives every table's rows; Fill and Fill_Server both start from
// it, so the file and the server hold the same structure.
TStructure_Rows Structure_Rows(int iNb_Object_Types) {
  TStructure_Rows R;
  // Object types in a tree of ten roots, each with its link type to the next.
  for (int t = 1; t <= iNb_Object_Types; ++t) R.Object_Types.push_back({t, t <= 10 ? 0 : (t - 1) / 10, t, t % 7});
  // Destination t % N + 1 chains each type to the next and the last one back to type 1, e.g. with
  // 30 types, link 30 goes from 30 to 1.
  for (int t = 1; t <= iNb_Object_Types; ++t) R.Link_Types.push_back({t, t, t % iNb_Object_Types + 1});
  for (int t = 1; t <= iNb_Object_Types; ++t)
    for (int k = 0; k < iNb_Attributes_Per_Type; ++k) {
      // Type 2, k = 3 gives key 1 * 20 + 3 + 1 = 24.
      const long long iID = static_cast<long long>(t - 1) * iNb_Attributes_Per_Type + k + 1;
      // The key of the type's k = 0 attribute, the parent (ID_Pere) of its 19 others.
      const long long iTab = static_cast<long long>(t - 1) * iNb_Attributes_Per_Type + 1;
      // Type_Donnee by place: k = 0 gives -2, k = 19 gives 121, odd k gives 3 and even k gives 5,
      // so each type has nine of kind 3 and nine of kind 5.
      const long long iTD = k == 0 ? -2 : (k == iNb_Attributes_Per_Type - 1 ? 121 : (k % 2 ? 3 : 5));
      // Only kind 5 has a unit; k = 4 gives unit 5.
      const long long iUnit = iTD == 5 ? k % iNb_Units + 1 : 0;
      // Layout {key, Ordre, ID_Pere, ID_Type_Entite, ID_Type_Lien, ID_Unite_Principale,
      // Type_Donnee}; only the kind 121 attribute points at a link type, the one with the type's
      // own number.
      R.Attributes.push_back({iID, k, k == 0 ? 0 : iTab, t, iTD == 121 ? t : 0, iUnit, iTD});
      // The unit also goes to PEntite_Unite as {unit, attribute}, nine rows per type.
      if (iUnit) R.Units.push_back({iUnit, iID});
    }
  for (int g = 1; g <= iNb_Groups; ++g)
    for (int t = 1; t <= iNb_Object_Types; ++t) R.Rights_OT.push_back({g, t, g});
  // Three rows per attribute, e.g. 60,000 for 1,000 types.
  for (int g = 1; g <= iNb_Groups; ++g)
    for (long long a = 1; a <= static_cast<long long>(iNb_Object_Types) * iNb_Attributes_Per_Type; ++a)
      R.Rights_Attribute.push_back({g, a, g});
  return R;
}

void Fill(sqlite3* ADB, int iNb_Object_Types) {
  const TStructure_Rows R = Structure_Rows(iNb_Object_Types);
  // One transaction for every insert; without it each statement would commit on its own.
  Bench_Exec(ADB, "BEGIN");
  Bench_Exec(ADB, "INSERT INTO RM_User (ID_RM_User, sLogin) VALUES (1, 'bench')");
  for (int g = 1; g <= iNb_Groups; ++g) {
    Bench_Exec(ADB, "INSERT INTO RM_Users_Group (ID_RM_Users_Group, sName, iType) VALUES (" + std::to_string(g) +
                  ", 'G', 0)");
    Bench_Exec(ADB, "INSERT INTO RM_Users_Group_User (ID_RM_Users_Group, ID_RM_User) VALUES (" + std::to_string(g) + ", 1)");
  }
  for (int u = 1; u <= iNb_Units; ++u)
    Bench_Exec(ADB, "INSERT INTO S_Unit (ID_S_Unit, sName) VALUES (" + std::to_string(u) + ", 'unit " + std::to_string(u) +
                  "')");
  // ?1 goes in the key and in the generated name; ?2 to ?4 are parent, order and icon.
  Bench_Insert_Rows(ADB,
              "INSERT INTO S_Object_Type (ID_S_Object_Type, sName, ID_S_Object_Type_Parent, iOrder, iIcon, bFolder, "
              "iType, bDistinct_Names, bVisible, iTag, sDescription, sProcesses) VALUES (?1, 'Object type ' || ?1, "
              "?2, ?3, ?4, 0, 0, 1, 1, 0, 'A description of the object type', '')",
              R.Object_Types);
  Bench_Insert_Rows(ADB,
              "INSERT INTO S_Link_Type (ID_S_Link_Type, sName, ID_S_Object_Type_Source, ID_S_Object_Type_Destination, "
              "bMultiplicity, bMultiplicity_Inv, bAssociativity) VALUES (?1, 'Link ' || ?1, ?2, ?3, 1, 0, 0)",
              R.Link_Types);
  // ?2 to ?7 are the attribute row's integers after its key, in the order Structure_Rows builds
  // them.
  Bench_Insert_Rows(ADB,
              "INSERT INTO Propriete_Entite (ID_Propriete_Entite, Nom, Ordre, ID_Pere, ID_Type_Entite, ID_Type_Lien, "
              "ID_Unite_Principale, Type_Donnee, Heritee, Liste, Aff_Precision, Aff_Format, Aff_Digits, iTag, "
              "bDisplay_Table, bTranspose, bDisplay_Series_Name, bDisplay_Indexes, iView_Type) VALUES (?1, "
              "'Attribute ' || ?1, ?2, ?3, ?4, ?5, ?6, ?7, 0, 0, 6, 0, 2, 0, 1, 0, 1, 1, 0)",
              R.Attributes);
  Bench_Insert_Rows(ADB, "INSERT INTO PEntite_Unite (ID_Unite, ID_Propriete_Entite) VALUES (?1, ?2)", R.Units);
  Bench_Insert_Rows(ADB,
              "INSERT INTO RM_Right_Object_Type (ID_RM_Users_Group, ID_S_Object_Type, iRight) VALUES (?1, ?2, ?3)",
              R.Rights_OT);
  Bench_Insert_Rows(ADB, "INSERT INTO RM_Right_Attribute (ID_RM_Users_Group, ID_S_Attribute, iRight) VALUES (?1, ?2, ?3)",
              R.Rights_Attribute);
  Bench_Exec(ADB, "COMMIT");
}

// The same rows on the server, a thousand to a statement.
void Fill_Server(TADOConnection& C, int iNb_Object_Types) {
  const TStructure_Rows R = Structure_Rows(iNb_Object_Types);
  // Each row of ARows written by ARow.
  auto Insert = [&C](const std::string& AInsert, const std::vector<std::vector<long long>>& ARows,
                     const std::function<std::string(const std::vector<long long>&)>& ARow) {
    // Bench_Server_Insert's row number is taken as counting from 1, so row i is ARows[i - 1].
    Bench_Server_Insert(C, AInsert, static_cast<int>(ARows.size()),
                        [&](int i) { return ARow(ARows[static_cast<size_t>(i - 1)]); });
  };
  // Joins a row's integers from place AFrom, e.g. {25, 2, 25, 4} from 1 gives "2, 25, 4".
  auto Joined = [](const std::vector<long long>& ARow, size_t AFrom) {
    std::string sText;
    for (size_t i = AFrom; i < ARow.size(); ++i) sText += (sText.empty() ? "" : ", ") + std::to_string(ARow[i]);
    return sText;
  };
  C.BeginTrans();
  C.Execute("INSERT INTO RM_User (ID_RM_User, sLogin) VALUES (1, 'bench')");
  for (int g = 1; g <= iNb_Groups; ++g) {
    C.Execute("INSERT INTO RM_Users_Group (ID_RM_Users_Group, sName, iType) VALUES (" + std::to_string(g) + ", 'G', 0)");
    C.Execute("INSERT INTO RM_Users_Group_User (ID_RM_Users_Group, ID_RM_User) VALUES (" + std::to_string(g) + ", 1)");
  }
  Bench_Server_Insert(C, "INSERT INTO S_Unit (ID_S_Unit, sName) ", iNb_Units,
                      [](int u) { return std::to_string(u) + ", 'unit " + std::to_string(u) + "'"; });
  Insert("INSERT INTO S_Object_Type (ID_S_Object_Type, sName, ID_S_Object_Type_Parent, iOrder, iIcon, bFolder, iType, "
         "bDistinct_Names, bVisible, iTag, sDescription, sProcesses) ",
         R.Object_Types, [&](const std::vector<long long>& ARow) {
           // After the key and name, the joined integers fill the columns in the list's order and
           // the constants match the file side's 0, 0, 1, 1, 0 and texts.
           return std::to_string(ARow[0]) + ", 'Object type " + std::to_string(ARow[0]) + "', " + Joined(ARow, 1) +
                  ", 0, 0, 1, 1, 0, 'A description of the object type', ''";
         });
  Insert("INSERT INTO S_Link_Type (ID_S_Link_Type, sName, ID_S_Object_Type_Source, ID_S_Object_Type_Destination, "
         "bMultiplicity, bMultiplicity_Inv, bAssociativity) ",
         R.Link_Types, [&](const std::vector<long long>& ARow) {
           return std::to_string(ARow[0]) + ", 'Link " + std::to_string(ARow[0]) + "', " + Joined(ARow, 1) + ", 1, 0, 0";
         });
  Insert("INSERT INTO Propriete_Entite (ID_Propriete_Entite, Nom, Ordre, ID_Pere, ID_Type_Entite, ID_Type_Lien, "
         "ID_Unite_Principale, Type_Donnee, Heritee, Liste, Aff_Precision, Aff_Format, Aff_Digits, iTag, bDisplay_Table, "
         "bTranspose, bDisplay_Series_Name, bDisplay_Indexes, iView_Type) ",
         R.Attributes, [&](const std::vector<long long>& ARow) {
           // Joined from 1 gives Ordre through Type_Donnee, the constants then cover Heritee to
           // iView_Type as in Fill.
           return std::to_string(ARow[0]) + ", 'Attribute " + std::to_string(ARow[0]) + "', " + Joined(ARow, 1) +
                  ", 0, 0, 6, 0, 2, 0, 1, 0, 1, 1, 0";
         });
  // For the tables whose columns are all integers, the row is written as it stands.
  auto Plain = [&](const std::vector<long long>& ARow) { return Joined(ARow, 0); };
  Insert("INSERT INTO PEntite_Unite (ID_Unite, ID_Propriete_Entite) ", R.Units, Plain);
  Insert("INSERT INTO RM_Right_Object_Type (ID_RM_Users_Group, ID_S_Object_Type, iRight) ", R.Rights_OT, Plain);
  Insert("INSERT INTO RM_Right_Attribute (ID_RM_Users_Group, ID_S_Attribute, iRight) ", R.Rights_Attribute, Plain);
  C.CommitTrans();
  // Runs after the commit, over the tables the fill and the rights statements read.
  Bench_Server_Analyze(C, "S_Unit, S_Object_Type, S_Link_Type, Propriete_Entite, PEntite_Unite, RM_Right_Object_Type, "
                          "RM_Right_Attribute, RM_Users_Group_User, RM_User");
}

// Every size's file, made once, and the library's session on the file of
// ATypes object types with an active user.
void Prepare(int ATypes) {
  // A static initialised by a lambda runs once per process, so the first Prepare builds every
  // size's database whatever ATypes it is given.
  static bool bDone = [] {
    for (int iTypes : Sizes) {
      if (Bench_On_MariaDB()) {
        TADOConnection Admin;
        Admin.Open(Bench_MySQL_Server_String());
        Admin.Execute("CREATE DATABASE " + Server_Database(iTypes) + " CHARACTER SET utf8mb4");
        TADOConnection C;
        C.Open(Connection_String(iTypes));
        // The connection carries the server kind before the schema is made on it.
        C.Tag = Kind();
        Create_Database_From_Schema(C, LUMDEN_BENCH_SCHEMA_DIR);
        Fill_Server(C, iTypes);
        continue;
      }
      // Any file left at this path goes first, so the schema is made on a new file.
      std::filesystem::remove(Database_Path(iTypes));
      {
        TADOConnection C;
        // Lets Open make the file that was just removed.
        C.Create_If_Missing = true;
        C.Open(Connection_String(iTypes));
        // The block ends here so the library's connection is gone before the file is opened
        // through sqlite3.
        Create_Database_From_Schema(C, LUMDEN_BENCH_SCHEMA_DIR);
      }
      sqlite3* pDB = nullptr;
      // Opened without SQLITE_OPEN_CREATE: the file must already exist with its schema.
      if (sqlite3_open_v2(Database_Path(iTypes).c_str(), &pDB, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK)
        throw std::runtime_error("cannot open the file");
      Fill(pDB, iTypes);
      sqlite3_close(pDB);
    }
    // The active user, as a login leaves it.
    TLogin_User User;
    User.ID = iUser;
    Login_State().Active_User = User;
    return true;
  }();
  // Keeps the once-only build from being dropped as unused.
  benchmark::DoNotOptimize(bDone);
  // The size the session is open on: repetitions and arguments of the same size keep it, another
  // size opens two new connections on that size's database.
  static int iSession_Types = 0;
  if (iSession_Types == ATypes) return;
  Set_Session_Connections(Open_ADO_Connection(Connection_String(ATypes), Kind()),
                          Open_ADO_Connection(Connection_String(ATypes), Kind()));
  iSession_Types = ATypes;
}

// The direct side's connection to each size's file (or server database),
// opened at its first use (the file as the library opens it) and kept to the
// end, as the library keeps its own: a connection opened per repetition ran
// each repetition cold.
std::map<int, sqlite3*> Direct_Files;
std::map<int, std::unique_ptr<TODBC_Direct>> Direct_Servers;
// The first call for a size inserts a null entry through operator[] and opens the file into it;
// later calls give the same connection.
sqlite3* Direct(int ATypes) {
  sqlite3*& pDB = Direct_Files[ATypes];
  if (pDB == nullptr) pDB = Bench_Open_Direct(Database_Path(ATypes));
  return pDB;
}
// The same for the server: one TODBC_Direct per size, made at its first use.
TODBC_Direct& Direct_ODBC(int ATypes) {
  std::unique_ptr<TODBC_Direct>& pDB = Direct_Servers[ATypes];
  if (!pDB) pDB = std::make_unique<TODBC_Direct>(Connection_String(ATypes));
  return *pDB;
}
// Run by main after the benchmarks, before the files are removed or the databases dropped;
// clearing Direct_Servers destroys each TODBC_Direct.
void Close_Direct() {
  for (auto& [iTypes, pDB] : Direct_Files) sqlite3_close(pDB);
  Direct_Files.clear();
  Direct_Servers.clear();
}

// On Linux ru_maxrss is in kilobytes and never goes down, so a difference of two readings is how
// far the peak rose between them.
long Peak_RSS_KiB() {
  rusage Usage{};
  getrusage(RUSAGE_SELF, &Usage);
  return Usage.ru_maxrss;
}

void BM_Load_Structure(benchmark::State& State) {
  const int iNb_Object_Types = static_cast<int>(State.range(0));
  Prepare(iNb_Object_Types);
  // Read after Prepare, so building the databases is not in the rise.
  const long iPeak_Before = Peak_RSS_KiB();
  for (auto _ : State) {
    Load_Structure();
    benchmark::DoNotOptimize(Get_OL_Attribute_Complete()->Count());
  }
  // Every attribute has a right for the user, so the cache must hold types × 20, e.g. 300 types
  // give 6,000.
  if (Get_OL_Attribute_Complete()->Count() != iNb_Object_Types * iNb_Attributes_Per_Type)
    State.SkipWithError("not every attribute was loaded");
  // The process's peak, and how much the loads (one cache in place while the next is built) raised it.
  State.counters["peak_rss_MiB"] = static_cast<double>(Peak_RSS_KiB()) / 1024.0;
  State.counters["peak_rise_MiB"] = static_cast<double>(Peak_RSS_KiB() - iPeak_Before) / 1024.0;
}

// --- the plainest direct code: the same statements into plain structs

struct TPlain_Object_Type {
  int iID, iParent, iOrder, iIcon, iType, iRight;
  bool bFolder, bDistinct, bVisible;
  int iTag;
  std::string sName, sDescription, sProcesses;
};
struct TPlain_Attribute {
  // The attribute's integer columns in statement order; both reads fill 27 places and leave the
  // last one at the zero given by A{}.
  int iValues[28];
  double fLower, fUpper;
  int iRight;
  std::string sName;
  std::vector<int> vUnits;
};
struct TPlain_Named {
  int iID;
  std::string sName;
  // A link type's nine integer columns after its key and name; unit rows leave them at zero.
  int iValues[9];
};

// Per object type, the highest right the user ?1 has through any of his groups; the INNER JOIN on
// it drops types he has no right on.
const char sRights_OT[] =
    "(SELECT R.ID_S_Object_Type AS ID_Item, MAX(R.iRight) AS iRight FROM RM_Right_Object_Type R INNER JOIN "
    "RM_Users_Group_User UGU ON UGU.ID_RM_Users_Group = R.ID_RM_Users_Group INNER JOIN RM_User U ON U.ID_RM_User = "
    "UGU.ID_RM_User WHERE U.ID_RM_User = ?1 GROUP BY R.ID_S_Object_Type)";
const char sRights_Attribute[] =
    "(SELECT R.ID_S_Attribute AS ID_Item, MAX(R.iRight) AS iRight FROM RM_Right_Attribute R INNER JOIN "
    "RM_Users_Group_User UGU ON UGU.ID_RM_Users_Group = R.ID_RM_Users_Group INNER JOIN RM_User U ON U.ID_RM_User = "
    "UGU.ID_RM_User WHERE U.ID_RM_User = ?1 GROUP BY R.ID_S_Attribute)";

// sqlite3_column_text gives NULL for a NULL column, read here as an empty string.
std::string Text(sqlite3_stmt* AStmt, int ACol) {
  const unsigned char* p = sqlite3_column_text(AStmt, ACol);
  return p ? std::string(reinterpret_cast<const char*>(p)) : std::string();
}

// The statement is prepared and finalized on each call; the unit and link statements have no ?1,
// so the bind has nothing to set there.
template <class TRow_Reader>
void Read(sqlite3* ADB, const std::string& ASQL, TRow_Reader AReader) {
  sqlite3_stmt* pStmt = nullptr;
  if (sqlite3_prepare_v2(ADB, ASQL.c_str(), -1, &pStmt, nullptr) != SQLITE_OK) throw std::runtime_error(ASQL);
  sqlite3_bind_int(pStmt, 1, iUser);
  while (sqlite3_step(pStmt) == SQLITE_ROW) AReader(pStmt);
  sqlite3_finalize(pStmt);
}

// The same statements through ODBC on the server, the user written into
// them; the numbers bound (a NULL read as 0, as sqlite3_column_int gives it),
// the texts, put last, read through SQLGetData.
std::string With_User(std::string ASQL) {
  // Each "?1" becomes the user's number, e.g. "U.ID_RM_User = ?1" becomes "U.ID_RM_User = 1"; the
  // search restarts from the start after each change and stops once none is left.
  for (size_t i = ASQL.find("?1"); i != std::string::npos; i = ASQL.find("?1")) ASQL.replace(i, 2, std::to_string(iUser));
  return ASQL;
}

// The first NBound columns are bound as integers once; the reader takes them from Values and reads
// any later column as text.
template <int NBound, class TRow_Reader>
void Read_ODBC(TODBC_Direct& ADB, const std::string& ASQL, TRow_Reader AReader) {
  TODBC_Direct::TRows Rows(ADB, With_User(ASQL));
  SQLINTEGER Values[NBound] = {};
  for (int i = 0; i < NBound; ++i) Rows.Bind(i + 1, Values[i]);
  // The NULL check runs on every row, so a NULL number reaches the reader as 0, as on the file
  // side.
  while (Rows.Next()) {
    for (int i = 0; i < NBound; ++i)
      if (Rows.Null(i + 1)) Values[i] = 0;
    AReader(Rows, Values);
  }
}

void Plain_Reads_ODBC(benchmark::State& State, int ATypes) {
  TODBC_Direct& DB = Direct_ODBC(ATypes);
  for (auto _ : State) {
    std::vector<TPlain_Named> vUnits, vLink_Types;
    std::vector<TPlain_Object_Type> vObject_Types;
    std::vector<TPlain_Attribute> vAttributes;
    Read_ODBC<1>(DB, "SELECT ID_S_Unit, sName FROM S_Unit ORDER BY ID_S_Unit",
                 [&](TODBC_Direct::TRows& R, const SQLINTEGER* v) { vUnits.push_back({v[0], R.Text(2), {}}); });
    // Ten integers (key, parent, order, icon, folder, type, distinct, visible, right, tag), then
    // the three texts from column 11.
    Read_ODBC<10>(DB,
                  std::string("SELECT OT.ID_S_Object_Type, OT.ID_S_Object_Type_Parent, OT.iOrder, OT.iIcon, "
                              "OT.bFolder, OT.iType, OT.bDistinct_Names, OT.bVisible, RT.iRight, OT.iTag, OT.sName, "
                              "OT.sDescription, OT.sProcesses FROM S_Object_Type OT INNER JOIN ") +
                      sRights_OT + " RT ON RT.ID_Item = OT.ID_S_Object_Type ORDER BY OT.ID_S_Object_Type",
                  [&](TODBC_Direct::TRows& R, const SQLINTEGER* v) {
                    // The texts are read in column order, 11 to 13, before the row is built.
                    std::string sName = R.Text(11), sDescription = R.Text(12), sProcesses = R.Text(13);
                    vObject_Types.push_back({v[0], v[1], v[2], v[3], v[5], v[8], v[4] != 0, v[6] != 0, v[7] != 0, v[9],
                                             std::move(sName), std::move(sDescription), std::move(sProcesses)});
                  });
    // The attribute's 28 integers, its right, then the bounds (bound as doubles) and its name.
    {
      // Read by hand, unlike the others, because two of its columns are bound as doubles.
      TODBC_Direct::TRows Rows(
          DB, With_User(std::string("SELECT PE.ID_Propriete_Entite, PE.Ordre, PE.ID_Pere, PE.Tracable, PE.Dynamique, "
                                    "PE.ID_Entite_information, PE.ID_Type_Lien, PE.ID_Unite_Principale, "
                                    "PE.ID_Propriete_Heritee, PE.ID_Type_Document, PE.Liste, PE.Aff_Precision, "
                                    "PE.Borne_Inf_Inc, PE.Borne_Sup_Inc, PE.Forcer_Conversion_Unite, PE.Heritee, "
                                    "PE.Type_Donnee, PE.ID_S_Table_Type, PE.Aff_Format, PE.Aff_Digits, "
                                    "PE.ID_Type_Entite, PE.iTag, PE.bDisplay_Table, PE.bTranspose, "
                                    "PE.bDisplay_Series_Name, PE.bDisplay_Indexes, PE.iView_Type, RA.iRight, "
                                    "PE.Borne_Inf, PE.Borne_Sup, PE.Nom FROM Propriete_Entite PE INNER JOIN ") +
                        sRights_Attribute + " RA ON RA.ID_Item = PE.ID_Propriete_Entite ORDER BY PE.ID_Propriete_Entite"));
      SQLINTEGER Values[28] = {};
      double fLower = 0, fUpper = 0;
      for (int i = 0; i < 28; ++i) Rows.Bind(i + 1, Values[i]);
      Rows.Bind(29, fLower);
      Rows.Bind(30, fUpper);
      while (Rows.Next()) {
        TPlain_Attribute A{};
        // Columns 1 to 27 are the attribute's integers; column 28 is the right, kept apart as on
        // the file side.
        for (int i = 0; i < 27; ++i) A.iValues[i] = Rows.Null(i + 1) ? 0 : Values[i];
        A.iRight = Values[27];
        A.fLower = Rows.Null(29) ? 0 : fLower;
        A.fUpper = Rows.Null(30) ? 0 : fUpper;
        A.sName = Rows.Text(31);
        vAttributes.push_back(std::move(A));
      }
    }
    Read_ODBC<2>(DB,
                 std::string("SELECT PU.ID_Unite, PU.ID_Propriete_Entite FROM PEntite_Unite PU INNER JOIN ") +
                     sRights_Attribute + " RA ON RA.ID_Item = PU.ID_Propriete_Entite ORDER BY PU.ID_Propriete_Entite",
                 [&](TODBC_Direct::TRows&, const SQLINTEGER* v) {
                   // Attributes are in key order and keys are dense here: the row is found directly.
                   const size_t i = static_cast<size_t>(v[1] - 1);
                   // With dense keys, attribute 24 sits at place 23; a key past the list's end is
                   // dropped.
                   if (i < vAttributes.size()) vAttributes[i].vUnits.push_back(v[0]);
                 });
    Read_ODBC<10>(DB,
                  "SELECT ID_S_Link_Type, ID_S_Object_Type_Source, ID_S_Object_Type_Destination, bMultiplicity, "
                  "bMultiplicity_Inv, bAssociativity, ID_S_Object_Filtering, ID_S_Object_Filtering_Inv, bTranspose, "
                  "bTranspose_Inv, sName FROM S_Link_Type ORDER BY ID_S_Link_Type",
                  [&](TODBC_Direct::TRows& R, const SQLINTEGER* v) {
                    // Columns 2 to 10 go to iValues[0] to iValues[8], the name is column 11.
                    TPlain_Named L{v[0], R.Text(11), {}};
                    for (int c = 1; c < 10; ++c) L.iValues[c - 1] = v[c];
                    vLink_Types.push_back(std::move(L));
                  });
    // Keeps the filled vectors from being treated as unused.
    benchmark::DoNotOptimize(vAttributes.data());
    benchmark::DoNotOptimize(vObject_Types.data());
  }
}

void BM_Plain_Reads(benchmark::State& State) {
  const int iTypes = static_cast<int>(State.range(0));
  Prepare(iTypes);
  // The server goes through ODBC; the rest of this function reads the file.
  if (Bench_On_MariaDB()) return Plain_Reads_ODBC(State, iTypes);
  // Opened once per size and kept, so only the first repetition opens the file.
  sqlite3* pDB = Direct(iTypes);
  for (auto _ : State) {
    std::vector<TPlain_Named> vUnits, vLink_Types;
    std::vector<TPlain_Object_Type> vObject_Types;
    std::vector<TPlain_Attribute> vAttributes;
    Read(pDB, "SELECT ID_S_Unit, sName FROM S_Unit ORDER BY ID_S_Unit",
         [&](sqlite3_stmt* s) { vUnits.push_back({sqlite3_column_int(s, 0), Text(s, 1), {}}); });
    Read(pDB,
         std::string("SELECT OT.ID_S_Object_Type, OT.sName, OT.ID_S_Object_Type_Parent, OT.iOrder, OT.iIcon, "
                     "OT.bFolder, OT.iType, OT.bDistinct_Names, OT.bVisible, RT.iRight, OT.iTag, OT.sDescription, "
                     "OT.sProcesses FROM S_Object_Type OT INNER JOIN ") +
             sRights_OT + " RT ON RT.ID_Item = OT.ID_S_Object_Type ORDER BY OT.ID_S_Object_Type",
         [&](sqlite3_stmt* s) {
           // Columns: 0 key, 1 name, 2 parent, 3 order, 4 icon, 5 folder, 6 type, 7 distinct, 8
           // visible, 9 right, 10 tag, 11 and 12 the other texts; the braces follow the struct's
           // field order.
           vObject_Types.push_back({sqlite3_column_int(s, 0), sqlite3_column_int(s, 2), sqlite3_column_int(s, 3),
                                    sqlite3_column_int(s, 4), sqlite3_column_int(s, 6), sqlite3_column_int(s, 9),
                                    sqlite3_column_int(s, 5) != 0, sqlite3_column_int(s, 7) != 0,
                                    sqlite3_column_int(s, 8) != 0, sqlite3_column_int(s, 10), Text(s, 1), Text(s, 11),
                                    Text(s, 12)});
         });
    Read(pDB,
         std::string("SELECT PE.ID_Propriete_Entite, PE.Nom, PE.Ordre, PE.ID_Pere, PE.Tracable, PE.Dynamique, "
                     "PE.ID_Entite_information, PE.ID_Type_Lien, PE.ID_Unite_Principale, PE.ID_Propriete_Heritee, "
                     "PE.ID_Type_Document, PE.Liste, PE.Aff_Precision, PE.Borne_Inf, PE.Borne_Sup, PE.Borne_Inf_Inc, "
                     "PE.Borne_Sup_Inc, PE.Forcer_Conversion_Unite, PE.Heritee, PE.Type_Donnee, PE.ID_S_Table_Type, "
                     "PE.Aff_Format, PE.Aff_Digits, PE.ID_Type_Entite, PE.iTag, PE.bDisplay_Table, PE.bTranspose, "
                     "PE.bDisplay_Series_Name, PE.bDisplay_Indexes, PE.iView_Type, RA.iRight FROM Propriete_Entite PE "
                     "INNER JOIN ") +
             sRights_Attribute + " RA ON RA.ID_Item = PE.ID_Propriete_Entite ORDER BY PE.ID_Propriete_Entite",
         [&](sqlite3_stmt* s) {
           TPlain_Attribute A{};
           A.sName = Text(s, 1);
           int j = 0;
           // Every column but the name (1), the bounds (13, 14) and the right (30) goes to iValues
           // in order, 27 in all.
           for (int c = 0; c < 31; ++c)
             if (c != 1 && c != 13 && c != 14 && c != 30 && j < 28) A.iValues[j++] = sqlite3_column_int(s, c);
           A.fLower = sqlite3_column_double(s, 13);
           A.fUpper = sqlite3_column_double(s, 14);
           A.iRight = sqlite3_column_int(s, 30);
           vAttributes.push_back(std::move(A));
         });
    Read(pDB,
         std::string("SELECT PU.ID_Unite, PU.ID_Propriete_Entite FROM PEntite_Unite PU INNER JOIN ") +
             sRights_Attribute + " RA ON RA.ID_Item = PU.ID_Propriete_Entite ORDER BY PU.ID_Propriete_Entite",
         [&](sqlite3_stmt* s) {
           // Attributes are in key order and keys are dense here: the row is found directly.
           const size_t i = static_cast<size_t>(sqlite3_column_int(s, 1) - 1);
           if (i < vAttributes.size()) vAttributes[i].vUnits.push_back(sqlite3_column_int(s, 0));
         });
    Read(pDB,
         "SELECT ID_S_Link_Type, sName, ID_S_Object_Type_Source, ID_S_Object_Type_Destination, bMultiplicity, "
         "bMultiplicity_Inv, bAssociativity, ID_S_Object_Filtering, ID_S_Object_Filtering_Inv, bTranspose, "
         "bTranspose_Inv FROM S_Link_Type ORDER BY ID_S_Link_Type",
         [&](sqlite3_stmt* s) {
           TPlain_Named L{sqlite3_column_int(s, 0), Text(s, 1), {}};
           // Columns 2 to 10 are the link type's nine integers.
           for (int c = 2; c < 11; ++c) L.iValues[c - 2] = sqlite3_column_int(s, c);
           vLink_Types.push_back(std::move(L));
         });
    benchmark::DoNotOptimize(vAttributes.data());
    benchmark::DoNotOptimize(vObject_Types.data());
  }
}
}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  // Both benchmarks run at each of the four sizes; real time counts the time spent waiting on the
  // file or the server.
  for (auto* p : {benchmark::RegisterBenchmark("Load_Structure", BM_Load_Structure),
                  benchmark::RegisterBenchmark("Plain_Reads", BM_Plain_Reads)})
    for (int iTypes : Sizes) p->Arg(iTypes)->Unit(benchmark::kMillisecond)->UseRealTime();
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  // The direct connections and then the library's session end before their files are removed or
  // their databases dropped.
  Close_Direct();
  Reset_DB_Session();
  for (int iTypes : Sizes) {
    // A file run removes its files; a server run drops each size's database through a connection
    // to the server itself.
    if (!Bench_On_MariaDB()) {
      std::filesystem::remove(Database_Path(iTypes));
      continue;
    }
    TADOConnection Admin;
    Admin.Open(Bench_MySQL_Server_String());
    Admin.Execute("DROP DATABASE IF EXISTS " + Server_Database(iTypes));
  }
  return 0;
}
