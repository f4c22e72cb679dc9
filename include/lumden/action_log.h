// The action log: log definitions (MD_Log), the actions recorded in them
// (MD_Action), the single entry that records an action, and the reader that
// takes the actions of one log through filters and exports them as text.
#pragma once

#include <bitset>
#include <cstdint>
#include <string>
#include <vector>

#include "lumden/base_objects.h"
#include "lumden/date_time.h"
#include "lumden/export.h"
#include "lumden/log_action_context.h"
#include "lumden/log_action_type.h"
#include "lumden/object_list.h"
#include "lumden/string_list.h"

class TADOQuery;

// Type code -55: which of the three categories of actions a log records, and
// whether it records at all. The name is sName.
class LUMDEN_API TMD_Log : public TNamed_Object {
 public:
  // Every category off, active.
  TMD_Log();
  // The named object's element, then "b_Log_D_Modif", "bLog_S_Modif",
  // "bLog_Actions" and "bActive" (false when absent).
  TMD_Log(const TXML_Node& ANode, const std::string& ADir_Files);
  TMD_Log(const TMD_Log& ALog);
  // The current row, columns by position: ID_MD_Log, sName (trimmed), the three
  // category flags and bActive, each true when not 0. Nothing at end of data.
  explicit TMD_Log(const TADOQuery& AQuery);
  ~TMD_Log() override;

  TXML_Node Add_XML_Node(const IXML_Document& ADocument, const TXML_Node& ANode_Parent, TXML_Verbosity AVerbosity,
                         const std::string& ADir_Files, bool AUse_RPath, const std::string& AName) override;
  TID_Object* Copy() override;
  virtual void Set_Log_Data_Modif(bool ALog);
  virtual bool Get_Log_Data_Modif();
  virtual void Set_Log_Structure_Modif(bool ALog);
  virtual bool Get_Log_Structure_Modif();
  virtual void Set_Log_Usage_Actions(bool ALog);
  virtual bool Get_Log_Usage_Actions();
  virtual void Set_Active(bool AActive);
  virtual bool Get_Active();
  // Applies the pending action to MD_Log in one nested transaction; deleting a
  // log keeps its actions.
  virtual void Write();

  bool bLog_Data_Modif;
  bool bLog_Structure_Modif;
  bool bLog_Usage_Actions;
  bool bActive;
};

// Type code -56: one recorded action as a host reads it.
class LUMDEN_API TMD_Action : public TID_Object {
 public:
  // A modification by the active user's object, now, without context.
  TMD_Action();
  // The identified object's element, then "ID_Log", "iType", "ID_Obj_Owner",
  // "sSystem", "ID_Obj", "TD_Obj", "iContext", the date ("fDate", or "fVal"
  // as older writers named it), "sComments", "sOwner", "sObj_Name", "ID_OT".
  TMD_Action(const TXML_Node& ANode, const std::string& ADir_Files);
  TMD_Action(const TMD_Action& AAction);
  // The current row, columns by position: ID_MD_Action, ID_MD_Log, iType,
  // ID_S_Object_Owner, sSystem, TD_Object, ID_Object, iContext, fDate,
  // sComments, the owner's name; with AOuter_Join and an object (-3) also its
  // name and its object type. Nothing at end of data.
  TMD_Action(const TADOQuery& AQuery, bool AOuter_Join);
  ~TMD_Action() override;

  // The identified object's element and the recorded columns (the date under
  // "fDate"); the names and the object type are not written.
  TXML_Node Add_XML_Node(const IXML_Document& ADocument, const TXML_Node& ANode_Parent, TXML_Verbosity AVerbosity,
                         const std::string& ADir_Files, bool AUse_RPath, const std::string& AName) override;
  TID_Object* Copy() override;
  // One column of the action list: 0 date and time, 1 owner, 2 type, 3 type
  // code's label, 4 object name, 5 context, 6 comments (a session's length
  // as a time of day for a closing), 7 an object's type; else empty.
  virtual std::string Get_Text(int32_t AColumn);
  virtual TLog_Action_Type Get_Type();
  virtual int32_t Get_ID_Object_Owner();
  virtual std::string Get_System();
  virtual int32_t Get_TD_Object();
  virtual int32_t Get_ID_Object();
  virtual TLog_Action_Context Get_Context();
  virtual TDateTime Get_Date();
  // The date as well.
  virtual TDateTime Get_Value();
  virtual std::string Get_Comments();

