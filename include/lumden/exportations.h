// Exportations: the users' saved export settings for one object type (which
// objects, which attributes, which output, where and under which name), with
// the requirement list, attribute set and scheduled task each one owns.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "lumden/attribute_sets.h"
#include "lumden/base_objects.h"
#include "lumden/coded_error.h"
#include "lumden/export.h"
#include "lumden/object_list.h"
#include "lumden/requirement_lists.h"
#include "lumden/string_list.h"
#include "lumden/tasks.h"
#include "lumden/variant.h"

class TADOQuery;
class TS_Attribute;

enum TExportation_Type : uint8_t {
  extWord = 0,
  extExcel = 1,
  extText = 2,
  extXML = 3,
  extFile = 4,
  extActiveX_Excel = 5,
};
// How the objects of a run are chosen.
enum TObject_Preselection_Type : uint8_t { optManual = 0, optMCS = 1, optLog = 2 };

// Type code -57.
class LUMDEN_API TE_Exportation : public TNamed_Object {
 public:
  TE_Exportation();
  // Every field, the lists and the task copied; the last action read reset.
  TE_Exportation(const TE_Exportation& AExportation);
  // The current row of the loading query (E_Exportation's columns in their
  // stored order); "TAB" or an empty column separator reads as a tab.
  explicit TE_Exportation(const TADOQuery& AQuery);
  // "Export" with its "RL", "AS" and "Tsk" children; the configuration path
  // must lie inside the files folder.
  TE_Exportation(const TXML_Node& ANode, const std::string& ADir_Files);
  ~TE_Exportation() override;

  TXML_Node Add_XML_Node(const IXML_Document& ADocument, const TXML_Node& ANode_Parent, TXML_Verbosity AVerbosity,
                         const std::string& ADir_Files, bool AUse_RPath, const std::string& AName) override;
  // The own pending action, else dbaModif when the list, the set or the
  // enabled task has one.
  TDB_Action Get_Action() override;
  TID_Object* Copy() override;

  virtual std::string Get_Name_Complete();
  // Stores a copy (the caller keeps the given set).
  virtual void Set_Attribute_Set(TS_Attribute_Set* AAttribute_Set);
  virtual TS_Attribute_Set* Get_Attribute_Set();
  // Takes ownership.
  virtual void Set_RL(TMCS_Requirement_List* ARL);
  virtual TMCS_Requirement_List* Get_RL();
  // Also the list's and the set's type.
  virtual void Set_ID_OT(int32_t AID_OT);
  virtual int32_t Get_ID_OT();
  virtual void Set_Type(TExportation_Type AType);
  virtual TExportation_Type Get_Type();
  virtual void Set_Zip(bool AZip);
  virtual bool Get_Zip();
  virtual void Set_Base_Filename(const std::string& AName);
  virtual std::string Get_Base_Filename();
  virtual void Set_Dir(const std::string& ADir);
  virtual std::string Get_Dir();
  virtual void Set_Save_Log(bool ASave_Log);
  virtual bool Get_Save_Log();
  // Whether a run opens what it made for the user, as the desktop client
  // wants: true by default. A visible text, XML or files run, and a packed
  // one of any kind, opens its result by the desktop's default action
  // (xdg-open; nothing on the web side), whatever Set_Open says; a visible
  // Word or Excel run that is not packed returns the office suite's
  // application, made visible, instead of the path. A host without a desktop
  // or a user watching (a batch, a service) sets it false before Execute;
  // where xdg-open is missing, a visible run raises EOSError once its output
  // is written.
  virtual void Set_Visible(bool AVisible);
  virtual bool Get_Visible();
  virtual void Set_Modifiable(bool AModifiable);
  virtual bool Get_Modifiable();
  // Also its file name; the default workbook's name becomes "<name>_1<ext>".
  virtual void Set_Path_File_Config(const std::string& APath);
  virtual std::string Get_Path_File_Config();
  virtual std::string Get_Filename_Config();
  virtual void Set_Include_Header(bool AInclude);
  virtual bool Get_Include_Header();
  virtual void Set_XML_Verbosity(TXML_Verbosity AVerbosity);
  virtual TXML_Verbosity Get_XML_Verbosity();
  virtual void Set_Include_Sources(bool AInclude);
  virtual bool Get_Include_Sources();
  virtual void Set_OPT(TObject_Preselection_Type AOPT);
  virtual TObject_Preselection_Type Get_OPT();
  virtual void Set_Include_Date(bool AInclude);
  virtual bool Get_Include_Date();
  virtual void Set_ID_Log(int32_t AID_Log);
  virtual int32_t Get_ID_Log();
  virtual void Set_Separator_Column(const std::string& ASeparator);
  virtual std::string Get_Separator_Column();
  virtual void Set_Separator_Data(const std::string& ASeparator);
  virtual std::string Get_Separator_Data();
  // Whether the host opens the output file after a run: false by default,
  // stored and exchanged for the host; Execute never reads it (Set_Visible
  // says what a run opens).
  virtual bool Get_Open();
  virtual void Set_Open(bool AOpen);
  // The row, then the list, the set and the task, in one nested transaction.
  virtual void Write();
  // The run's output file (empty for files and ActiveX) and its log file
  // (empty without bSave_Log); the date prefix reads the clock.
  virtual std::string Get_Path_File_Exported(bool AZip_Extension);
  virtual std::string Get_Path_File_Log();
  virtual void Set_Default(bool ADefault);
  virtual bool Get_Default();
  virtual int32_t Get_Tag();
  virtual int32_t Get_ID_Action_Last_Treated();
  virtual void Set_ID_Action_Last_Treated(int32_t AID);
  // Chooses the run's objects into SL_ID_Object unless already chosen; by
  // hand, a given list always chooses again. The list's items are object
  // identifiers.
  virtual void Preselect_Objects(TStringList* ASL_ID_Object);
  virtual void Preselect_Objects(int32_t AID_Object);
  virtual bool Get_VB_Script();
  virtual void Set_VB_Script(bool AVB_Script);
  // An attribute of another object type raises EAttribute_Of_Wrong_OT (3334);
  // one already at the top adds nothing.
  virtual void Add_To_Attributes(int32_t AID_Attribute);
  virtual void Add_To_Attributes(TS_Attribute* AAttribute);
  virtual void Add_To_Attributes(TObjectList* AOL_Attribute);
  // Merges the set's levels, reusing the matching ones under each parent.
  virtual void Add_To_Attributes(TS_Attribute_Set* AAttribute_Set);
  virtual TStringList* Get_SL_ID_Object();
  // The run: the output file's path (a files run: its folder), the
  // archive's path, the Excel or Word application handed to the caller, the
  // script for the web client, or empty. A files run into the folder sDir
  // works in a sub-folder of its own named after the file's stem, and gives
  // that folder; packed, it gives the archive of that folder, which lies
  // where Get_Path_File_Exported(true) says (an older one there replaced),
  // and the folder goes. An XML run writes its file where Get_Path_File_Exported says
  // (in a new temporary folder for the placeholder or no folder), the files of
  // its values in a folder of their own beside it, named after the stem,
  // which the file's relative paths name from its own folder; packed, the
  // archive beside them holds both. Only the chosen objects the active user
  // can read are exported (the others are left out), with links only towards
  // objects the user can read; no other right is checked. An XML file
  // is always well-formed XML 1.0: a character it cannot carry (a control
  // character, a NUL, bytes that are not UTF-8) is written U+FFFD, and the
  // run's log (the file beside it, extension ".log", unless bSave_Log is off)
  // names each object and attribute that held one.
  virtual Variant Execute();
  // Enabling an unsaved task without a description describes it.
  virtual void Set_Task_Enabled(bool AEnabled);
  virtual bool Get_Task_Enabled();
  // Takes ownership and enables it.
  virtual void Set_Task(TS_Task* ATask);
  virtual TS_Task* Get_Task();

