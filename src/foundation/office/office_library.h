// The office plug-in: its loader, the references to its objects that
// variants hold, and the conversion of values to and from its C interface.
#pragma once

#include <sys/types.h>

#include <memory>
#include <string>
#include <vector>

#include "office/office_plugin.h"
#include "platform/files/dynamic_library.h"
#include "platform/text/variant.h"

struct TOffice_Library {
  std::unique_ptr<TDynamic_Library> Library;
  TOffice_Connect_Function Connect = nullptr;
  TOffice_Terminate_Function Terminate = nullptr;
  TOffice_Release_Function Release = nullptr;
  TOffice_Open_Document_Function Open_Document = nullptr;
  TOffice_New_Document_Function New_Document = nullptr;
  TOffice_Activate_Document_Function Activate_Document = nullptr;
  TOffice_Document_Count_Function Document_Count = nullptr;
  TOffice_Get_Document_Function Get_Document = nullptr;
  TOffice_Active_Document_Function Active_Document = nullptr;
  TOffice_Document_Name_Function Document_Name = nullptr;
  TOffice_Save_Document_Function Save_Document = nullptr;
  TOffice_Close_Document_Function Close_Document = nullptr;
  TOffice_Get_Sheet_Function Get_Sheet = nullptr;
  TOffice_Get_Cell_Function Get_Cell = nullptr;
  TOffice_Get_Range_Function Get_Range = nullptr;
  TOffice_Set_Range_Function Set_Range = nullptr;
  TOffice_Used_Area_Function Used_Area = nullptr;
  TOffice_Run_Macro_Function Run_Macro = nullptr;
  TOffice_Set_Bookmark_Text_Function Set_Bookmark_Text = nullptr;
  TOffice_Get_Bookmark_Text_Function Get_Bookmark_Text = nullptr;
  // Reports.
  TOffice_Set_Cell_Function Set_Cell = nullptr;
  TOffice_Set_Cell_Bold_Function Set_Cell_Bold = nullptr;
  TOffice_Set_Column_Width_Function Set_Column_Width = nullptr;
  TOffice_Get_Cell_Size_Function Get_Cell_Size = nullptr;
  TOffice_Insert_Cell_Picture_Function Insert_Cell_Picture = nullptr;
  TOffice_Copy_Values_Function Copy_Values = nullptr;
  TOffice_Get_Cell_Text_Function Get_Cell_Text = nullptr;
  TOffice_Run_Macro_By_Reference_Function Run_Macro_By_Reference = nullptr;
  TOffice_Select_Bookmark_Function Select_Bookmark = nullptr;
  TOffice_Selection_Set_Text_Function Selection_Set_Text = nullptr;
  TOffice_Selection_Move_Function Selection_Move = nullptr;
  TOffice_Selection_Type_Text_Function Selection_Type_Text = nullptr;
  TOffice_Selection_Type_Paragraph_Function Selection_Type_Paragraph = nullptr;
  TOffice_Selection_Insert_Table_Function Selection_Insert_Table = nullptr;
  TOffice_Selection_Insert_Picture_Function Selection_Insert_Picture = nullptr;
  TOffice_Selection_Insert_File_Function Selection_Insert_File = nullptr;
  TOffice_Free_Function Free = nullptr;
  TOffice_Free_Value_Function Free_Value = nullptr;

  // Raises EOleException with the plug-in's message when ACode is not 0;
  // releases the message either way.
  void Check(int ACode, char* AMessage) const;
};

class TOffice_Process;

// What the process-wide state keeps for office automation.
struct TOffice_State {
  // Loaded when an application is first started; every reference also holds
  // it, so the plug-in stays loaded while a host keeps one.
  std::shared_ptr<TOffice_Library> Library;
  // The suite's program.
  std::string sProgram = "/usr/lib/libreoffice/program/soffice";
  // The processes started, ended at unload when hosts did not quit them.
  std::vector<std::weak_ptr<TOffice_Process>> Processes;
};

// The plug-in's file under the installation directory.
inline constexpr const char* Office_Library_Relative_Path = "Administration/Dlls/libOffice.so";

// Nothing when already loaded. A missing file or one that is no library raises
// EDll_Not_Loaded; a missing entry point EDll_Function_Not_Found.
void Load_Office_Library(const std::string& APath);
// The state lets the plug-in go; references that hosts still hold keep it.
void Unload_Office_Library();
bool Office_Library_Loaded();

// An object of the plug-in held by a variant. The application itself is the
// process's own object; documents, sheets and macro results are owned here.
class TOffice_Reference : public IDispatch {
 public:
  TOffice_Reference(std::shared_ptr<TOffice_Process> AProcess, TOffice_Object* AObject);
  ~TOffice_Reference() override;
  TOffice_Reference(const TOffice_Reference&) = delete;
  TOffice_Reference& operator=(const TOffice_Reference&) = delete;

  TOffice_Object* Object() const;
  TOffice_Process& Process() const { return *pProcess; }
  const std::shared_ptr<TOffice_Process>& Shared_Process() const { return pProcess; }

 private:
  std::shared_ptr<TOffice_Process> pProcess;
  TOffice_Object* pObject;
};

// The reference a variant holds; EOleException when it holds none (AWhat
// names what was expected).
TOffice_Reference& Office_Reference_Of(const Variant& AValue, const char* AWhat);
// A worksheet's reference (EOleException for anything else).
inline const TOffice_Reference& Sheet_Of(const Variant& AWorksheet) { return Office_Reference_Of(AWorksheet, "a worksheet"); }
Variant New_Office_Reference(const std::shared_ptr<TOffice_Process>& AProcess, TOffice_Object* AObject);

// A value handed to the plug-in; its text lives as long as this object.
class TOffice_Value_In {
 public:
  explicit TOffice_Value_In(const Variant& AValue);
  const TOffice_Value& Value() const { return vValue; }

 private:
  std::string sText;
  TOffice_Value vValue{};
};

// Takes a value the plug-in returned (its objects become references of the
// process) and frees it.
Variant Take_Office_Value(TOffice_Value& AValue, const std::shared_ptr<TOffice_Process>& AProcess);

