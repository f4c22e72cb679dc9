// The exportation run: the choice of the objects, the preparation of a run
// (levels and columns, the output place, the objects and their values), the
// dispatch to the output kind and the log mark moved after it.
#include "exchange/exportations/exportation_run.h"

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>
#include <unordered_map>
#include <vector>

#include "data/objects/objects.h"
#include "data/tables/data_tables.h"
#include "exchange/exportations/exportations.h"
#include "foundation/database/query_layer.h"
#include "foundation/database/write_support.h"
#include "foundation/helpers/coded_error.h"
#include "foundation/helpers/file_helpers.h"
#include "foundation/helpers/task_log.h"
#include "foundation/objects/sort_codes.h"
#include "lumden/action_log.h"
#include "lumden/login.h"
#include "lumden/object_data.h"
#include "lumden/object_tree.h"
#include "lumden/paths.h"
#include "lumden/selection.h"
#include "lumden/sort_codes.h"
#include "lumden/startup.h"
#include "lumden/structure_cache.h"
#include "lumden/temp_folders.h"
#include "lumden/type_codes.h"
#include "platform/sys_utils.h"
#include "platform/text/format.h"

namespace {
// The folder counts as the temporary placeholder whether it is written exactly as the
// abbreviation, without its trailing delimiter, or with a "/" after that trimmed form.
bool Is_Temp_Placeholder(const std::string& ADir) {
  const std::string sPlaceholder = Get_Abbreviation_KORVAL_Temp_Path();
  return ADir == sPlaceholder || ADir == ExcludeTrailingPathDelimiter(sPlaceholder) ||
         ADir == ExcludeTrailingPathDelimiter(sPlaceholder) + "/";
}

// A fresh temporary folder. The trailing delimiter is added so that a file name can be appended to
// it directly.
std::string New_Temp_Folder() { return IncludeTrailingPathDelimiter(Get_Dir_KORVAL_Temp(true)); }

// An empty path or an existing folder does nothing. Success is judged by whether the folder exists
// afterwards, not by the error code, and ETemp_Folder_Not_Created is raised when it is still
// absent.
void Make_Folder(const std::string& AFolder) {
  if (AFolder.empty() || DirectoryExists(AFolder)) return;
  std::error_code Error;
  std::filesystem::create_directories(ExcludeTrailingPathDelimiter(AFolder), Error);
  if (!DirectoryExists(AFolder)) throw ETemp_Folder_Not_Created(AFolder);
}

// The files kind, extActiveX_Excel and any other kind get an empty extension, so their name is the
// bare stem.
const char* Output_Extension(TExportation_Type AType) {
  switch (AType) {
    case extWord: return ".doc";
    case extExcel: return ".xls";
    case extText: return ".csv";
    case extXML: return ".xml";
    default: return "";
  }
}

// The stored base name reaches a path only as one component of it.
std::string Safe_Stem(TE_Exportation& E) {
  // The cleaned stem may come out empty, "." or "..". Any of these becomes "Export", so the stem
  // can never name the output folder itself or its parent.
  std::string sStem = Clean_Filename(Exportation_File_Stem(E));
  if (sStem.empty() || sStem == "." || sStem == "..") sStem = "Export";
  return sStem;
}

// The working levels: the set's copy without the levels pending deletion,
// without levels of attributes the cache does not hold and without levels
// whose parent is gone; each level's column is its attribute's place in the
// object type, parents are marked.
void Prepare_Levels(TExportation_Run& ARun) {
  // The run works on its own copy, so deleting levels and marking columns below does not change
  // the exportation's set.
  ARun.Set = std::make_unique<TS_Attribute_Set>(*ARun.E.Get_Attribute_Set());
  TObjectList& Levels = *ARun.Set->OL_Level;
  // The loop walks backwards so that deleting index i does not shift the levels still to be
  // visited.
  for (int i = Levels.Count() - 1; i >= 0; --i) {
    auto* pLevel = static_cast<TS_Attribute_Set_Level*>(Levels[i]);
    if (pLevel->iAction == dbaDel || !Get_Attribute(pLevel->ID_Attribute, false)) Levels.Delete(i);
  }
  Sort_OL(&Levels, iSort_Parent_Asc);
  // Passes repeat until one drops nothing, because dropping a level can orphan its children. Take
  // levels A, B (child of A) and C (child of B), with A already removed. Pass 1 drops B, while C
  // stays because B was present when the map was built. Pass 2 drops C, and pass 3 drops nothing.
  for (bool bDropped = true; bDropped;) {
    bDropped = false;
    std::unordered_map<int32_t, bool> Present;
    for (TObject* p : Levels) Present[static_cast<TS_Attribute_Set_Level*>(p)->ID] = true;
    for (int i = Levels.Count() - 1; i >= 0; --i) {
      auto* pLevel = static_cast<TS_Attribute_Set_Level*>(Levels[i]);
      // A parent ID of 0 marks a root level; only the others need their parent present.
      if (pLevel->ID_Parent != 0 && !Present.count(pLevel->ID_Parent)) {
        Levels.Delete(i);
        bDropped = true;
      }
    }
  }
  std::unordered_map<int32_t, TS_Attribute_Set_Level*> By_ID;
  for (TObject* p : Levels) {
    auto* pLevel = static_cast<TS_Attribute_Set_Level*>(p);
    pLevel->Set_Col(Get_Attribute_Absolute_Order(pLevel->ID_Attribute));
    // Every kept level's parent mark is cleared first, so only the marks set by the next loop
    // remain.
    pLevel->bParent = false;
    By_ID[pLevel->ID] = pLevel;
  }
  for (TObject* p : Levels) {
    auto* pLevel = static_cast<TS_Attribute_Set_Level*>(p);
    // The lookup cannot miss: every level with a parent whose parent was absent was dropped above.
    if (pLevel->ID_Parent != 0) By_ID[pLevel->ID_Parent]->bParent = true;
  }
  // The two lists hold the same level pointers in two orders. The vectors filled from them borrow
  // the levels that Set owns.
  TObjectList Work(false), Tree(false);
  for (TObject* p : Levels) {
    Work.Add(p);
    Tree.Add(p);
  }
  Sort_OL(&Work, iSort_Attribute_Set_Level);
  Sort_OL(&Tree, iSort_Tree);
  for (TObject* p : Work) ARun.Levels.push_back(static_cast<TS_Attribute_Set_Level*>(p));
  for (TObject* p : Tree) ARun.Tree.push_back(static_cast<TS_Attribute_Set_Level*>(p));
  // The column attributes follow the working order of Work, one per level in that order.
  std::unique_ptr<TObjectList> Attributes(Create_OL_Attribute_From_OL_Level(&Work));
  for (TObject* p : *Attributes) ARun.Columns.push_back(static_cast<TS_Attribute*>(p));
}

// The objects chosen, read as object data: in tree order for the separated
// values not driven by the log, else in the order of the choice.
void Read_Objects(TExportation_Run& ARun) {
  TE_Exportation& E = ARun.E;
  // The run's scoped table receives the chosen IDs; the objects are then read from it by ascending
  // ID.
  Fill_Object_Table_From_Preselection(ARun.Table.sName, E.SL_ID_Object.get());
  std::unique_ptr<TObjectList> Objects(Create_OL_Object_From_Table(ARun.Table.sName, false, iSort_ID_Asc, iTD_Object_Data));
  // Excel and text runs not driven by the log get tree order. Every other run is reordered to
  // follow SL_ID_Object.
  if ((E.iType == extExcel || E.iType == extText) && E.iOPT != optLog) {
    Objects.reset(Take_OL_Object_Tree_Sorted(*Objects, false, iTD_Object_Data));
  } else {
    std::unordered_map<int32_t, int> Position;
    for (int i = 0; i < E.SL_ID_Object->Count(); ++i) {
      int32_t iID = 0;
      // Entries that are not integers are skipped. For a repeated ID, emplace keeps its first
      // position.
      if (TryStrToInt((*E.SL_ID_Object)[i], iID)) Position.emplace(iID, i);
    }
    Objects->Sort([&Position](TObject* A, TObject* B) {
      const int iA = Position[static_cast<TID_Object*>(A)->ID], iB = Position[static_cast<TID_Object*>(B)->ID];
      return iA < iB ? -1 : (iA > iB ? 1 : 0);
    });
  }
  ARun.OL_Object = std::move(Objects);
}

void Read_Exported_Values(TExportation_Run& ARun) {
  TE_Exportation& E = ARun.E;
  // A bit mask of the queries. Values are always read; sources and data sources are added only for
  // XML runs that include sources.
  TDM_Querys DMQs = 1u << dmqData;
  const bool bSources = E.iType == extXML && E.bInclude_Sources;
  if (bSources) DMQs |= (1u << dmqSource) | (1u << dmqData_Source);
  ARun.DM.reset(Create_Data_Manager(armLeft_Link, true, DMQs, qctTable));
  // The data manager reads values only for the objects in the run's table, and only for the
  // attributes of the run's copied set.
  ARun.DM->Add_To_Preselection(ARun.Table.sName);
  ARun.DM->Add_To_Attributes(ARun.Set.get(), true, bSources, 0);
  ARun.DM->Read();
}

void Move_Log_Mark(TE_Exportation& E) {
  // The mark moves only for log-driven runs that read past the last treated action. For example,
  // treated 40 and read 55 moves it to 55, while read 40 leaves it unchanged.
  if (E.iOPT != optLog || E.ID_Action_Last_Read <= 0 || E.ID_Action_Last_Read <= E.ID_Action_Last_Treated) return;
  // Only a stored exportation (ID above 0) writes the mark to the database. The in-memory mark
  // moves in either case, so the next Chosen_By_Log starts from it.
  if (E.ID > 0)
    Write_In_Transaction([&E] {
      auto Query = Create_Query();
      Query->Set_SQL(
          "UPDATE E_Exportation SET ID_MD_Action_Last_Treated = :pID_Action WHERE ID_E_Exportation = :pID");
      Set_Param_Integer(*Query, "pID_Action", E.ID_Action_Last_Read, false);
      Set_Param_Integer(*Query, "pID", E.ID, false);
      Exec_SQL(*Query, nullptr, true);
    });
  E.ID_Action_Last_Treated = E.ID_Action_Last_Read;
}

std::unique_ptr<TStringList> Chosen_By_Selection(TE_Exportation& E) {
  auto Chosen = std::make_unique<TStringList>();
  std::unique_ptr<TSMC_Resultats> Results(Creer_Instance_SMC_Resultats(E.Get_RL()));
  Results->MultiSelect(true, lacExportation);
  Results->Ordonner_par_Tri_Optimiste();
  for (TObject* p : *Results->Get_OL_Notes_E_Triees()) {
    auto* pMark = static_cast<TSMC_Note_E*>(p);
    // The loop stops at the first mark not in the selected state, so only the leading run of
    // selected marks after the ordering is taken.
    if (pMark->Get_Etat_Note() != enSelectionnee) break;
    Chosen->Add(std::to_string(pMark->ID));
  }
  return Chosen;
}

std::unique_ptr<TStringList> Chosen_By_Log(TE_Exportation& E) {
  std::unique_ptr<TMD_Action_Exportater> Exporter(Create_Action_Exporter());
  Exporter->Set_ID_Log(E.ID_Log);
  Exporter->Set_ID_Action_Start(E.ID_Action_Last_Treated);
  Exporter->Add_TD_Object(iTD_Object);
  Exporter->Add_Type(latModif);
  std::unique_ptr<TStringList> Chosen(Exporter->Create_SL_ID_Object());
  // The last action read is kept for Move_Log_Mark. A null list from the exporter becomes an empty
  // one.
  E.ID_Action_Last_Read = Exporter->Get_ID_Action_Last_Read();
  return Chosen ? std::move(Chosen) : std::make_unique<TStringList>();
}
}  // namespace

