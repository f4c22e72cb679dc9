// The exportation run inside the exchange layer: what one Execute prepares
// (levels, columns, output place, objects, values read) and the writers of
// each output kind.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "data/objects/object_sql.h"
#include "lumden/attribute_sets.h"
#include "lumden/data_manager.h"
#include "lumden/exportations.h"
#include "lumden/object_list.h"
#include "lumden/variant.h"

class TLog;
class TS_Attribute;

// Where a run writes: the output file (empty when the kind writes none), the
// output folder (with a trailing "/", empty when none), and the sub-folder
// the run made of its own (empty when it made none): a files run's output
// folder inside a folder given by the exportation, which is packed and
// deleted; an XML run's files folder beside its document, packed with it.
struct TExportation_Output {
  std::string sPath_File;
  std::string sDir_Output;
  std::string sDir_Own;
};

struct TExportation_Run {
  explicit TExportation_Run(TE_Exportation& AExportation) : E(AExportation) {}

  TE_Exportation& E;
  // The name without extension of the run's output file, folder or archive.
  std::string sStem;
  std::string sDir_Config;
  // A copy of the exportation's set without the levels pending deletion: the
  // values are read and attached through it.
  std::unique_ptr<TS_Attribute_Set> Set;
  // Borrowed from Set: the levels in the working (column) order, and in tree
  // order; the column attributes in the working order.
  std::vector<TS_Attribute_Set_Level*> Levels;
  std::vector<TS_Attribute_Set_Level*> Tree;
  std::vector<TS_Attribute*> Columns;
  TExportation_Output Output;
  TScoped_Object_Table Table;
  std::unique_ptr<TObjectList> OL_Object;  // TS_Object_Data
  std::unique_ptr<TData_Manager> DM;
  // The run's log: what the output could not hold as it stands, one line each.
  std::vector<std::string> vLog;
};

// The output place of the exportation's kind (folders created); AStem is
// the file name without extension.
TExportation_Output Exportation_Output_Place(TE_Exportation& AExportation, const std::string& AStem);

// The separated-values text of the run (values attached to the objects
// first); lines joined by CR LF.
std::string Separated_Values_Text(TExportation_Run& ARun);
// One cell as written between column separators: a cell holding the
// separator, a quote or a line break is quoted, its quotes doubled.
std::string Separated_Value_Cell(const std::string& AText, const std::string& ASeparator);

// Frees an object's values (and their sources) once written: a run then holds
// the values of one object at a time.
void Release_Values(TS_Object_Data& AObject);

// The log's lines, when there are any: in the file beside the output (its
// extension ".log") unless the exportation keeps no log, and as warnings of
// the task's log when one is given.
void Save_Run_Log(TExportation_Run& ARun, TLog* ALog);

Variant Run_Text_Exportation(TExportation_Run& ARun);
Variant Run_XML_Exportation(TExportation_Run& ARun);
Variant Run_Files_Exportation(TExportation_Run& ARun);
// The desktop runs quit the applications they started unless they hand them
// to the caller; a missing configuration workbook raises 3584.
Variant Run_Excel_Exportation(TExportation_Run& ARun);
Variant Run_Word_Exportation(TExportation_Run& ARun);
// The web client's script: one VBScript block that drives Excel on the
// client with the workbook's macros; every text in it is a VBScript literal.
std::string Excel_Web_Script(TExportation_Run& ARun, const std::string& AData_File);

// Packing with the archiver of the exportations' resources: the file (kept
// or deleted). A failure raises EFile_Not_Copied naming the archive, and
// nothing is deleted.
void Pack_Exported_File(const std::string& AFile, const std::string& AArchive, bool ADelete_After);
// The files and folders in zip format into a new archive (one of that name
// is replaced, so that it holds this run's output only); the failure names
// the first path.
void Pack_Exported_Paths(const std::vector<std::string>& APaths, const std::string& AArchive);
// Opens the path with the desktop's default action, except on the web side.
void Open_Exported(const std::string& APath);
// A folder named AName (or AName1, AName2, ... when taken) made inside
// AParent; its path with a trailing "/".
std::string Create_Unique_Folder(const std::string& AParent, const std::string& AName);
// The file name of a stored file as one path component.
std::string Exported_File_Name(const std::string& AName);
