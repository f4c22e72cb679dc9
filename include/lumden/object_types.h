// Object types: the nodes of the tree of object types (S_Object_Type), and
// their delete cascade.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "lumden/base_objects.h"
#include "lumden/export.h"
#include "lumden/object_list.h"
#include "lumden/string_list.h"
#include "lumden/type_codes.h"

class TADOQuery;

// The special role of an object type.
enum TObject_Type_Tag : uint8_t {
  ottNone = 0,
  ottTask = 1,
  ottTask_Notification_Type = 2,
  ottTask_Status = 3,
  ottTask_Action_Type = 4,
  ottTask_Ass_Rec_Task = 5,
  ottLibrary = 6,
  ottLibrary_Status = 7
};


// An object type (type code -1). iType: 0 standard, 11 users, 21 sources,
// 31 information, 51 listings, 61 portal, 81 associative.
class LUMDEN_API TS_Object_Type : public TTree_Object {
 public:
  TS_Object_Type();
  // Copies the process list; the attribute and tab lists start empty.
  TS_Object_Type(const TS_Object_Type& AObject_Type);
  // The current row, positions 0-12; nothing read at the end of the data.
  explicit TS_Object_Type(const TADOQuery& AQuery);
  // Reads no child element.
  TS_Object_Type(const TXML_Node& ANode, const std::string& ADir_Files);
  ~TS_Object_Type() override;

  // At xmlvComplete and xmlvPartial, its settings and then its tabs with their
  // attribute trees as child elements.
  TXML_Node Add_XML_Node(const IXML_Document& ADocument, const TXML_Node& ANode_Parent, TXML_Verbosity AVerbosity,
                         const std::string& ADir_Files, bool AUse_RPath, const std::string& AName) override;
  TID_Object* Copy() override;
  std::string Get_Hint() override;

  // Borrowed lists of borrowed attributes, filled by the structure cache.
  virtual TObjectList* Get_OL_Attribute();
  virtual TObjectList* Get_OL_Tab();
  virtual void Set_Visible(bool AVisible);
  virtual bool Get_Visible();
  virtual void Set_Type(int32_t AType);
  virtual int32_t Get_Type();
  virtual void Set_Distinct_Names(bool ADistinct_Names);
  virtual bool Get_Distinct_Names();
  virtual TObject_Type_Tag Get_Tag();
  virtual void Set_Tag(TObject_Type_Tag ATag);
  virtual std::string Get_Description();
  virtual void Set_Description(const std::string& ADescription);
  // Borrowed: the object type owns its process list.
  virtual TStringList* Get_SL_Process();
  // Applies the pending action in one nested transaction; a new object type
  // gives the structure right to the groups holding the structure function
  // right, and its attributes in memory take its new identifier.
  virtual void Write();

  int32_t iType = 0;
  bool bDistinct_Names = true;
  TObject_Type_Tag iTag = ottNone;
  bool bVisible = true;
  std::string sDescription;
  std::unique_ptr<TStringList> SL_Process = std::make_unique<TStringList>();
  std::unique_ptr<TObjectList> OL_Attribute = std::make_unique<TObjectList>(false);  // not owning
  std::unique_ptr<TObjectList> OL_Tab = std::make_unique<TObjectList>(false);        // not owning
};

// Exported. A new empty object type with the right dbrStructure; the caller owns it.
LUMDEN_EXPORT TS_Object_Type* Create_Object_Type();
