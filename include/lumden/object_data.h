// Objects with their values: the values read for a list of attributes, kept
// in one owning list and in one sub-list per attribute, with three display
// texts and a change status per attribute, and the sources of the values.
// Associative objects, events and business-view objects derive from it. Its
// type code stays -3 (the kind -52 loads it).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "lumden/base_objects.h"
#include "lumden/data_reader.h"
#include "lumden/export.h"
#include "lumden/object_list.h"
#include "lumden/object_paths.h"
#include "lumden/objects.h"
#include "lumden/string_list.h"

class TADOQuery;
class TD_Data;

class LUMDEN_API TS_Object_Data : public TS_Object {
 public:
  // No value, no source, no attribute array.
  TS_Object_Data();
  // The object of the current row (the object column order).
  explicit TS_Object_Data(const TADOQuery& AQuery);
  // A deep copy: the object, a copy of each value and source, the attribute
  // array with its sub-lists rebuilt from the copied values, the statuses,
  // texts and flags.
  TS_Object_Data(const TS_Object_Data& AObject_Data);
  // The object's element, its values from the child "Data" and its sources
  // from "Srcs"; every value and source takes the object's identifier.
  TS_Object_Data(const TXML_Node& ANode, const std::string& ADir_Files);
  ~TS_Object_Data() override;

  // The object's element; its values in a child "Data" (directly in the
  // element at xmlvBusiness_View), its sources in a child "Srcs" (not at
  // xmlvBusiness_View).
  TXML_Node Add_XML_Node(const IXML_Document& ADocument, const TXML_Node& ANode_Parent, TXML_Verbosity AVerbosity,
                         const std::string& ADir_Files, bool AUse_RPath, const std::string& AName) override;
  void Write_XML(TXML_Writer& AOut, TXML_Verbosity AVerbosity, const std::string& ADir_Files, bool AUse_RPath,
                 const std::string& AName);
  // Also the object of every value.
  void Set_ID(int32_t AID) override;
  // The deep copy; the caller owns it.
  TID_Object* Copy() override;

  // Gives every value this object's identifier, then writes them through
  // Write_Data with tracking and model applications (their message dropped);
  // no right check, as Write_Data.
  virtual void Write_Data();
  // Frees the values and empties the arrays, then makes one entry per
  // attribute (TS_Attribute items) of the list: with AFormat_OL the attributes
  // that are neither groups (13) nor tabs (-2), in ascending identifier order;
  // else the list as given. Each entry: an empty sub-list, dbaNone, empty texts.
  virtual void Reinitialize(TObjectList* AOL_Attribute, bool AFormat_OL);
  // The owning value list (borrowed).
  virtual TObjectList* Get_OL_Data();
  virtual int32_t Get_Data_Count();
  // The attribute's values (borrowed, not owning), nullptr for an attribute
  // outside the array. EObject_Data_Not_Initialized (3354) before Reinitialize.
  virtual TObjectList* Get_OL_Sub_Data(int32_t AID_Attribute);
  // The attribute's first value (borrowed) or nullptr: from the sub-list once
  // initialised, else from the value list.
  virtual TD_Data* Get_Data(int32_t AID_Attribute);
  // The attribute's three display texts; nothing for an attribute outside
  // the array. 3354 before Reinitialize, as for the five operations below.
  virtual void Set_Data_Text(int32_t AID_Attribute, const std::string& AShort_Text, const std::string& ALong_Text,
                             const std::string& AComplete_Text);
  // The texts, empty for an attribute outside the array.
  virtual std::string Get_Data_Short_Text(int32_t AID_Attribute);
  virtual std::string Get_Data_Long_Text(int32_t AID_Attribute);
  virtual std::string Get_Data_Complete_Text(int32_t AID_Attribute);
  // Each attribute's status against the reference's long text at the same
  // index: equal dbaNone, both set dbaModif, own only dbaAdd, reference only
  // dbaDel; no reference gives dbaNone everywhere. EDev for a reference whose
  // attribute array differs.
  virtual void Define_Statutes(TS_Object_Data* AObject_Reference);
  // The status, dbaNone for an attribute outside the array.
  virtual TDB_Action Get_Status(int32_t AID_Attribute);
  // The owning source list (borrowed).
  virtual TObjectList* Get_OL_Source();

  // Adds the value (the list takes it) or, with ACopy, a copy of it to the
  // value list and, when the arrays exist and hold its attribute, to its sub-list.
  void Add_Data(TD_Data* AData, bool ACopy);
  // Takes the value out of its sub-list (when the arrays exist) and out of
  // the value list, which frees it.
  void Remove_Data(TD_Data* AData);

