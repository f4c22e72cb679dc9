// Attribute sets: named, typed trees of levels over the attributes of one
// object type. Business views, model inputs and outputs, standard sets,
// duplication, deletion and advanced-creation settings, exportations, data
// tables and business groups all keep their settings in one.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "lumden/base_objects.h"
#include "lumden/export.h"
#include "lumden/object_list.h"

class TADOQuery;

// What a set serves for.
enum TAttribute_Set_Type : uint8_t {
  astBusiness_View = 0,
  astApplied_IO = 1,
  astStandard = 2,
  astDuplication_Settings = 3,
  astDeletion_Settings = 4,
  astExportation = 5,
  astAdvanced_Creation = 6,
  astData_Table = 7,
  astUsers_Group = 8,
};
// A bit per member (1 << type).
using TAttribute_Set_Types = uint32_t;

// What a level does with its attribute.
enum TLevel_Type : uint8_t {
  ltDuplicate_Data = 0,
  ltModify_Data = 1,
  ltDuplicate_Lkd_Objects = 2,
  ltReplace_Lkd_Object = 3,
  ltAdd_Duplicating_Object_To_Lnk = 4,
  ltDefined_Value = 5,
  ltCurrent_Date = 6,
  ltActive_User = 7,
};
// A bit per member (1 << type).
using TLevel_Types = uint32_t;

// Type code -30: one level of a set. ID_Parent is the parent level (0 at the
// top), iOrder the order among its siblings, the name its attribute's name.
class LUMDEN_API TS_Attribute_Set_Level : public TTree_Object {
 public:
  // Every field 0 or empty.
  TS_Attribute_Set_Level();
  // The current row, columns by position: key, iOrder, parent level (NULL or
  // 0 at the top), set, attribute, iType, sFormat_Date (trimmed), iCol, sXML.
  // Nothing at end of data.
  explicit TS_Attribute_Set_Level(const TADOQuery& AQuery);
  TS_Attribute_Set_Level(const TS_Attribute_Set_Level& ALevel);
  // The tree object's element, then "ID_AS", "ID_Att", "iType",
  // "sFormat_Date", "iCol", "sXML".
  TS_Attribute_Set_Level(const TXML_Node& ANode, const std::string& ADir_Files);
  ~TS_Attribute_Set_Level() override;

  // The tree object's element and "ID_Att"; unless AVerbosity is
  // xmlvOnlyValues also "ID_AS", "iType", "sFormat_Date", "iCol", "sXML".
  TXML_Node Add_XML_Node(const IXML_Document& ADocument, const TXML_Node& ANode_Parent, TXML_Verbosity AVerbosity,
                         const std::string& ADir_Files, bool AUse_RPath, const std::string& AName) override;
  TID_Object* Copy() override;
  virtual int32_t Get_ID_Attribute_Set();
  // Also names the level after the attribute (the structure cache's name).
  virtual void Set_ID_Attribute(int32_t AID_Attribute);
  virtual int32_t Get_ID_Attribute();
  virtual TLevel_Type Get_Type();
  virtual void Set_Type(TLevel_Type AType);
  virtual void Set_Col(int32_t ACol);
  virtual int32_t Get_Col();
  virtual void Set_Format_Date(const std::string& AFormat);
  virtual std::string Get_Format_Date();
  // The defined value held in sXML (the XML of one value of the attribute).
  // An empty sXML gives "", NaN or false. Each getter raises its coded error
  // for an attribute of another family: EAttribute_Not_String (3350) outside
  // 3, 9, 110, 111; EAttribute_Not_Numerical (3346) outside 50-52, 5, 8, 80,
  // 81 (the minimum of a number, the date of a date); EAttribute_Not_Boolean
  // (3349) outside 1; EAttribute_Not_Link (3347) outside 4, 12, 121-123 (the
  // linked identifiers joined by "<v>").
  virtual std::string Get_Defined_sValue();
  virtual double Get_Defined_fValue();
  virtual bool Get_Defined_bValue();
  virtual std::string Get_Defined_LkdValue();
  // Set the defined value from a text, a number or a boolean, converted to the
  // attribute's family; an empty text, NaN, an unreadable text or a family
  // the argument cannot give clears it.
  virtual void Set_Defined_Value(const std::string& AValue);
  virtual void Set_Defined_Value(double AValue);
  virtual void Set_Defined_Value(bool AValue);

  // sXML as it is stored.
  std::string Get_XML() const { return sXML; }

  int32_t ID_Attribute_Set;
  int32_t ID_Attribute;
  TLevel_Type iType;
  std::string sFormat_Date;
  int32_t iCol;
  std::string sXML;
};

