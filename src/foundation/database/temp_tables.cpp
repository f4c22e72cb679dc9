#include "foundation/database/temp_tables.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "foundation/objects/object_lists.h"
#include "foundation/helpers/coded_error.h"
#include "foundation/database/connection_errors.h"
#include "foundation/database/db_session.h"
#include "foundation/database/query_layer.h"
#include "platform/object_list.h"
#include "platform/text/string_list.h"
#include "platform/sys_utils.h"

namespace {

constexpr int iMax_Create_Attempts = 10;

std::string Format_Table_Name(const std::string& APattern, int32_t AUser_ID, int32_t ACounter) {
  // The patterns are the library's own "name_%d_%d".
  std::string sResult = APattern;
  for (int32_t iValue : {AUser_ID, ACounter}) {
    const size_t iPos = sResult.find("%d");
    if (iPos == std::string::npos) break;
    sResult.replace(iPos, 2, std::to_string(iValue));
  }
  return sResult;
}

int32_t Read_ID(const std::string& AItem, const char* AFunction_Name) {
  int32_t iID = 0;
  std::string sItem = AItem;
  sItem.erase(0, sItem.find_first_not_of(" \t"));
  sItem.erase(sItem.find_last_not_of(" \t") + 1);
  if (!TryStrToInt(sItem, iID))
    throw EDev(std::string(AFunction_Name) + ": \"" + AItem + "\" is not an identifier.");
  return iID;
}

std::vector<int32_t> Read_IDs(const TStringList* ASL_IDs, const char* AFunction_Name) {
  std::vector<int32_t> IDs;
  if (!ASL_IDs) return IDs;
  IDs.reserve(ASL_IDs->Count());
  for (int i = 0; i < ASL_IDs->Count(); ++i) IDs.push_back(Read_ID(ASL_IDs->Strings(i), AFunction_Name));
  return IDs;
}

// The active user's attribute or link table; before any login there is none,
// and an empty name would only give an SQL syntax error.
std::string User_Table(const std::string& ATable_Name) {
  if (ATable_Name.empty()) throw ENo_User_Connected();
  return ATable_Name;
}

const char* const sAttribute_Insert =
    "INSERT INTO %T (ID_Propriete_Entite) SELECT ID_Propriete_Entite FROM Propriete_Entite ";

std::string Attribute_Insert_Head() {
  std::string sHead = sAttribute_Insert;
  sHead.replace(sHead.find("%T"), 2, User_Table(Get_Temp_Attribute_Table_Name()));
  return sHead;
}

// One statement per batch of at most 951 identifiers; with AParam_For_One a
// batch of one identifier is bound as a parameter.
int32_t Fill_Attribute_Batches(const std::vector<int32_t>& AIDs, bool AParam_For_One) {
  int32_t iRows = 0;
  auto Query = Create_Query();
  const std::string sHead = Attribute_Insert_Head();
  for (size_t iFirst = 0; iFirst < AIDs.size(); iFirst += iMax_IDs_Per_Statement) {
    const size_t iLast = std::min(AIDs.size(), iFirst + iMax_IDs_Per_Statement);
    if (AParam_For_One && iLast - iFirst == 1) {
      Query->Set_SQL(sHead + "WHERE ID_Propriete_Entite = :pID_S_Attribute ");
      Set_Param_Integer(*Query, "pID_S_Attribute", AIDs[iFirst], false);
    } else {
      Query->Set_SQL(sHead + "WHERE ID_Propriete_Entite " + Get_SQL_In_Clause(Join_IDs(AIDs, iFirst, iLast), true));
    }
    iRows += Exec_SQL(*Query, nullptr, true);
  }
  return iRows;
}

}  // namespace

std::string Join_IDs(const std::vector<int32_t>& AIDs, size_t AFirst, size_t ALast) {
  std::string sResult;
  for (size_t i = AFirst; i < ALast; ++i) {
    if (i > AFirst) sResult += ',';
    sResult += std::to_string(AIDs[i]);
  }
  return sResult;
}

std::string Create_Temp_Table(const std::string& APattern, const std::string& AColumns, int32_t& ACounter) {
  const int32_t iUser_ID = Get_Active_User_ID_For_Tables();
  TADOConnection& Connection = Get_Main_Connection();
  for (int iAttempt = 1;; ++iAttempt) {
    const std::string sName = Format_Table_Name(APattern, iUser_ID, ACounter);
    ++ACounter;
    try {
      // On the MySQL kind a plain CREATE TABLE commits the open transaction;
      // a TEMPORARY one does not, and is the session's own anyway. On the
      // embedded kind a TEMP table lives in the connection's memory: making,
      // filling and dropping it syncs nothing to the file.
      const TDB_Type iKind = Connection_Kind(Connection);
      const char* sCreate = iKind == dbtMySQL    ? "CREATE TEMPORARY TABLE "
                            : iKind == dbtACCESS ? "CREATE TEMP TABLE "
                                                 : "CREATE TABLE ";
      Connection.Execute(sCreate + sName + " (" + AColumns + ") ");
      DB_Session().Temp_Tables.push_back(sName);
      return sName;
    } catch (const EDatabaseError&) {
      // Most likely a table of that name left by an earlier session.
      if (iAttempt >= iMax_Create_Attempts) throw;
    }
  }
}

