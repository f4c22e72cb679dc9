// Models and model applications: computations outside the library (a library
// function, a workbook macro, an executable, a web page, the visible-groups
// rule) with declared inputs and outputs, and their bindings to an object type
// and an event, with where each input comes from and each output goes.
#pragma once

#include <cstdint>
#include <exception>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "lumden/attribute_sets.h"
#include "lumden/base_objects.h"
#include "lumden/coded_error.h"
#include "lumden/export.h"
#include "lumden/model_events.h"
#include "lumden/object_list.h"
#include "lumden/type_codes.h"

class TADOQuery;

enum TModel_Type : uint8_t { mtDll, mtExcel, mtExecutable, mtASP_Page, mtGroup_Visible };
enum TIO_Type : uint8_t { iotInput, iotOutput };
enum TIO_Nature : uint8_t { ionUndefined, ionText, ionNumerical };
enum TModel_Display_Mode : uint8_t { mdmUndefined, mdmVisible, mdmHidden };
enum TModel_Compatibility_Mode : uint8_t { mcmBoth, mcmWindows, mcmWEB };
enum TRW_Mode : uint8_t { rwmRead, rwmWrite, rwmBoth, rwmUndefined };
enum TData_Aggregation_Function : uint8_t {
  dafNone, dafXML_Flow, dafSum, dafProduct, dafMean_Value, dafStd_Dev, dafMin_Value, DafMax_Value, dafXML_File
};
enum TApplied_IO_Type : uint8_t {
  aiotConst, aiotObject_Type, aiotObject, aiotData, aiotEquivalence_Set, aiotObject_Name, aiotBanner_Path,
  aiotActive_User, aiotKORVAL_Path, aiotOUT, aiotMA, aiotHTML_Code, aiotXML_Flow, aiotTriggers,
  aiotData_And_Sources, aiotXML_File, aiotMessage
};

// Errors of model runs. EMA and its kin are meant for users (translated
// French messages); EMA_Object_Type_Undefined reveals a misuse.
class LUMDEN_API EMA : public ELUMDEN {
 public:
  // The message as given (768).
  explicit EMA(const std::string& AMessage);
  ~EMA() override;

 protected:
  EMA(std::string AMessage, int ACode) : ELUMDEN(std::move(AMessage), ACode) {}
};

// 769.
class LUMDEN_API EEquivalence_Set_Not_Found : public ELUMDEN {
 public:
  EEquivalence_Set_Not_Found();
  ~EEquivalence_Set_Not_Found() override;
};

// The office suite no longer answers (770).
class LUMDEN_API EMA_Excel_Closed : public EMA {
 public:
  EMA_Excel_Closed();
  ~EMA_Excel_Closed() override;
};

// An exception raised inside a model: its message, and its code when it is a
// coded error, else 771.
class LUMDEN_API EMA_Dll_Exception : public EMA {
 public:
  explicit EMA_Dll_Exception(const std::exception& AError);
  ~EMA_Dll_Exception() override;
};

// A visible-groups application without a link characteristic (3355).
class LUMDEN_API EMA_Group_Visible_No_Link_Attribute_Defined : public EMA {
 public:
  explicit EMA_Group_Visible_No_Link_Attribute_Defined(const std::string& AMA_Name);
  ~EMA_Group_Visible_No_Link_Attribute_Defined() override;
};

// The characteristic of a visible-groups application is not a link (3342).
class LUMDEN_API EMA_Group_Visible_Attribute_Not_Link : public EMA {
 public:
  EMA_Group_Visible_Attribute_Not_Link(const std::string& AAttribute_Name, const std::string& AMA_Name);
  ~EMA_Group_Visible_Attribute_Not_Link() override;
};

// "function: The Object Type is not defined (Event=n)" (3345).
class LUMDEN_API EMA_Object_Type_Undefined : public EDev {
 public:
  EMA_Object_Type_Undefined(const std::string& AFunction_Name, TEvent AEvent);
  ~EMA_Object_Type_Undefined() override;
};