// Type code -29: a set and its levels (of every depth, in one owning list).
class LUMDEN_API TS_Attribute_Set : public TTree_Object {
 public:
  // Every field 0 or empty, bTrigger_MA true, no level.
  TS_Attribute_Set();
  // The current row, columns by position: key, sName (trimmed), iOrder,
  // object type, sDescription (trimmed), iType, applied IO, exportation, data
  // table, bTrigger_MA, users group, bDefault. Nothing at end of data.
  explicit TS_Attribute_Set(const TADOQuery& AQuery);
  // A copy with copies of the levels.
  TS_Attribute_Set(const TS_Attribute_Set& ASet);
  // The tree object's element, then "ID_OT", "sDescription",
  // "ID_Applied_IO", "ID_Export", "iType", "ID_Data_Table", "bTrigger_MA",
  // "ID_UG", "bDefault", and each child element as a level.
  TS_Attribute_Set(const TXML_Node& ANode, const std::string& ADir_Files);
  ~TS_Attribute_Set() override;

  // The tree object's element; unless AVerbosity is xmlvOnlyValues also
  // "ID_OT", "sDescription", "iType", "ID_Applied_IO", "ID_Export",
  // "ID_Data_Table", "bTrigger_MA", "ID_UG" and the levels as children
  // ("bDefault" is read, not written).
  TXML_Node Add_XML_Node(const IXML_Document& ADocument, const TXML_Node& ANode_Parent, TXML_Verbosity AVerbosity,
                         const std::string& ADir_Files, bool AUse_RPath, const std::string& AName) override;
  // The set's own pending action, else dbaModif when a level has one.
  TDB_Action Get_Action() override;
  TID_Object* Copy() override;
  virtual int32_t Get_ID_Exportation();
  virtual void Set_ID_Exportation(int32_t AID);
  virtual int32_t Get_ID_Applied_IO();
  virtual void Set_ID_Applied_IO(int32_t AID);
  virtual TAttribute_Set_Type Get_Type();
  virtual void Set_Type(TAttribute_Set_Type AType);
  virtual int32_t Get_ID_OT();
  // Also the icon: the object type's, 0 for no type.
  virtual void Set_ID_OT(int32_t AID_OT);
  // The description in the active language when translated, else sDescription.
  virtual std::string Get_Description();
  // For a stored set with an active language, stored as that language's
  // translation (sDescription unchanged); else in sDescription.
  virtual void Set_Description(const std::string& ADescription);
  // Borrowed: the owning list of every level.
  virtual TObjectList* Get_OL_Level();
  virtual void Set_ID_Data_Table(int32_t AID);
  virtual int32_t Get_ID_Data_Table();
  virtual void Set_Trigger_MA(bool ATrigger);
  virtual bool Get_Trigger_MA();
  virtual void Set_ID_Users_Group(int32_t AID);
  virtual int32_t Get_ID_Users_Group();
  virtual void Set_Default(bool ADefault);
  virtual bool Get_Default();
  // Applies the pending actions of the set and its levels in one nested
  // transaction: levels renumbered 0..n-1 among siblings, deleted levels
  // (with their subtrees) removed. Keys, orders and actions change in memory
  // when the outermost transaction commits; a failure rolls back and raises.
  virtual void Write();
  // Whether the set's object type is AID_OT, or, with ADeep_Search, a level
  // not pending deletion leads to it.
  virtual bool Get_Relevancy(int32_t AID_OT, bool ADeep_Search);

  int32_t ID_OT;
  std::string sDescription;
  TAttribute_Set_Type iType;
  int32_t ID_Applied_IO;
  int32_t ID_Exportation;
  int32_t ID_Data_Table;
  bool bTrigger_MA;
  bool bDefault;
  int32_t ID_Users_Group;
  std::unique_ptr<TObjectList> OL_Level;
};

// New empty objects; the caller owns them.
LUMDEN_EXPORT TS_Attribute_Set* Create_Attribute_Set();
LUMDEN_EXPORT TS_Attribute_Set_Level* Create_Attribute_Set_Level();
// New non-owning lists (the caller owns the list, not the sets): the sets of
// the list, or of the cached settings of that kind, whose object type is AID_OT.
LUMDEN_EXPORT TObjectList* Create_OL_Attribute_Set_Filtered(TObjectList* AOL_Attribute_Set, int32_t AID_OT);
LUMDEN_EXPORT TObjectList* Create_OL_Duplication_Settings_Filtered(int32_t AID_OT);
LUMDEN_EXPORT TObjectList* Create_OL_Deletion_Settings_Filtered(int32_t AID_OT);
LUMDEN_EXPORT TObjectList* Create_OL_Advanced_Creation_Settings_Filtered(int32_t AID_OT);
// New non-owning list of the cached attributes of the levels, in level order
// (a level whose attribute is not cached adds none).
LUMDEN_EXPORT TObjectList* Create_OL_Attribute_From_OL_Level(TObjectList* AOL_Level);
// The same for the levels whose type is in ALevel_Types of the settings
// AID_Settings (duplication settings first, then advanced-creation settings);
// an empty list when neither holds them.
LUMDEN_EXPORT TObjectList* Create_OL_Attribute_From_AS(int32_t AID_Settings, TLevel_Types ALevel_Types);
// Borrowed: the first level of the list with that attribute and parent level;
// nullptr when none or for a nil list.
LUMDEN_EXPORT TS_Attribute_Set_Level* Get_Attribute_Set_Level_From_Attribute(TObjectList* AOL_Level,
                                                                             int32_t AID_Attribute,
                                                                             int32_t AID_Parent_Level);
