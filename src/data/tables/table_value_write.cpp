// Table values against the database: the readers' completion step, the
// comparison with a stored copy, the write of the table with its series,
// cells and graph images, and Write_Data's checks.
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <unordered_map>
#include <vector>

#include "data/attribute_sets/attribute_sets.h"
#include "data/data_state.h"
#include "data/tables/data_tables.h"
#include "data/values/data_values.h"
#include "data/values/value_tables.h"
#include "foundation/database/db_session.h"
#include "foundation/database/nested_transactions.h"
#include "foundation/database/query_layer.h"
#include "foundation/database/row_description.h"
#include "foundation/database/write_support.h"
#include "foundation/helpers/file_helpers.h"
#include "foundation/helpers/number_helpers.h"
#include "foundation/helpers/text_helpers.h"
#include "lumden/exception.h"
#include "lumden/object_lists.h"
#include "lumden/office.h"
#include "lumden/startup.h"
#include "lumden/structure_cache.h"
#include "lumden/table_types.h"
#include "lumden/type_codes.h"
#include "platform/sys_utils.h"
#include "platform/text/format.h"
#include "platform/text/ustring.h"
#include "structure/metamodel/attributes.h"

namespace fs = std::filesystem;

namespace {
// The rows of the series and of their cells, their columns named once for
// the statements (the series' in the order of their row constructor, which
// the loader selects; the cells' reader keeps its own order, series first).
// The writers bind them through ":p" + column. An update touches only a row
// of the parent it names: the parent column, fixed once stored, is in its
// WHERE clause.
struct TOwned_Row : TRow_Layout {
  TOwned_Row(const char* ATable, const char* AParent, std::vector<TColumn_Spec> AColumns)
      : TRow_Layout(ATable, std::move(AColumns)),
        sScoped_Update(Update() + " AND " + AParent + " = :p" + AParent) {}
  std::string sScoped_Update;
};

const TOwned_Row& Cell_Row() {
  static const TOwned_Row Row("Donnee_Valeur_Tableau", "ID_Donnee_Colonne",
                              {{"Valeur", ckText, nrOf_Kind, cwAlways},
                               {"Ordre", ckInteger, nrOf_Kind, cwAlways},
                               {"ID_Donnee_Colonne", ckInteger, nrOf_Kind, cwOn_Insert},
                               {"Search_Value", ckText, nrOf_Kind, cwAlways}});
  return Row;
}

const TOwned_Row& Series_Row() {
  static const TOwned_Row Row("Donnee_Colonne", "ID_Donnee_Tableau",
                              {{"ID_Donnee_Tableau", ckInteger, nrOf_Kind, cwOn_Insert},
                               {"ID_S_Series_Type", ckInteger, nrOf_Kind, cwAlways},
                               {"Nom", ckText, nrOf_Kind, cwAlways},
                               {"Ordre", ckInteger, nrOf_Kind, cwAlways},
                               {"Search_Name", ckText, nrOf_Kind, cwAlways}});
  return Row;
}
}  // namespace

// --- reading

