// Attributes: the nodes of an object type's attribute tree (tabs, groups and
// characteristics), their rows in Propriete_Entite and PEntite_Unite, and
// their delete cascade.
#pragma once

#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "lumden/base_objects.h"
#include "lumden/export.h"
#include "lumden/string_list.h"
#include "lumden/float_format.h"
#include "lumden/type_codes.h"

class TADOQuery;

enum TAttribute_View_Type : uint8_t { avtDefault = 0, avtText_And_Code = 1 };

// The special role of an attribute; at4, at6, at16 and at21 hold their places.
enum TAttribute_Tag : uint8_t {
  atNone, atTask_Author, atTask_Notification_Type, atTask_Recipients, at4, atTask_Status, at6, atTask_Number,
  atTask_Duration, atNotification_Type_DeadLine, atNotification_Type_Action_Type, atNotification_Type_Frequency,
  atNotification_Type_Mail_Content, atTask_Description, atTask_Date_Start, atTask_Date_End, at16,
  atAss_Rec_Task_Date_Validation, atAss_Rec_Task_Validated, atAss_Rec_Task_Date_Recall, atNotification_Type_Duration,
  at21, atUser_Email, atTask_Scheduler_Link, atAss_Rec_Task_Task, atAss_Rec_Task_Rec, atTask_Object_Name,
  atLibrary_Version, atLibrary_Number, atLibrary_Title, atLibrary_Date_Creation, atLibrary_Date_Validation,
  atLibrary_Summary, atLibrary_Keywords, atLibrary_Table_of_Content, atLibrary_Bibliography,
  atLibrary_Bibliography_Inv, atLibrary_File_Ref, atLibrary_File_Modifiable, atLibrary_Files_Work, atLibrary_Status,
  atLibrary_Author, atLibrary_Short_Title, atLibrary_Doc_Type, atTask_Parent_Tasks, atTask_Children_Tasks,
  atTask_Task_Type, atTask_Project, atTask_Progress
};

// An attribute of an object type; its TD is the data type of its values.
class LUMDEN_API TS_Attribute : public TTree_Object {
 public:
  TS_Attribute();
  TS_Attribute(const TS_Attribute& AAttribute);
  // The current row, positions 0-30 (the structure cache's statement);
  // nothing read at the end of the data.
  explicit TS_Attribute(const TADOQuery& AQuery);
  TS_Attribute(const TXML_Node& ANode, const std::string& ADir_Files);
  ~TS_Attribute() override;

  TXML_Node Add_XML_Node(const IXML_Document& ADocument, const TXML_Node& ANode_Parent, TXML_Verbosity AVerbosity,
                         const std::string& ADir_Files, bool AUse_RPath, const std::string& AName) override;
  // A tab (-2) or a group (13) also becomes a folder and a parent with icon 0.
  void Set_TD(int32_t ATD) override;
  TID_Object* Copy() override;
  // The active language's translation of the name (kind -4), else sName.
  std::string Get_Name() override;
  std::string Get_Hint() override;