// A declared input or output of a model (type code -151); iOrder is its position.
class LUMDEN_API TMA_IO : public TNamed_Object {
 public:
  TMA_IO();
  TMA_IO(const TMA_IO& AIO);
  // Columns: key, sName, ID_MA_Model, iIO_Type, sCell, iIO_Nature, iOrder, sWorksheet.
  explicit TMA_IO(const TADOQuery& AQuery);
  TMA_IO(const TXML_Node& ANode, const std::string& ADir_Files);
  ~TMA_IO() override;

  TXML_Node Add_XML_Node(const IXML_Document& ADocument, const TXML_Node& ANode_Parent, TXML_Verbosity AVerbosity,
                         const std::string& ADir_Files, bool AUse_RPath, const std::string& AName) override;
  TID_Object* Copy() override;
  virtual void Set_IO_Type(TIO_Type AType);
  virtual TIO_Type Get_IO_Type();
  virtual void Set_Cell(const std::string& ACell);
  virtual std::string Get_Cell();
  virtual void Set_Worksheet(const std::string& AWorksheet);
  virtual std::string Get_Worksheet();
  virtual void Set_ID_Model(int32_t AID);
  virtual int32_t Get_ID_Model();
  virtual void Set_IO_Nature(TIO_Nature ANature);
  virtual TIO_Nature Get_IO_Nature();
  virtual void Write();

  TIO_Type iIO_Type = iotInput;
  int32_t ID_Model = 0;
  std::string sWorksheet;
  std::string sCell;
  TIO_Nature iIO_Nature = ionUndefined;
};

// A model (type code -15). sRPath_File is the file's path below the models folder.
class LUMDEN_API TMA_Model : public TNamed_Object {
 public:
  TMA_Model();
  TMA_Model(const TMA_Model& AModel);
  // Columns: key, sName, sDescription, sRPath, sFunction_Name, iModel_Type,
  // bWait, sPath_File_Inputs, sPath_File_Outputs.
  explicit TMA_Model(const TADOQuery& AQuery);
  // The file's path is read below ADir_Files ("sPath_File" under it, or
  // "sRPath_File"); a path that is absolute elsewhere or leaves the folder
  // raises EXML_Path_Refused. sRPath_File is its part below ADir_Files.
  // Children "Input" and "Output" fill the two lists.
  TMA_Model(const TXML_Node& ANode, const std::string& ADir_Files);
  ~TMA_Model() override;

  // With a files folder, the model file is copied from the models folder to
  // ADir_Files + sRPath_File and the path written; a relative path that would
  // leave either folder is neither copied nor written.
  TXML_Node Add_XML_Node(const IXML_Document& ADocument, const TXML_Node& ANode_Parent, TXML_Verbosity AVerbosity,
                         const std::string& ADir_Files, bool AUse_RPath, const std::string& AName) override;
  // Its own action, else dbaModif when an input or output has one.
  TDB_Action Get_Action() override;
  TID_Object* Copy() override;
  virtual void Set_RPath_File(const std::string& ARPath);
  virtual std::string Get_RPath_File();
  virtual void Set_Description(const std::string& ADescription);
  virtual std::string Get_Description();
  virtual void Set_Function_Name(const std::string& AName);
  virtual std::string Get_Function_Name();
  virtual void Set_Model_Type(TModel_Type AType);
  virtual TModel_Type Get_Model_Type();
  virtual void Set_Wait(bool AWait);
  virtual bool Get_Wait();
  virtual void Set_Path_File_Inputs(const std::string& APath);
  virtual std::string Get_Path_File_Inputs();
  virtual void Set_Path_File_Outputs(const std::string& APath);
  virtual std::string Get_Path_File_Outputs();
  // Borrowed, owning lists of TMA_IO.
  virtual TObjectList* Get_OL_Input();
  virtual TObjectList* Get_OL_Output();
  // Writes the model's row only: its inputs and outputs take its key as
  // ID_Model and stay pending; the caller writes them afterwards.
  virtual void Write();