TExportation_Output Exportation_Output_Place(TE_Exportation& E, const std::string& AStem) {
  TExportation_Output O;
  const std::string sFile = AStem + Output_Extension(E.iType);
  // When a folder is given, the placeholder gets a new temporary folder; a files run gets its own
  // sub-folder; any other kind writes straight into the given folder. With no folder, a visible
  // Word run that is not zipped gets neither folder nor file path.
  const bool bPlaceholder = !E.sDir.empty() && Is_Temp_Placeholder(E.sDir);
  if (!E.sDir.empty()) {
    if (bPlaceholder) {
      O.sDir_Output = New_Temp_Folder();
    } else if (E.iType == extFile) {
      // The user's folder is never packed or deleted: the run works in a
      // sub-folder of its own.
      Make_Folder(IncludeTrailingPathDelimiter(E.sDir));
      O.sDir_Own = Create_Unique_Folder(E.sDir, AStem);
      O.sDir_Output = O.sDir_Own;
    } else {
      O.sDir_Output = IncludeTrailingPathDelimiter(E.sDir);
    }
    // The files kind has no single output file, only the folder.
    if (E.iType != extFile) O.sPath_File = O.sDir_Output + sFile;
  } else if (E.iType == extFile) {
    O.sDir_Output = New_Temp_Folder();
  } else if (E.iType != extWord || E.bZip || !E.bVisible) {
    O.sDir_Output = New_Temp_Folder();
    O.sPath_File = O.sDir_Output + sFile;
  }
  // Nothing happens when there is no output folder, as in the Word case above.
  Make_Folder(O.sDir_Output);
  // The document lies where the exportation's path says; the files of its
  // values go to a folder of their own beside it, so that packing takes only
  // what the run made.
  if (E.iType == extXML) O.sDir_Own = Create_Unique_Folder(O.sDir_Output, AStem);
  return O;
}