void Complete_Tables(const std::vector<TD_Data*>& ATables, const std::string& ACondition) {
  if (ATables.empty()) return;
  std::unordered_map<int32_t, TD_Data_Table*> By_Key;
  for (TD_Data* pValue : ATables)
    if (auto* pTable = dynamic_cast<TD_Data_Table*>(pValue)) By_Key.emplace(pTable->ID, pTable);
  const std::string sTables = "SELECT ID_Donnee_Tableau FROM Donnee_Tableau WHERE " + ACondition;
  auto Query = Create_Query(2);
  Query->Set_SQL(
      "SELECT " + Series_Row().Select_List("C") +
      " FROM Donnee_Colonne C LEFT JOIN S_Series_Type ST ON ST.ID_S_Series_Type = C.ID_S_Series_Type "
      "WHERE C.ID_Donnee_Tableau IN (" + sTables + ") ORDER BY ST.iOrder, C.Ordre, C.ID_Donnee_Colonne");
  std::unordered_map<int32_t, TD_Series*> Series;
  for (Query->Open(); !Query->Eof(); Query->Next()) {
    auto It = By_Key.find(Query->Fields(1).AsInteger());
    if (It == By_Key.end()) continue;
    auto* pSeries = new TD_Series(*Query);
    It->second->Get_OL_Series()->Add(pSeries);
    Series.emplace(pSeries->ID, pSeries);
  }
  if (Series.empty()) return;
  Query->Set_SQL(
      "SELECT ID_Donnee_Colonne, ID_Donnee_Valeur_Tableau, Valeur, Ordre FROM Donnee_Valeur_Tableau WHERE "
      "ID_Donnee_Colonne IN (SELECT ID_Donnee_Colonne FROM Donnee_Colonne WHERE ID_Donnee_Tableau IN (" +
      sTables + ")) ORDER BY ID_Donnee_Colonne, Ordre, ID_Donnee_Valeur_Tableau");
  // Rows of one series come together: its list is looked up once per run,
  // and the run's cells go into it at once, sized once.
  std::vector<std::unique_ptr<TD_Data_Table_Value>> Run;
  TD_Series* pLast = nullptr;
  auto End_Run = [&] {
    if (!pLast || Run.empty()) return;
    TObjectList& Cells = *pLast->Get_OL_Table_Value();
    Cells.Capacity(Cells.Count() + static_cast<int>(Run.size()));
    for (auto& pCell : Run) Cells.Add(pCell.release());
    Run.clear();
  };
  int32_t iLast = 0;
  for (Query->Open(); !Query->Eof(); Query->Next()) {
    const int32_t iSeries = Query->Fields(0).AsInteger();
    if (iSeries != iLast || !pLast) {
      End_Run();
      iLast = iSeries;
      auto It = Series.find(iSeries);
      pLast = It == Series.end() ? nullptr : It->second;
      if (!pLast) continue;
    }
    Run.push_back(std::make_unique<TD_Data_Table_Value>(*Query));
  }
  End_Run();
}

TS_Attribute_Set* TD_Data_Table::Get_AS_Import() {
  if (!AS_Import) {
    std::unique_ptr<TObjectList> Sets = Create_OL_Attribute_Set(Set_Type_Bit(astData_Table), ID);
    if (ID > 0 && !Sets->Empty())
      AS_Import.reset(static_cast<TS_Attribute_Set*>(Sets->Extract_At(0)));
    else
      AS_Import = std::make_unique<TS_Attribute_Set>();
  }
  return AS_Import.get();
}

// --- comparison

namespace {
TDB_Action Compare_Table_Value(TD_Data_Table_Value& ACell, TD_Data_Table_Value* AStored) {
  if (AStored) {
    ACell.ID = AStored->ID;
    ACell.iAction = TTable_Access::Text(ACell) != TTable_Access::Text(*AStored) ? dbaModif : dbaNone;
  } else {
    ACell.ID = 0;
    ACell.iAction = dbaAdd;
  }
  // Set plainly: an empty new cell counts as deleted too (it is never stored).
  if (TTable_Access::Text(ACell).empty()) ACell.iAction = dbaDel;
  return ACell.iAction;
}

// 0 same, 1 new, 2 changed, 3 to delete.
int Compare_Series(TD_Series& ASeries, TD_Series* AStored) {
  TObjectList& Cells = TTable_Access::Cells(ASeries);
  bool bChanged = AStored && AStored->Get_OL_Table_Value()->Count() != Cells.Count();
  bool bAll_Deleted = true;
  const int iCount = Cells.Count();
  for (int i = 0; i < iCount; ++i) {
    TD_Data_Table_Value* pStored =
        AStored && i < AStored->Get_OL_Table_Value()->Count()
            ? static_cast<TD_Data_Table_Value*>(AStored->Get_OL_Table_Value()->Items(i))
            : nullptr;
    const TDB_Action iResult = Compare_Table_Value(*static_cast<TD_Data_Table_Value*>(Cells.Items(i)), pStored);
    if (iResult != dbaNone) bChanged = true;
    if (iResult != dbaDel) bAll_Deleted = false;
  }
  if (AStored)
    for (int i = iCount; i < AStored->Get_OL_Table_Value()->Count(); ++i) {
      auto* pGone = static_cast<TD_Data_Table_Value*>(static_cast<TD_Data_Table_Value*>(AStored->Get_OL_Table_Value()->Items(i))->Copy());
      pGone->iAction = dbaDel;
      Cells.Add(pGone);
      bChanged = true;
    }
  if (bAll_Deleted && ASeries.sName.empty()) {
    // The stored series in its place goes with it.
    if (AStored) ASeries.ID = AStored->ID;
    ASeries.iAction = dbaDel;
    return 3;
  }
  if (AStored) {
    ASeries.ID = AStored->ID;
    ASeries.iAction = dbaNone;
    if (ASeries.iOrder != AStored->iOrder || ASeries.sName != AStored->sName ||
        ASeries.Get_ID_Series_Type() != AStored->Get_ID_Series_Type())
      ASeries.iAction = dbaModif;
    return bChanged || ASeries.iAction == dbaModif ? 2 : 0;
  }
  ASeries.ID = 0;
  ASeries.iAction = dbaAdd;
  return 1;
}

bool Is_Series_Modified(TD_Series& ASeries) {
  if (ASeries.iAction != dbaNone) return true;
  for (TObject* p : *ASeries.Get_OL_Table_Value())
    if (static_cast<TD_Data_Table_Value*>(p)->iAction != dbaNone) return true;
  return false;
}
}  // namespace