  int32_t ID_Log;
  TLog_Action_Type iType;
  int32_t ID_Object_Owner;
  std::string sSystem;
  int32_t TD_Object;
  int32_t ID_Object;
  TLog_Action_Context iContext;
  TDateTime fDate;
  std::string sComments;
  std::string sObject_Name;
  int32_t ID_OT;  // the object's type, for an object (-3)
  std::string sOwner;
  bool bObject_Name_Read;
};

// Reads the actions of one log through filters, incrementally if asked, and
// writes them to a text file. Not persistent.
class LUMDEN_API TMD_Action_Exportater : public TObject {
 public:
  // No bounds, log 0, no join, no filter.
  TMD_Action_Exportater();
  ~TMD_Action_Exportater() override;

  // NaN removes the bound.
  virtual void Set_Date_Start(TDateTime ADate);
  virtual void Set_Date_End(TDateTime ADate);
  // Only actions after this one; 0 (or less) removes the bound.
  virtual void Set_ID_Action_Start(int32_t AID_Action);
  virtual void Set_ID_Log(int32_t AID_Log);
  // Also read the name and type of the objects acted on.
  virtual void Set_Join_On_Object(bool AJoin);
  // Filters: a type code (once), an action type, a context.
  virtual void Add_TD_Object(int32_t ATD);
  virtual void Add_Type(TLog_Action_Type AType);
  virtual void Add_Context(TLog_Action_Context AContext);
  // The selected actions by increasing identifier: a new owning list of
  // TMD_Action that the caller owns.
  virtual TObjectList* Create_OL_Action();
  // The identifiers of the objects of the selected actions, as texts (empty
  // when none): a new string list that the caller owns.
  virtual TStringList* Create_SL_ID_Object();
  // A header and one line per selected action, fields joined by ASeparator,
  // lines ended by CR LF, in UTF-8.
  virtual void Export_As_TextFile(const std::string& APath_File, const std::string& ASeparator);
  // The last action read: a later reader starts after it.
  virtual int32_t Get_ID_Action_Last_Read();

  int32_t ID_Action_Last_Read;
  TDateTime fDate_Start;  // minus infinity: no bound
  TDateTime fDate_End;    // plus infinity: no bound
  int32_t ID_Action_Start;
  int32_t ID_Log;
  bool bJoin_On_Object;
  std::vector<int32_t> Arr_TD_Object;
  std::bitset<12> LATs;  // by TLog_Action_Type
  std::bitset<23> LACs;  // by TLog_Action_Context
};

// Exported. Records an action in every active log of its category (data
// modifications, structure modifications or usage actions), when the loaded
// structure says some log records that category. ENo_User_Connected (3336)
// without an active user.
LUMDEN_EXPORT void Handle_Action(TLog_Action_Type AType, int32_t ATD_Object, int32_t AID_Object,
                                 TLog_Action_Context AContext, const std::string& AComments);
// Exported. A new log with the empty constructor's values; the caller owns it.
LUMDEN_EXPORT TMD_Log* Create_Log();
// Exported. A new reader without bounds or filters; the caller owns it.
LUMDEN_EXPORT TMD_Action_Exportater* Create_Action_Exporter();
// Exported. Number of actions of the log.
LUMDEN_EXPORT int32_t Get_Log_Nb_Actions(int32_t AID_Log);
// Exported. Deletes the log's actions: only those before AID_Action when it is
// positive, and only those dated before ADate when it is positive. Runs in the
// caller's transaction.
LUMDEN_EXPORT void Clean_Log(int32_t AID_Log, int32_t AID_Action, TDateTime ADate);
// Exported. The label of an action type, of a context (empty for lacNone,
// lacExportation and lacExtraction), in the active language.
LUMDEN_EXPORT std::string LATToStr(TLog_Action_Type AType);
LUMDEN_EXPORT std::string LACToStr(TLog_Action_Context AContext);