  virtual void Set_ID_Attribute_Inheritage(int32_t AID);
  virtual int32_t Get_ID_Attribute_Inheritage();
  virtual void Set_Tracking(bool ATracking);
  virtual bool Get_Tracking();
  virtual void Set_Dynamic(bool ADynamic);
  virtual bool Get_Dynamic();
  virtual void Set_ID_Object_Information(int32_t AID);
  virtual int32_t Get_ID_Object_Information();
  virtual void Set_ID_OT(int32_t AID_OT);
  virtual int32_t Get_ID_OT();
  virtual void Set_ID_Link_Type(int32_t AID_Link_Type);
  virtual int32_t Get_ID_Link_Type();
  virtual void Set_ID_Unit(int32_t AID_Unit);
  virtual int32_t Get_ID_Unit();
  virtual void Set_ID_File_Type(int32_t AID_File_Type);
  virtual int32_t Get_ID_File_Type();
  virtual void Set_List(bool AList);
  virtual bool Get_List();
  virtual void Set_Float_Format(TFloatFormat AFormat);
  virtual TFloatFormat Get_Float_Format();
  virtual void Set_Precision(int32_t APrecision);
  virtual int32_t Get_Precision();
  virtual void Set_Digits(int32_t ADigits);
  virtual int32_t Get_Digits();
  // NaN stores minus infinity.
  virtual void Set_Lower_Bound(double ABound);
  virtual double Get_Lower_Bound();
  virtual void Set_Tag(TAttribute_Tag ATag);
  virtual TAttribute_Tag Get_Tag();
  // NaN stores plus infinity.
  virtual void Set_Upper_Bound(double ABound);
  virtual double Get_Upper_Bound();
  virtual void Set_LB_Inclusive(bool AInclusive);
  virtual bool Get_LB_Inclusive();
  virtual void Set_UB_Inclusive(bool AInclusive);
  virtual bool Get_UB_Inclusive();
  virtual void Set_Display_In_Main_Unit(bool ADisplay);
  virtual bool Get_Display_In_Main_Unit();
  virtual void Set_Inherited(bool AInherited);
  virtual bool Get_Inherited();
  virtual void Set_ID_Table_Type(int32_t AID_Table_Type);
  virtual int32_t Get_ID_Table_Type();
  // Borrowed: the attribute owns its unit list (unit identifiers as decimal text).
  virtual TStringList* Get_SL_ID_Unit();
  virtual bool Get_Parent_Inheritage();
  virtual void Set_Display_Table(bool ADisplay);
  virtual bool Get_Display_Table();
  virtual void Set_Transpose(bool ATranspose);
  virtual bool Get_Transpose();
  virtual void Set_Display_Series_Name(bool ADisplay);
  virtual bool Get_Display_Series_Name();
  virtual void Set_Display_Indexes(bool ADisplay);
  virtual bool Get_Display_Indexes();
  virtual TAttribute_View_Type Get_View_Type();
  virtual void Set_View_Type(TAttribute_View_Type AView_Type);
  // Applies the pending action in one nested transaction: the row, the
  // default rights of a new attribute, the allowed units of a numerical one.
  // A unit item that is not an integer raises EDev before anything is written.
  virtual void Write();

  void Set_Parent_Inheritage(bool AParent_Inheritage);
  bool Get_Triggering_MA();
  void Set_Triggering_MA(bool ATriggering_MA);

  int32_t ID_Attribute_Inheritage = 0;
  bool bTracking = false;
  bool bDynamic = false;
  int32_t ID_Object_Information = 0;
  int32_t ID_Link_Type = 0;
  int32_t ID_Unit = 0;
  int32_t ID_File_Type = 0;
  bool bList = false;
  TFloatFormat iFloat_Format = ffGeneral;
  int32_t iPrecision = 6;
  int32_t iDigits = 0;
  double fLower_Bound = -std::numeric_limits<double>::infinity();
  double fUpper_Bound = std::numeric_limits<double>::infinity();
  bool bLB_Inclusive = false;
  bool bUB_Inclusive = false;
  bool bDisplay_In_Main_Unit = false;
  bool bInherited = false;
  TAttribute_Tag iTag = atNone;
  int32_t ID_Table_Type = 0;
  std::unique_ptr<TStringList> SL_ID_Unit = std::make_unique<TStringList>();
  int32_t ID_OT = 0;
  bool bDisplay_Table = true;
  bool bTranspose = false;
  bool bDisplay_Series_Name = true;
  bool bDisplay_Indexes = true;
  TAttribute_View_Type iView_Type = avtDefault;
  bool bTriggering_MA = false;      // not stored: set by the structure cache
  bool bParent_Inheritage = false;  // not stored: set by the structure cache
};

// The attribute delete cascade, in one nested transaction. -4: the attribute
// AID; -1: every attribute of the object type AID. With AInherited_Only the
// attribute's information objects, links, values, units and copies stay.
// EDelete_Function naming -4 for another code.
LUMDEN_EXPORT void Delete_Attribute(int32_t AID, int32_t ATD, bool AInherited_Only);

// Exported. A new empty attribute with the right dbrModif; the caller owns it.
LUMDEN_EXPORT TS_Attribute* Create_Attribute();