  std::string sPath_File;
  std::string sRPath_File;
  std::string sDescription;
  std::string sFunction_Name;
  TModel_Type iModel_Type = mtDll;
  bool bWait = false;
  std::string sPath_File_Inputs;
  std::string sPath_File_Outputs;
  std::unique_ptr<TObjectList> OL_Input;   // owning list of TMA_IO
  std::unique_ptr<TObjectList> OL_Output;  // owning list of TMA_IO
};

// Where an input's value comes from or an output's value goes (type code -161).
class LUMDEN_API TMA_Applied_IO : public TTree_Object {
 public:
  // With a new attribute set of kind astApplied_IO to add.
  TMA_Applied_IO();
  TMA_Applied_IO(const TMA_Applied_IO& AApplied_IO);
  // Columns: key, ID_MA_Model_Application, iAggregation_Function, ID_MA_IO,
  // sDefault_Value, iApplied_IO_Type, ID_Eq_Equivalence_Set, sName, bTrigger.
  explicit TMA_Applied_IO(const TADOQuery& AQuery);
  // Its attribute set from the child "AS"; none without one.
  TMA_Applied_IO(const TXML_Node& ANode, const std::string& ADir_Files);
  ~TMA_Applied_IO() override;

  TXML_Node Add_XML_Node(const IXML_Document& ADocument, const TXML_Node& ANode_Parent, TXML_Verbosity AVerbosity,
                         const std::string& ADir_Files, bool AUse_RPath, const std::string& AName) override;
  // Its own action, else, for the kinds that carry an attribute set, the set's
  // action (a set to be dropped gives dbaNone), else dbaNone.
  TDB_Action Get_Action() override;
  TID_Object* Copy() override;
  virtual void Set_ID_IO(int32_t AID);
  virtual int32_t Get_ID_IO();
  virtual void Set_ID_Model_Application(int32_t AID);
  virtual int32_t Get_ID_Model_Application();
  virtual void Set_Default_Value(const std::string& AValue);
  virtual std::string Get_Default_Value();
  virtual void Set_Aggregation_Function(TData_Aggregation_Function AFunction);
  virtual TData_Aggregation_Function Get_Aggregation_Function();
  virtual void Set_Applied_IO_Type(TApplied_IO_Type AType);
  virtual TApplied_IO_Type Get_Applied_IO_Type();
  virtual void Set_ID_Equivalence_Set(int32_t AID);
  virtual int32_t Get_ID_Equivalence_Set();
  virtual void Set_Trigger(bool ATrigger);
  virtual bool Get_Trigger();
  // Borrowed; nullptr when it has none.
  virtual TS_Attribute_Set* Get_Attribute_Set();
  // Its row, then its attribute set: dropped (deleted, then kept empty to be
  // added) when its kind carries none or every level is to be deleted; else
  // written with the applied IO's key.
  virtual void Write();

  // Frees the current set and takes ownership of this one.
  void Set_Attribute_Set(TS_Attribute_Set* ASet);
  // Whether its attribute set is to be dropped when written.
  bool Attribute_Set_Dropped();

  int32_t ID_Model_Application = 0;
  int32_t ID_IO = 0;
  std::string sDefault_Value;
  TData_Aggregation_Function iAggregation_Function = dafMean_Value;
  TApplied_IO_Type iApplied_IO_Type = aiotConst;
  std::unique_ptr<TS_Attribute_Set> Attribute_Set;
  int32_t ID_Equivalence_Set = 0;
  bool bTrigger = true;
};