std::string Text_Column_Type(TDB_Type AKind, int ALength) {
  const std::string sLength = "(" + std::to_string(ALength) + ")";
  switch (AKind) {
    case dbtORACLE: return "nvarchar2" + sLength;
    case dbtMySQL: return "VARCHAR" + sLength + " CHARACTER SET utf8mb4";
    default: return "nvarchar" + sLength;
  }
}

std::string Create_Temp_Object_Table() {
  // On the embedded kind an INTEGER key is the row's own key: one tree to
  // fill and search instead of the rows and an index beside them.
  const TDB_Type iKind = Connection_Kind(Get_Main_Connection());
  const std::string sColumns = std::string(iKind == dbtACCESS ? "ID_Entite INTEGER" : "ID_Entite int") +
                               " NOT NULL PRIMARY KEY, Nom_Entite " + Text_Column_Type(iKind, 255) + " NULL";
  return Create_Temp_Table("tmpObject_%d_%d", sColumns, DB_Session().iTemp_Object_Table_Counter);
}

void Drop_Temp_Table(const std::string& ATable_Name) {
  // Only a table this session made: a name dropped already, or never made
  // here, may be that of a table of the database.
  if (!Is_Registered_Temp_Table(ATable_Name)) return;
  try {
    TADOConnection& Connection = Get_Main_Connection();
    const TDB_Type iKind = Connection_Kind(Connection);
    if (iKind == dbtMySQL)
      Connection.Execute("DROP TEMPORARY TABLE IF EXISTS " + ATable_Name);  // no commit either
    else if (iKind == dbtACCESS)
      // The connection's own TEMP table, never the file's table it hides:
      // once the connection closed, the name is all that is left of it.
      Connection.Execute("DROP TABLE temp." + ATable_Name);
    else
      Drop_Table(ATable_Name, Connection, nullptr, false, false);
  } catch (...) {
    // Never raises: the table may already be gone with its connection.
  }
  auto& Tables = DB_Session().Temp_Tables;
  Tables.erase(std::remove(Tables.begin(), Tables.end(), ATable_Name), Tables.end());
}

bool Is_Registered_Temp_Table(const std::string& ATable_Name) {
  const auto& Tables = DB_Session().Temp_Tables;
  return !ATable_Name.empty() && std::find(Tables.begin(), Tables.end(), ATable_Name) != Tables.end();
}

void Create_User_Temp_Tables() {
  TDB_Session& Session = DB_Session();
  int32_t iCounter = 0;
  Session.sTemp_Attribute_Table =
      Create_Temp_Table("tmpAttribute_%d_%d", "ID_Propriete_Entite int NOT NULL PRIMARY KEY", iCounter);
  iCounter = 0;
  Session.sTemp_Link_Table = Create_Temp_Table(
      "tmpLink_%d_%d", "ID_S_Object_Source int NOT NULL,ID_S_Object_Destination int NOT NULL, ID_S_Attribute int",
      iCounter);
}

std::string Get_Temp_Attribute_Table_Name() { return DB_Session().sTemp_Attribute_Table; }
std::string Get_Temp_Link_Table_Name() { return DB_Session().sTemp_Link_Table; }

std::string Get_SQL_In_Clause(const std::string& AID_List, bool APositive) {
  if (AID_List.empty()) return "";
  std::vector<int32_t> IDs;
  size_t iStart = 0;
  while (true) {
    const size_t iComma = AID_List.find(',', iStart);
    IDs.push_back(Read_ID(AID_List.substr(iStart, iComma - iStart), "Get_SQL_In_Clause"));
    if (iComma == std::string::npos) break;
    iStart = iComma + 1;
  }
  const std::string sList = Join_IDs(IDs, 0, IDs.size());
  if (AID_List.find(',') != std::string::npos) return (APositive ? " IN (" : " NOT IN (") + sList + ") ";
  return (APositive ? "=" : "<>") + sList + " ";
}

int32_t Fill_Attribute_Table_From_SL(const TStringList* ASL_IDs, bool AEmpty_First) {
  const std::string sTable = User_Table(Get_Temp_Attribute_Table_Name());
  if (AEmpty_First) Clear_Table(sTable, Get_Main_Connection(), nullptr, true);
  const std::vector<int32_t> IDs = Read_IDs(ASL_IDs, "Fill_Attribute_Table_From_SL");
  if (IDs.empty()) return 0;
  return Fill_Attribute_Batches(IDs, true);
}