bool TD_Data_Table::SameValue(TD_Data* AData, bool ACompare_IDs) {
  auto* pOther = dynamic_cast<TD_Data_Table*>(AData);
  if (!pOther) return false;
  TObjectList& Stored = *pOther->OL_Series;
  bool bSame = Stored.Count() == OL_Series->Count();
  bool bAll_Deleted = true;
  const int iCount = OL_Series->Count();
  for (int i = 0; i < iCount; ++i) {
    TD_Series* pStored = i < Stored.Count() ? static_cast<TD_Series*>(Stored.Items(i)) : nullptr;
    const int iResult = Compare_Series(*static_cast<TD_Series*>(OL_Series->Items(i)), pStored);
    if (iResult != 0) bSame = false;
    if (iResult != 3) bAll_Deleted = false;
  }
  for (int i = iCount; i < Stored.Count(); ++i) {
    auto* pGone = static_cast<TD_Series*>(static_cast<TD_Series*>(Stored.Items(i))->Copy());
    pGone->iAction = dbaDel;
    OL_Series->Add(pGone);
  }
  if (bAll_Deleted) Set_Action(dbaDel);
  return bSame && TD_Data::SameValue(AData, ACompare_IDs);
}

bool Table_Has_Changes(TD_Data_Table& ATable) {
  if (ATable.Get_Action() != dbaNone) return true;
  for (TObject* p : *ATable.Get_OL_Series())
    if (Is_Series_Modified(*static_cast<TD_Series*>(p))) return true;
  return false;
}

// --- checks of Write_Data

void Check_Table_For_Write(TD_Data_Table& ATable, TS_Attribute& AAttribute) {
  const int32_t iID_Table_Type = AAttribute.Get_ID_Table_Type();
  TS_Table_Type* pTable_Type = Get_Table_Type(iID_Table_Type);
  TObjectList* pTypes = pTable_Type ? pTable_Type->Get_OL_Series_Type() : nullptr;
  // Every check runs before any change, so a refused table is left as it was given.
  TS_Series_Type* pPrevious = nullptr;
  for (TObject* p : *ATable.Get_OL_Series()) {
    auto* pSeries = static_cast<TD_Series*>(p);
    if (pSeries->iAction == dbaDel) continue;
    const int32_t iType = pSeries->Get_ID_Series_Type();
    TS_Series_Type* pType = Get_Series_Type(iType);
    if (pType && pType->Get_ID_Table_Type() != iID_Table_Type)
      throw ESeries_Type_Not_Belonging_To_Table_Type(iID_Table_Type, iType);
    if (!pType || !pTypes || !Get_Object_In_OL(pTypes, iType, false)) throw ESeries_Type_Unknown(iType);
    if (pPrevious && pPrevious->ID == pType->ID) {
      if (!pType->Get_Multiple()) throw EToo_Many_Series(pType->Get_Name());
    } else if (pPrevious && pType->iOrder < pPrevious->iOrder) {
      throw ESeries_Types_Unordered();
    }
    pPrevious = pType;
    if (pType->Get_Numerical())
      for (TObject* c : *pSeries->Get_OL_Table_Value()) {
        auto* pCell = static_cast<TD_Data_Table_Value*>(c);
        const std::string sText = Trim(TTable_Access::Text(*pCell));
        if (pCell->iAction != dbaDel && !sText.empty() && std::isnan(Str_To_Float_Def(sText, NaN)))
          throw EAlpha_Value_Found(sText, pType->Get_Name());
      }
  }
  bool bAll_Deleted = true;
  for (TObject* p : *ATable.Get_OL_Series()) {
    auto* pSeries = static_cast<TD_Series*>(p);
    bool bEmpty = true;
    for (TObject* c : *pSeries->Get_OL_Table_Value()) {
      auto* pCell = static_cast<TD_Data_Table_Value*>(c);
      pCell->Set_Value(Trim(TTable_Access::Text(*pCell)));
      if (TTable_Access::Text(*pCell).empty())
        pCell->iAction = dbaDel;
      else if (pCell->iAction != dbaDel)
        bEmpty = false;
    }
    if (bEmpty && Trim(pSeries->sName).empty()) pSeries->iAction = dbaDel;
    if (pSeries->iAction != dbaDel) bAll_Deleted = false;
  }
  if (bAll_Deleted) Mark_For_Deletion(ATable);
}

