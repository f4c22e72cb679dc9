// The data manager: a configurable batch reader. The caller says which
// objects, which attributes and what to read, reads once (a fixed number of
// statements whatever the number of objects), then takes the values per
// attribute or per object, or copies them into its own lists, attribute by
// attribute or arranged by the levels of an attribute set. Attributes of
// linked objects are read by a child manager over the linked objects, which
// may have its own child: values are followed along chains of links.
//
// Rights: over an object type (Set_ID_OT) the manager reads the objects the
// active user can read; one object, a list or a table is read as given,
// whatever the user's right on those objects (the host gives readable ones).
// Links, and so the children's objects, go only towards objects one of the
// user's groups holds a right row on; sources and their source objects'
// values are read as stored. Attributes given by identifier must be in the
// structure cache (EAttribute_Not_Found otherwise), which holds only those
// the user's groups hold a row on.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "lumden/attribute_sets.h"
#include "lumden/coded_error.h"
#include "lumden/data_reader.h"
#include "lumden/export.h"
#include "lumden/object.h"
#include "lumden/object_list.h"
#include "lumden/string_list.h"

class TS_Attribute;
class TS_Object;
class TS_Object_Data;

// How the objects to read are given.
enum TQuery_Condition_Type : uint8_t {
  qctUndefined = 0,
  qctObject_Type = 1,
  qctSingle_Object = 2,
  qctMany_Objects = 3,
  qctTable = 4,
};
// What is read: the values, the sources, or the sources with the values of
// their source objects.
enum TDM_Query : uint8_t { dmqData = 0, dmqSource = 1, dmqData_Source = 2 };
// A bit per member (1 << query).
using TDM_Querys = uint8_t;
// How the copy by an attribute set arranges the values: linked objects under
// their link value (tree), every level's values side by side (linear), the
// deepest level's values only, or the values of the level above the deepest.
enum TData_Formating_Type : uint8_t { dftTree = 0, dftLinear = 1, dftDeepest = 2, dftBefore_Deepest = 3 };

// --- The manager's errors (misuse; English messages).
class LUMDEN_API EDM_Error : public EDev {
 public:
  explicit EDM_Error(const std::string& AMessage);
  ~EDM_Error() override;

 protected:
  EDM_Error(TRaw, std::string AMessage, int ACode) : EDev(TRaw{}, std::move(AMessage), ACode) {}
};
class LUMDEN_API EDM_Already_Read : public EDM_Error {
 public:
  explicit EDM_Already_Read(const std::string& AOperation);
  ~EDM_Already_Read() override;
};
class LUMDEN_API EDM_Non_Link_Attribute : public EDM_Error {
 public:
  EDM_Non_Link_Attribute(const std::string& AOperation, const std::string& AName, int32_t AID_Attribute);
  ~EDM_Non_Link_Attribute() override;
};
class LUMDEN_API EDM_Inheritance_Not_Relevant : public EDM_Error {
 public:
  EDM_Inheritance_Not_Relevant(const std::string& AOperation, const std::string& AName, int32_t AID_Attribute);
  ~EDM_Inheritance_Not_Relevant() override;
};
class LUMDEN_API EDM_Wrong_Preselection : public EDev {
 public:
  EDM_Wrong_Preselection(const std::string& AOperation, int ACurrent, int ARequired);
  ~EDM_Wrong_Preselection() override;
};
class LUMDEN_API EDM_No_OT_Defined : public EDM_Error {
 public:
  explicit EDM_No_OT_Defined(const std::string& AOperation);
  ~EDM_No_OT_Defined() override;
};
class LUMDEN_API EDM_No_Object_Defined : public EDM_Error {
 public:
  explicit EDM_No_Object_Defined(const std::string& AOperation);
  ~EDM_No_Object_Defined() override;
};
class LUMDEN_API EDM_Copy_Required_For_DFT : public EDev {
 public:
  explicit EDM_Copy_Required_For_DFT(const std::string& AOperation);
  ~EDM_Copy_Required_For_DFT() override;
};
class LUMDEN_API EDM_Function_Not_Callable_For_Inherited_Attribute : public EDev {
 public:
  explicit EDM_Function_Not_Callable_For_Inherited_Attribute(const std::string& AOperation);
  ~EDM_Function_Not_Callable_For_Inherited_Attribute() override;
};

class LUMDEN_API TData_Manager : public TObject {
 public:
  // No option, a single object, no child; then Clear.
  TData_Manager();
  TData_Manager(const TData_Manager&) = delete;
  TData_Manager& operator=(const TData_Manager&) = delete;
  ~TData_Manager() override;

  void Add_To_DMQs(TDM_Query ADMQ);