int32_t Fill_Attribute_Table_From_OL(TObjectList* AOL_Objects, bool AEmpty_First) {
  TStringList SL_IDs;
  SL_IDs.Set_Sorted(true);
  SL_IDs.Set_Duplicates(dupIgnore);
  if (AOL_Objects) Add_IDs_To_SL(AOL_Objects, &SL_IDs);
  return Fill_Attribute_Table_From_SL(&SL_IDs, AEmpty_First);
}

void Prepare_Attribute_Filter(const TStringList* ASL_IDs, std::string& ACondition, std::string& ATable_Name,
                              bool AForce) {
  const std::vector<int32_t> IDs = Read_IDs(ASL_IDs, "Prepare_Attribute_Filter");
  ACondition.clear();
  ATable_Name.clear();
  if (IDs.size() > 1 || AForce) {
    ATable_Name = User_Table(Get_Temp_Attribute_Table_Name());
    Clear_Table(ATable_Name, Get_Main_Connection(), nullptr, true);
    Fill_Attribute_Batches(IDs, false);
  } else if (IDs.size() == 1) {
    ACondition = Get_SQL_In_Clause(std::to_string(IDs[0]), true);
  }
}

int32_t Fill_Object_Table_From_Link_Table(const std::string& AObject_Table_Name, bool AEmpty_First) {
  if (!Is_Registered_Temp_Table(AObject_Table_Name))
    throw EDev("Fill_Object_Table_From_Link_Table: \"" + AObject_Table_Name +
               "\" is not a temporary table of this session.");
  const std::string L = User_Table(Get_Temp_Link_Table_Name());
  TADOConnection& Connection = Get_Main_Connection();
  if (AEmpty_First) Clear_Table(AObject_Table_Name, Connection, nullptr, true);
  const std::string& O = AObject_Table_Name;
  auto Query = Create_Query();
  Query->Set_SQL("INSERT INTO " + O + " (ID_Entite,Nom_Entite) SELECT " + L + ".ID_S_Object_Destination, Entite.Nom FROM (" +
                 L + " INNER JOIN Entite ON Entite.ID_Entite = " + L + ".ID_S_Object_Destination ) GROUP BY " + L +
                 ".ID_S_Object_Destination,Entite.Nom ");
  return Exec_SQL(*Query, nullptr, true);
}

int32_t Fill_Link_Table(const std::string& AObject_Table_Name, int32_t AID_Link_Type, bool AReverse,
                        int32_t AID_Link_Type_2, bool AEmpty_First) {
  // The name comes from outside the library: only a table it created may
  // reach the SQL text.
  if (!Is_Registered_Temp_Table(AObject_Table_Name))
    throw EDev("Fill_Link_Table_From_Object_Table: \"" + AObject_Table_Name +
               "\" is not a temporary table of this session.");
  const std::string L = User_Table(Get_Temp_Link_Table_Name());
  const std::string& O = AObject_Table_Name;
  if (AEmpty_First) Clear_Table(L, Get_Main_Connection(), nullptr, true);
  auto Query = Create_Query();
  const std::string sInsert = "INSERT INTO " + L + " (ID_S_Object_Source,ID_S_Object_Destination) ";
  if (AID_Link_Type_2 <= 0) {
    const std::string sSide = AReverse ? "ID_Entite_Destination" : "ID_Entite_Source";
    const std::string sOther = AReverse ? "ID_Entite_Source" : "ID_Entite_Destination";
    Query->Set_SQL(sInsert + "SELECT Lien." + sSide + ", Lien." + sOther + " FROM (Lien INNER JOIN " + O + " ON " + O +
                   ".ID_Entite = Lien." + sSide + ") WHERE Lien.ID_Type_Lien = :pID_Link_Type ");
    Set_Param_Integer(*Query, "pID_Link_Type", AID_Link_Type, false);
  } else {
    Query->Set_SQL(sInsert +
                   "SELECT L1.ID_Entite_Destination, L2.ID_Entite_Destination FROM ((Lien L1 INNER JOIN Lien L2 ON "
                   "L1.ID_Entite_Source = L2.ID_Entite_Source) INNER JOIN " + O + " ON " + O +
                   ".ID_Entite = L2.ID_Entite_Destination) WHERE L1.ID_Type_Lien = :pID_Link_Type_Left AND "
                   "L2.ID_Type_Lien = :pID_Link_Type_Right ");
    Set_Param_Integer(*Query, "pID_Link_Type_Left", AID_Link_Type, false);
    Set_Param_Integer(*Query, "pID_Link_Type_Right", AID_Link_Type_2, false);
  }
  return Exec_SQL(*Query, nullptr, true);
}