std::string Create_Unique_Folder(const std::string& AParent, const std::string& AName) {
  const std::string sParent = IncludeTrailingPathDelimiter(AParent);
  // Names are tried in turn as AName, AName1, AName2, and so on. If "Report" and "Report1" exist,
  // the result is ".../Report2/". A false result with no error means the name is taken. An error
  // while the path exists also moves on to the next suffix, and an error with the path absent
  // raises an exception.
  for (int i = 0;; ++i) {
    const std::string sPath = sParent + AName + (i ? std::to_string(i) : std::string());
    std::error_code Error;
    if (std::filesystem::create_directory(sPath, Error)) return IncludeTrailingPathDelimiter(sPath);
    if (Error && !std::filesystem::exists(sPath)) throw ETemp_Folder_Not_Created(sPath);
  }
}

std::string Exported_File_Name(const std::string& AName) {
  // ExtractFileName drops any folder part of the stored name before it is cleaned. The empty, "."
  // and ".." cases become "File".
  std::string sName = Clean_Filename(ExtractFileName(AName));
  if (sName.empty() || sName == "." || sName == "..") sName = "File";
  return sName;
}

void Release_Values(TS_Object_Data& AObject) {
  if (AObject.OL_Data) AObject.OL_Data->Clear();
  if (AObject.OL_Source) AObject.OL_Source->Clear();
}