// --- writing

namespace {
// The statements of the series and cells, kept prepared like the values'.
TADOQuery& Statement(const std::string& ASQL, std::unique_ptr<TADOQuery>& AOwn) {
  const TDB_Type iKind = Connection_Kind(Get_Main_Connection());
  // SQL Server and Oracle return an insert's key through a clause of its own.
  if (ASQL.rfind("INSERT", 0) == 0 && (iKind == dbtSQLServer || iKind == dbtORACLE)) {
    AOwn = Create_Query();
    AOwn->Set_SQL(ASQL);
    return *AOwn;
  }
  return Value_Statement(ASQL);
}

// Inserts the row (its new key) or updates the row AID (AID); other actions
// write nothing. ABind sets every parameter of the insert, which covers the update's.
template <class TBind>
int32_t Write_Owned_Row(const TOwned_Row& ARow, TDB_Action AAction, int32_t AID, TBind&& ABind) {
  if (AAction != dbaAdd && AAction != dbaModif) return AID;
  std::unique_ptr<TADOQuery> Own;
  TADOQuery& Query = Statement(AAction == dbaAdd ? ARow.Insert() : ARow.sScoped_Update, Own);
  ABind(Query);
  if (AAction == dbaAdd) return Exec_Insert_Get_ID(Query, ARow.Table());
  Set_Param_Integer(Query, "pID", AID, false);
  Exec_SQL(Query, nullptr, true);
  return AID;
}

// One cell; returns its action after the write (dbaDel: to remove). A cell
// without key is always inserted (unless empty); in a new series (ANew) a
// cell with a key is another series' and is inserted too, or left alone
// when marked for deletion.
TDB_Action Write_Table_Value(TD_Data_Table_Value& ACell, int32_t AID_Series, bool ANew) {
  TDB_Action iOwn = ACell.iAction;
  if (ACell.ID < 1) iOwn = dbaAdd;
  else if (ANew) iOwn = iOwn == dbaDel ? dbaNone : dbaAdd;
  const std::string sText = Trim(TTable_Access::Text(ACell));
  if (sText.empty()) iOwn = iOwn == dbaAdd ? dbaNone : dbaDel;
  int32_t iID = ACell.ID;
  Write_In_Transaction([&] {
    if (iOwn == dbaDel) {
      Delete_Donnee_Valeur_Tableau(ACell.ID, iTD_Cell);
      return;
    }
    iID = Write_Owned_Row(Cell_Row(), iOwn, ACell.ID, [&](TADOQuery& AQuery) {
      Set_Param_String(AQuery, "pValeur", sText);
      Set_Param_Integer(AQuery, "pOrdre", ACell.Get_Order(), false);
      Set_Param_Integer(AQuery, "pID_Donnee_Colonne", AID_Series, false);
      Set_Param_String(AQuery, "pSearch_Value", Search_Form(sText));
    });
  });
  const TDB_Action iDone = Action_After_Write(iOwn);
  TD_Data_Table_Value* pCell = &ACell;
  DB_On_Commit(pCell, [pCell, iID, iDone, AID_Series, sText] {
    pCell->ID = iID;
    pCell->iAction = iDone;
    pCell->Set_ID_Series(AID_Series);
    pCell->Set_Value(sText);
  });
  return iDone;
}

// One series with its cells; returns its action after the write. A series
// never stored is inserted, as a cell is; in a new table (ANew) a series with
// a key is another table's: inserted too, or left alone when marked for deletion.
TDB_Action Write_Series(TD_Series& ASeries, int32_t AID_Table, bool ANew) {
  TDB_Action iOwn = ASeries.iAction;
  if (ANew && ASeries.ID > 0) iOwn = iOwn == dbaDel ? dbaNone : dbaAdd;
  else if (ASeries.ID < 1) iOwn = iOwn == dbaDel ? dbaNone : dbaAdd;
  if (iOwn == dbaNone && ASeries.iAction == dbaDel) {
    // Nothing stored to delete: only removed from the list.
    TD_Series* pSeries = &ASeries;
    DB_On_Commit(pSeries, [pSeries] { pSeries->iAction = dbaDel; });
    return dbaDel;
  }
  const bool bNew_Cells = iOwn == dbaAdd;
  int32_t iID = ASeries.ID;
  std::vector<TObject*> Gone;
  Write_In_Transaction([&] {
    if (iOwn == dbaDel) {
      Delete_Donnee_Colonne(ASeries.ID, iTD_Series);
      return;
    }
    const std::string sName = Trim(ASeries.sName);
    iID = Write_Owned_Row(Series_Row(), iOwn, ASeries.ID, [&](TADOQuery& AQuery) {
      Set_Param_Integer(AQuery, "pID_Donnee_Tableau", AID_Table, false);
      Set_Param_Integer(AQuery, "pID_S_Series_Type", ASeries.Get_ID_Series_Type(), false);
      Set_Param_String(AQuery, "pNom", sName);
      Set_Param_Integer(AQuery, "pOrdre", ASeries.iOrder, false);
      Set_Param_String(AQuery, "pSearch_Name", Search_Form(sName));
    });
    TObjectList& Cells = *ASeries.Get_OL_Table_Value();
    for (int i = Cells.Count() - 1; i >= 0; --i) {
      auto* pCell = static_cast<TD_Data_Table_Value*>(Cells.Items(i));
      if (Write_Table_Value(*pCell, iID, bNew_Cells) == dbaDel) Gone.push_back(pCell);
    }
  });
  const TDB_Action iDone = Action_After_Write(iOwn);
  TD_Series* pSeries = &ASeries;
  DB_On_Commit(pSeries, [pSeries, iID, iDone, AID_Table, Gone] {
    pSeries->ID = iID;
    pSeries->iAction = iDone;
    pSeries->Set_ID_Data_Table(AID_Table);
    for (TObject* pCell : Gone) pSeries->Get_OL_Table_Value()->Remove(pCell);
  });
  return iDone;
}

bool Graphed_By_Spreadsheet(int32_t AID_Attribute) {
  TS_Table_Type* pTable_Type = Get_Table_Type(Get_Attribute_ID_Table_Type(AID_Attribute));
  return pTable_Type && pTable_Type->Get_Grapher() == gExcel;
}

// The image files of the folder with that extension, in name order.
std::vector<fs::path> Images_Of(const std::string& AFolder, const std::string& AExtension) {
  std::vector<fs::path> Files;
  std::error_code Error;
  for (const fs::directory_entry& Entry : fs::directory_iterator(AFolder, Error))
    if (Entry.is_regular_file() && LowerCase(Entry.path().extension().string()) == AExtension)
      Files.push_back(Entry.path());
  std::sort(Files.begin(), Files.end());
  return Files;
}

// Draws the graphs of the table (its series to keep) and stores the images.
void Store_Graph_Images(TD_Data_Table& ATable, int32_t AID_Table) {
  Delete_D_Archived_Graphic(iTD_Table, AID_Table);
  std::unique_ptr<TD_Data_Table> Kept(static_cast<TD_Data_Table*>(ATable.Copy()));
  TObjectList& Series = *Kept->Get_OL_Series();
  for (int i = Series.Count() - 1; i >= 0; --i)
    if (static_cast<TD_Series*>(Series.Items(i))->iAction == dbaDel) Series.Delete(i);
  const std::string sFolder = Get_Dir_KORVAL_Temp(true);
  try {
    Variant Result;
    Kept->To_Excel(sFolder, false, Result);
    for (const char* sExtension : {".jpg", ".png"})
      for (const fs::path& Image : Images_Of(sFolder, sExtension)) {
        auto Query = Create_Query();
        Query->Set_SQL(
            "INSERT INTO D_Archived_Graphic (ID_D_Data_Table, sName, bfFile) VALUES (:pID_D_Data_Table, :psName, "
            ":pbfFile)");
        Set_Param_Integer(*Query, "pID_D_Data_Table", AID_Table, false);
        Set_Param_String(*Query, "psName", Image.filename().string());
        Query->Set_Blob_From_File("pbfFile", Image.string());
        Exec_SQL(*Query, nullptr, true);
      }
  } catch (...) {
    Delete_Dir(sFolder);
    throw;
  }
  Delete_Dir(sFolder);
}
}  // namespace