  std::string sPath_File_Config;
  int32_t iTag = 0;
  std::unique_ptr<TStringList> SL_ID_Object;
  bool bOP_Done = false;
  bool bVB_Script = false;
  std::unique_ptr<TS_Attribute_Set> Attribute_Set;
  std::unique_ptr<TMCS_Requirement_List> RL;
  std::unique_ptr<TS_Task> Task;
  int32_t ID_OT = 0;
  TExportation_Type iType = extXML;
  bool bZip = true;
  std::string sBase_Filename = "Export";
  std::string sDir;
  bool bSave_Log = true;
  bool bVisible = true;
  bool bModifiable = true;
  std::string sFilename_Config;
  bool bInclude_Header = false;
  TXML_Verbosity iXML_Verbosity = xmlvComplete;
  bool bInclude_Sources = false;
  TObject_Preselection_Type iOPT = optManual;
  bool bInclude_Date = true;
  int32_t ID_Log = 0;
  std::string sSeparator_Column = "\t";
  std::string sSeparator_Data = "|";
  bool bOpen = false;
  bool bDefault = false;
  int32_t ID_Action_Last_Treated = 0;
  bool bInclude_Object_Name = true;
  bool bTranspose = false;
  bool bFormat_Data = false;
  int32_t ID_Action_Last_Read = 0;
  bool bTask_Enabled = false;
};

class LUMDEN_API EAttribute_Of_Wrong_OT : public EDev {
 public:
  EAttribute_Of_Wrong_OT(const std::string& AExpected_OT, const std::string& AAttribute_OT);
  ~EAttribute_Of_Wrong_OT() override;
};
class LUMDEN_API EFile_Config_Not_Correctly_Defined : public ECoded_Error {
 public:
  explicit EFile_Config_Not_Correctly_Defined(const std::string& APath);
  ~EFile_Config_Not_Correctly_Defined() override;
};
class LUMDEN_API EExportation_Not_Found : public EDev {
 public:
  explicit EExportation_Not_Found(int32_t AID);
  ~EExportation_Not_Found() override;
};

// New objects; the caller owns them.
LUMDEN_EXPORT TE_Exportation* Create_Exportation();
// Text output to the temporary folder, hidden, without object name, header or archive, ";" between columns.
LUMDEN_EXPORT TE_Exportation* Create_Exportation_For_Table();
// "Word", "Excel", "Texte", "XML", "Fichiers"; empty for extActiveX_Excel.
LUMDEN_EXPORT std::string Get_Exportation_Type_Name(TExportation_Type AType);
// Copies of the cached exportations of the type (defaults first), then the
// six built-in ones; the caller owns the list and its exportations.
LUMDEN_EXPORT TObjectList* Create_OL_Exportation(int32_t AID_OT);