void Pack_Exported_File(const std::string& AFile, const std::string& AArchive, bool ADelete_After) {
  if (!Zip_File(Get_Dir_Exportations(), AFile, AArchive, ADelete_After)) throw EFile_Not_Copied(AFile, AArchive);
}

void Pack_Exported_Paths(const std::vector<std::string>& APaths, const std::string& AArchive) {
  // An older archive of the same name is deleted first, so the new archive holds this run's paths
  // only.
  if (FileExists(AArchive)) Delete_File(AArchive);
  if (!Zip_Paths(Get_Dir_Exportations(), APaths, AArchive)) throw EFile_Not_Copied(APaths.front(), AArchive);
}

void Open_Exported(const std::string& APath) {
  // An empty path, or the web action context, opens nothing.
  if (APath.empty() || Get_Log_Action_Context() == lacKORVAL_Web) return;
  Open_By_Default_Action(APath);
}

void TE_Exportation::Preselect_Objects(TStringList* ASL_ID_Object) {
  // A manual choice given with a list always redoes the choice. Otherwise, once bOP_Done is set,
  // later calls, including Execute's call with nullptr, keep the list already chosen. A first
  // manual call with nullptr leaves the list empty.
  if (iOPT == optManual && ASL_ID_Object) bOP_Done = false;
  if (bOP_Done) return;
  switch (iOPT) {
    case optManual:
      SL_ID_Object->Clear();
      if (ASL_ID_Object)
        for (int i = 0; i < ASL_ID_Object->Count(); ++i) SL_ID_Object->Add((*ASL_ID_Object)[i]);
      break;
    case optMCS: SL_ID_Object = Chosen_By_Selection(*this); break;
    case optLog: SL_ID_Object = Chosen_By_Log(*this); break;
  }
  bOP_Done = true;
}