void TD_Data_Table::Write() {
  // Never stored and nothing asked: no row to write its series under.
  if (iAction == dbaNone && ID < 1) return;
  Write_In_Transaction([this] {
    const TDB_Action iOwn = iAction;
    int32_t iID = ID;
    std::vector<TObject*> Gone;
    if (iOwn == dbaAdd) {
      std::unique_ptr<TADOQuery> Own;
      TADOQuery& Query = Statement(
          "INSERT INTO Donnee_Tableau (ID_Entite, ID_Propriete_Entite) VALUES (:pID_Entite, :pID_Propriete_Entite)",
          Own);
      Set_Param_Integer(Query, "pID_Entite", ID_Object, false);
      Set_Param_Integer(Query, "pID_Propriete_Entite", ID_Attribute, false);
      iID = Exec_Insert_Get_ID(Query, "Donnee_Tableau");
    } else if (iOwn == dbaDel) {
      Delete_Donnee_Tableau(ID, iTD_Table);
    }
    if (iOwn != dbaDel) {
      if (AS_Import) {
        AS_Import->Set_ID_OT(Get_Attribute_ID_OT(ID_Attribute));
        AS_Import->Set_ID_Data_Table(iID);
        AS_Import->Set_Type(astData_Table);
        AS_Import->Write();
      }
      bool bModified = false;
      for (int i = OL_Series->Count() - 1; i >= 0; --i) {
        auto* pSeries = static_cast<TD_Series*>(OL_Series->Items(i));
        if (Is_Series_Modified(*pSeries)) bModified = true;
        if (Write_Series(*pSeries, iID, iOwn == dbaAdd) == dbaDel) Gone.push_back(pSeries);
      }
      if (bModified && Graphed_By_Spreadsheet(ID_Attribute)) Store_Graph_Images(*this, iID);
    }
    const TDB_Action iDone = Action_After_Write(iOwn);
    DB_On_Commit(this, [this, iID, iDone, Gone] {
      ID = iID;
      iAction = iDone;
      for (TObject* pSeries : Gone) OL_Series->Remove(pSeries);
    });
  });
}