  // One line per attribute of the array: the display texts of its values.
  std::unique_ptr<TStringList> SL_Long_Text;
  std::unique_ptr<TStringList> SL_Short_Text;
  std::unique_ptr<TStringList> SL_Complete_Text;
  std::vector<TDB_Action> arr_Status;  // one per attribute
  bool bArray_Sorted;                  // the attributes are in ascending identifier order
  bool bArr_Attribute_Initialized;     // the per-attribute arrays exist
  // One non-owning list per attribute: the values of that attribute.
  std::vector<std::unique_ptr<TObjectList>> arr_OL_Data;
  std::vector<int32_t> Arr_ID_Attribute;
  std::unique_ptr<TObjectList> OL_Data;    // owning: the values (TD_Data family)
  std::unique_ptr<TObjectList> OL_Source;  // owning: the values' sources

 private:
  // The index of the attribute in the array, -1 when absent; 3354 naming the
  // function before Reinitialize.
  int Attribute_Index(int32_t AID_Attribute, const char* AFunction_Name);
  void Build_Attribute_Index();
  // The values that are this object's own: not those held for inherited attributes.
  std::vector<TD_Data*> Own_Values();
  // (attribute, index) by attribute: found whatever the array's order.
  std::vector<std::pair<int32_t, int32_t>> Attribute_Order;
};

// --- Exported functions

// A new object data (the caller owns it), with the object's fields copied
// when one is given.
LUMDEN_EXPORT TS_Object_Data* Create_Object_Data(TS_Object* AObject);
// Update_OL_Object_Data on a list of that one object.
LUMDEN_EXPORT void Update_Object_Data(TS_Object_Data* AObject_Data, TObjectList* AOL_Attribute, bool ARead_Names,
                                      TAssociativity_Reading_Mode AMode);
// Reinitialises every object data with the attributes of the list (groups and
// tabs left out, by identifier) and fills each with its own values (inherited
// ones through their links), read in one batch for all of them; with
// ARead_Names the display texts too, with the names of linked objects. The
// objects travel in the temporary object table given (one of this session's,
// EDev otherwise), else in one of the call's own. The objects are the
// caller's: their values are read whatever the user's right on them (the host
// gives readable ones), links only towards objects the user can read.
LUMDEN_EXPORT void Update_OL_Object_Data(TObjectList* AOL_Object_Data, TObjectList* AOL_Attribute, bool ARead_Names,
                                         TAssociativity_Reading_Mode AMode, const std::string& AObject_Table);
// The readable objects (no folders) with their values: APath_Mode 0 the
// subtree below the path's root, 1 the objects of the path, any other the
// children of every object of the path and the root. AUnused is not read. A
// new owning list; the caller owns it.
LUMDEN_EXPORT TObjectList* Create_OL_Object_Data_From_Path(TPath* APath, TObjectList* AOL_Attribute, bool AUnused,
                                                           TAssociativity_Reading_Mode AMode, int32_t APath_Mode);
// The readable objects among the listed ones, or without a list those
// holding a value of the attribute (AOnly_With_Data) or every readable object
// of its type, with that attribute's values, in identifier order. With a list
// and AOnly_With_Data, objects without a value are left out. A new owning list;
// EAttribute_Not_Found for an attribute the cache does not hold.
LUMDEN_EXPORT TObjectList* Create_OL_Object_Data_From_Attribute(int32_t AID_Attribute, TStringList* ASL_ID_Object,
                                                                bool AOnly_With_Data);
// Sorts the list by the attribute's values (decimal 5, 50-52 and date 8,
// 80-81 kinds; other kinds leave the list as it is): objects without a value
// first, then by smallest minimum, then by smallest maximum; reversed when
// not ascending.
LUMDEN_EXPORT void Sort_OL_Object_Data(TObjectList* AOL_Object_Data, int32_t AID_Attribute, bool AAscending);
// The smallest minimum (largest maximum) of the attribute's values on objects
// the active user can read: 50-52 and 80-81 only, NaN without such a value;
// EAttribute_Not_Numerical (3346) for any other kind.
LUMDEN_EXPORT double Get_Attribute_Min_Value(int32_t AID_Attribute);
LUMDEN_EXPORT double Get_Attribute_Max_Value(int32_t AID_Attribute);
// The number of the attribute's stored values on objects that one of the
// active user's groups holds a right row on, each value once; 0 for link
// kinds and kinds without a value table.
LUMDEN_EXPORT int32_t Get_Attribute_Nb_Data(int32_t AID_Attribute);