// A model application (type code -16, icon 208); a folder when it has no model.
class LUMDEN_API TMA_Model_Application : public TTree_Object {
 public:
  TMA_Model_Application();
  TMA_Model_Application(const TMA_Model_Application& AApplication);
  // Columns: key, ID_S_Object_Type, ID_MA_Model, iEvent, sName,
  // ID_MA_Model_Application_Parent, iOrder, iDisplay_Mode,
  // iModel_Compatibility_Mode, sRPath_Icon, iRW_Mode, bEnable_MA, bEnabled.
  explicit TMA_Model_Application(const TADOQuery& AQuery);
  // The icon's path read as the model's file is; children "Applied_Input"
  // and "Applied_Output" fill the two lists; no triggering attribute.
  TMA_Model_Application(const TXML_Node& ANode, const std::string& ADir_Files);
  ~TMA_Model_Application() override;

  // The icon's path is written, its file not copied.
  TXML_Node Add_XML_Node(const IXML_Document& ADocument, const TXML_Node& ANode_Parent, TXML_Verbosity AVerbosity,
                         const std::string& ADir_Files, bool AUse_RPath, const std::string& AName) override;
  // Its own action, else dbaModif when an applied input or output has one.
  TDB_Action Get_Action() override;
  TID_Object* Copy() override;
  // A positive object type is given to the attribute set of every applied input and output too.
  virtual void Set_ID_Object_Type(int32_t AID_OT);
  virtual int32_t Get_ID_Object_Type();
  virtual void Set_ID_Model(int32_t AID);
  virtual int32_t Get_ID_Model();
  virtual void Set_Event(TEvent AEvent);
  virtual TEvent Get_Event();
  virtual void Set_Display_Mode(TModel_Display_Mode AMode);
  virtual TModel_Display_Mode Get_Display_Mode();
  virtual void Set_Model_Compatibility_Mode(TModel_Compatibility_Mode AMode);
  virtual TModel_Compatibility_Mode Get_Model_Compatibility_Mode();
  virtual void Set_RPath_File_Icon(const std::string& ARPath);
  virtual std::string Get_RPath_File_Icon();
  // Borrowed, owning lists of TMA_Applied_IO.
  virtual TObjectList* Get_OL_Applied_Input();
  virtual TObjectList* Get_OL_Applied_Output();
  virtual void Set_RW_Mode(TRW_Mode AMode);
  virtual TRW_Mode Get_RW_Mode();
  virtual bool Get_Enable_MA();
  virtual void Set_Enable_MA(bool AEnable);
  virtual bool Get_Enabled();
  virtual void Set_Enabled(bool AEnabled);
  // Writes the application's row only: its applied inputs and outputs take
  // its key and stay pending; the caller writes them afterwards.
  virtual void Write();

  // Replaces the triggering attributes by a copy.
  void Set_Arr_ID_Attribute_Triggering(const std::vector<int32_t>& AArr);

  std::string sPath_File_Icon;
  int32_t ID_Model = 0;
  int32_t ID_S_Object_Type = 0;
  TEvent iEvent = eNone;
  TModel_Display_Mode iDisplay_Mode = mdmUndefined;
  TModel_Compatibility_Mode iModel_Compatibility_Mode = mcmWindows;
  std::string sRPath_File_Icon;
  TRW_Mode iRW_Mode = rwmBoth;
  bool bEnable_MA = true;
  bool bEnabled = true;
  std::unique_ptr<TObjectList> OL_Applied_Input;   // owning list of TMA_Applied_IO
  std::unique_ptr<TObjectList> OL_Applied_Output;  // owning list of TMA_Applied_IO
  std::vector<int32_t> Arr_ID_Attribute{0};         // the attributes whose change triggers it
};

// New empty objects; the caller owns them.
LUMDEN_EXPORT TMA_Model* Create_MA_Model();
LUMDEN_EXPORT TMA_IO* Create_MA_IO();
LUMDEN_EXPORT TMA_Model_Application* Create_MA_Model_Application();
LUMDEN_EXPORT TMA_Applied_IO* Create_MA_Applied_IO();
// Borrowed: the first of the list whose ID_IO is AID_IO; nullptr when none.
LUMDEN_EXPORT TMA_Applied_IO* Get_Applied_IO_From_Parent(TObjectList* AOL_Applied_IO, int32_t AID_IO);