// --- data file and graphs

std::string TD_Data_Table::ToFile(const std::string& ADir) {
  const std::string sPath = IncludeTrailingPathDelimiter(ADir.empty() ? Get_Dir_KORVAL_Temp(false) : ADir) + "data.tsv";
  // Tabs between items and a lone carriage return after each line: the form
  // the settings workbooks read, so not the library's CR LF text writer.
  std::string sText = String_Replace(ToString(false, false, nullptr), "<v>", "\t");
  sText = String_Replace(sText, "<br>", "\r");
  if (!sText.empty()) sText += "\r";
  Save_UTF8_Text(sText, sPath);
  return sPath;
}

void Save_UTF8_Text(const std::string& AText, const std::string& APath) {
  std::ofstream File(APath, std::ios::binary | std::ios::trunc);
  File << "\xEF\xBB\xBF" << AText;
  File.close();
  if (!File) throw EOSError("The data file " + APath + " could not be written.");
}

void TD_Data_Table::To_Excel(const std::string& ADir, bool AKeep_Open, Variant& AResult) {
  TS_Table_Type* pTable_Type = Get_Table_Type(Get_Attribute_ID_Table_Type(ID_Attribute));
  if (!pTable_Type || pTable_Type->Get_Grapher() != gExcel) throw EMethod_To_Excel_Not_Callable();
  const std::string sDir = IncludeTrailingPathDelimiter(ADir.empty() ? Get_Dir_KORVAL_Temp(false) : ADir);
  const std::string sData = ToFile(sDir);
  Run_Graph_Macro(AResult, *pTable_Type, "Create_Graphs", {TVarRec(sData), TVarRec(AKeep_Open ? std::string() : sDir)},
                  AKeep_Open, sDir);
}

void Run_Graph_Macro(Variant& AResult, TS_Table_Type& ATable_Type, const std::string& AMacro,
                     const TVarRecs& AInputs, bool AKeep_Open, const std::string& AFolder) {
  Variant Application;
  Start_Excel(ATable_Type.Get_Path_File_Settings(), false, false, Application);
  try {
    const std::string sWorkbook = Get_Office_Document_Name(Get_XLS_Active_Workbook(Application));
    Variant Macro_Result;
    Execute_XLS_Macro(Application, sWorkbook, AMacro, Macro_Result, true, AInputs);
  } catch (...) {
    Quit_Excel(Application, false, false);
    throw;
  }
  if (AKeep_Open) {
    AResult = Application;
  } else {
    Quit_Excel(Application, false, false);
    AResult = Variant(AFolder);
  }
}