  // --- Operations, in slot order.
  // One read of everything configured; EDM_Already_Read when read. Nothing
  // to read (no attribute, no object): the manager stays unread.
  virtual void Read();
  // Back to unconfigured and unread (the options, the kind of preselection
  // and its table stay); every value read is freed.
  virtual void Clear();
  virtual void Set_ID_OT(int32_t AID_OT);
  // A registered temporary object table of this session (the child read
  // empties and refills it with the linked objects).
  virtual void Add_To_Preselection(const std::string& ATable);
  virtual void Add_To_Preselection(TStringList* ASL_ID_Object);
  virtual void Add_To_Preselection(TObjectList* AOL_Object);
  virtual void Add_To_Preselection(int32_t AID_Object);
  virtual void Add_to_Preselection(TS_Object* AObject);
  virtual void Add_To_Attributes(TS_Attribute* AAttribute, bool ARead_Sources);
  virtual void Add_To_Attributes(int32_t AID_Attribute, bool ARead_Sources);
  virtual void Add_To_Attributes(TObjectList* AOL_Attribute, const std::vector<int32_t>& ATDs,
                                 bool AWithout_Inherited, bool ARead_Sources);
  virtual void Add_To_Attributes(TStringList* ASL_ID_Attribute, bool ARead_Sources);
  virtual void Add_To_Attributes(TS_Attribute* AAttribute_Link_Inheritage, TS_Attribute* AAttribute_Inheritage,
                                 bool ARead_Sources);
  virtual void Add_To_Attributes(int32_t AID_OT, const std::vector<int32_t>& ATDs, bool AWithout_Inherited,
                                 bool ARead_Sources);
  virtual void Add_To_Attributes(TS_Attribute_Set* AAttribute_Set, bool ARecursivity, bool ARead_Sources,
                                 TLevel_Types ALDTs_Forbiden);
  virtual void Add_To_Attributes(TObjectList* AOL_Level, int32_t AID_Parent_Level, bool ARecursivity,
                                 bool ARead_Sources, TLevel_Types ALDTs_Forbiden);
  // Copies: the values of one attribute (an inherited one: its link value and
  // the linked objects' values) of one object, appended to the caller's list
  // unless a value of the same kind and key (a link: the same attribute and
  // object) is there. ADuplicate false hands out the manager's own values:
  // the list must then not own its objects (EDev).
  virtual void Update_OL_Data(TObjectList* AOL_Data, int32_t AID_Attribute, int32_t AID_Object, bool ADuplicate);
  virtual void Update_OL_Source(TObjectList* AOL_Source, int32_t AID_Attribute, int32_t AID_Object,
                                bool ADuplicate);
  virtual void Update_OL_Data_And_Source(TObjectList* AOL_Data, TObjectList* AOL_Source, int32_t AID_Attribute,
                                         int32_t AID_Object, bool ADuplicate);
  virtual void Update_OL_Data(TObjectList* AOL_Data, TObjectList* AOL_Attribute, int32_t AID_Object,
                              bool ADuplicate);
  virtual void Update_OL_Source(TObjectList* AOL_Source, TObjectList* AOL_Attribute, int32_t AID_Object,
                                bool ADuplicate);
  virtual void Update_OL_Data_And_Source(TObjectList* AOL_Data, TObjectList* AOL_Source, TObjectList* AOL_Attribute,
                                         int32_t AID_Object, bool ADuplicate);
  virtual void Update_OL_Data(TObjectList* AOL_Data, TS_Attribute_Set* AAttribute_Set, TData_Formating_Type ADFT,
                              int32_t AID_Object, bool ADuplicate);
  virtual void Update_OL_Source(TObjectList* AOL_Source, TS_Attribute_Set* AAttribute_Set,
                                TData_Formating_Type ADFT, int32_t AID_Object, bool ADuplicate);
  virtual void Update_OL_Data_And_Source(TObjectList* AOL_Data, TObjectList* AOL_Source,
                                         TS_Attribute_Set* AAttribute_Set, TData_Formating_Type ADFT,
                                         int32_t AID_Object, bool ADuplicate);
  virtual void Update_Object(TS_Object_Data* AObject, TS_Attribute_Set* AAttribute_Set);
  virtual void Update_OL_Object(TObjectList* AOL_Object, TS_Attribute_Set* AAttribute_Set);
  // The manager's own list of the attribute's values (nullptr when not read;
  // EDM_Function_Not_Callable_For_Inherited_Attribute for an inherited one).
  virtual TObjectList* Get_OL_Data(int32_t AID_Attribute);
  virtual TD_Data* Get_Data(int32_t AID_Attribute);
  virtual TD_Data* Get_Data(int32_t AID_Attribute, int32_t AID_Object);
  // A new owning list of the linked objects' names of this manager and its
  // children, each once, ascending; the caller frees it.
  virtual TObjectList* Create_OL_Object_Lkd();
  virtual TData_Manager* Get_DM_Child();
  // The name this manager read for a linked object when it reads the linked
  // objects' names ("" otherwise, or when it read none).
  std::string Get_Linked_Object_Name(int32_t AID_Object) const;

  TDM_Querys DMQs;
  TQuery_Condition_Type iQCT_Preselection;
  int32_t ID_OT;
  int32_t ID_Object;
  std::unique_ptr<TStringList> SL_ID_Object;
  std::string sTable_Preselection;
  std::unique_ptr<TObjectList> OL_Attribute;  // not owning
  std::vector<int32_t> Arr_ID_Attribute;
  std::unique_ptr<TStringList> SL_ID_Attribute_Lkd_Inheritage;
  TAssociativity_Reading_Mode iARM;
  std::unique_ptr<TStringList> SL_ID_Attribute_For_Sources;
  bool bRead_Links_Names;
  std::unique_ptr<TData_Manager> DM_Child;
  bool bRead;
  // Entry i: an owning list of the values of Arr_ID_Attribute[i].
  std::vector<std::unique_ptr<TObjectList>> OL2_Data;
  std::unique_ptr<TObjectList> OL_Source;
  std::unique_ptr<TObjectList> OL_Object_Linked;

 private:
  bool Data_Wanted() const;
  bool Sources_Wanted() const;
  void Check_Not_Read(const char* AOperation) const;
  TData_Manager& Child();
  int Index_Of_Attribute(int32_t AID_Attribute) const;
  void Copy_Values(TObjectList* AOL_Data, int32_t AID_Attribute, int32_t AID_Object, bool ADuplicate);
  void Copy_Sources(TObjectList* AOL_Source, int32_t AID_Attribute, int32_t AID_Object, bool ADuplicate);
};

// A new manager with these settings; the caller frees it.
LUMDEN_EXPORT TData_Manager* Create_Data_Manager(TAssociativity_Reading_Mode AARM, bool ARead_Links_Names,
                                                 TDM_Querys ADMQs, TQuery_Condition_Type AQCT);