void TE_Exportation::Preselect_Objects(int32_t AID_Object) {
  TStringList List;
  // The single ID goes through the list form, so it counts as a manual choice given with a list.
  List.Add(std::to_string(AID_Object));
  Preselect_Objects(&List);
}

void Save_Run_Log(TExportation_Run& ARun, TLog* ALog) {
  if (ARun.vLog.empty()) return;
  if (ALog)
    for (const std::string& sLine : ARun.vLog) ALog->Add_Warning(sLine);
  // The lines go to ALog even when no file is written. For the file, ".../Stem.xml" gives
  // ".../Stem.log", with lines ended by CR LF.
  if (!ARun.E.bSave_Log || ARun.Output.sPath_File.empty()) return;
  std::string sText;
  for (const std::string& sLine : ARun.vLog) sText += sLine + "\r\n";
  Save_Str_To_File(sText, ChangeFileExt(ARun.Output.sPath_File, ".log"));
}

Variant Execute_Exportation(TE_Exportation& E, TLog* ALog) {
  TExportation_Run Run(E);
  // sDir_Config is the configuration file's folder with a trailing delimiter, and stays empty when
  // there is no configuration file.
  if (!E.sPath_File_Config.empty())
    Run.sDir_Config = IncludeTrailingPathDelimiter(ExtractFilePath(E.sPath_File_Config));
  Prepare_Levels(Run);
  Run.sStem = Safe_Stem(E);
  Run.Output = Exportation_Output_Place(E, Run.sStem);
  // The order matters. The objects must be chosen before Read_Objects fills the table, and the
  // table must be filled before the data manager reads values from it.
  E.Preselect_Objects(nullptr);
  Read_Objects(Run);
  Read_Exported_Values(Run);
  Variant Result;
  switch (E.iType) {
    case extText: Result = Run_Text_Exportation(Run); break;
    case extXML: Result = Run_XML_Exportation(Run); break;
    case extFile: Result = Run_Files_Exportation(Run); break;
    case extExcel: Result = Run_Excel_Exportation(Run); break;
    case extWord: Result = Run_Word_Exportation(Run); break;
    // This kind produces nothing here, and the result stays an empty Variant.
    case extActiveX_Excel: break;
  }
  Save_Run_Log(Run, ALog);
  // The log mark moves only after the writer returns. If the writer raises, the same actions are
  // picked again next time.
  Move_Log_Mark(E);
  return Result;
}

Variant TE_Exportation::Execute() { return Execute_Exportation(*this, nullptr); }