// --- Running model applications (the filter, the runs, the visible groups)

#include "lumden/coded_error.h"
#include "lumden/var_rec.h"

// A model library's function, looked up by the model's function name: it sets
// AOutputs to one item per applied output, from the inputs AInputs[0] to
// AInputs[ALast_Index] (ALast_Index is -1 without input). Model libraries are
// built against these headers like hosts, and must be built against headers of
// the same SOVERSION as the library that runs them (the N of liblumden.so.N):
// the library loads them itself, so no dynamic linker checks that they read
// its records (TVarRec) with the layout it writes. A coded error thrown inside
// keeps its code. An input of kind aiotOUT is an item of kind vtInterface
// holding the host's progress interface (null when none is registered), to be
// used during the call only.
extern "C" {
typedef void (*TModel_Function)(TVarRecs& AOutputs, const TVarRec* AInputs, int32_t ALast_Index);
}

// The errors of runs (EMA and its kin) are declared above.

// Borrowed: the model of that identifier in the list (nullptr: the cache's); nullptr when absent.
LUMDEN_EXPORT TMA_Model* Get_Model(int32_t AID, TObjectList* AOL_Model);
// Borrowed: the cached application of that identifier; nullptr when absent.
LUMDEN_EXPORT TMA_Model_Application* Get_Model_Application(int32_t AID);
// A new list, not owning, of the cached applications of the event, in cache
// order: of the object type (any when not positive), enabled, of the session's
// platform, of the mode (rwmUndefined: any) and, for eOn_Write,
// eOn_Tab_Display and eOn_Object_Checked with attributes given, triggered by
// one of them. The caller frees the list only.
LUMDEN_EXPORT TObjectList* Create_OL_Model_Application_Filtered(TEvent AEvent, int32_t AID_OT,
                                                                const std::vector<int32_t>& AArr_ID_Attribute,
                                                                TRW_Mode ARW_Mode);
// Runs every application the filter keeps for the object; AResult joins their
// results with "|". EMA_Object_Type_Undefined (3345) before any run for an
// object type that is not positive, but for eOn_Authentificated.
LUMDEN_EXPORT void Execute_Model_Applications(std::string& AResult, TEvent AEvent, int32_t AID_OT, int32_t AID_Object,
                                              const std::vector<int32_t>& AArr_ID_Attribute);
// Runs one application on the object: inputs read, the model called, outputs
// written back (values through Write_Data, a renaming, imported XML) or
// turned into items of AResult ("ID_Obj=..", "sMsg=.."...). An unknown
// application, or a folder, does nothing.
LUMDEN_EXPORT void Execute_Model_Application(std::string& AResult, int32_t AID_MA, int32_t AID_Object,
                                             int32_t AID_OT);
// For an application of the visible-groups model: whether the object holds
// values in attribute groups hidden for the users groups (identifiers
// separated by ","). False for any other application.
LUMDEN_EXPORT bool Execute_Model_Application_On_Object_Checked(int32_t AID_MA, int32_t AID_Object,
                                                              const std::string& AUsers_Groups);
// The same: AVisible_Groups gets the visible groups' identifiers joined with
// ","; with ADelete_Hidden the hidden values are deleted through Write_Data.
LUMDEN_EXPORT void Execute_Model_Application_On_Object_Checked2(std::string& AVisible_Groups, int32_t AID_MA,
                                                               int32_t AID_Object, const std::string& AUsers_Groups,
                                                               bool ADelete_Hidden);
// The only eOn_Object_Checked application bound to the attribute, else 0.
LUMDEN_EXPORT int32_t Get_ID_MA_On_Object_Checked(int32_t AID_Attribute);
