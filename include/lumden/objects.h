// Objects of the knowledge base: one Entite row each, arranged in trees by
// parent, with an object type, an owner and a tag.
#pragma once

#include <cstdint>
#include <string>

#include "lumden/base_objects.h"
#include "lumden/date_time.h"
#include "lumden/export.h"
#include "lumden/type_codes.h"

class TADOQuery;

// The special role of an object (one byte, stored in Entite.iTag).
enum TObject_Tag : uint8_t {
  otNone = 0,
  otAction_Mail_None = 1,
  otAction_Mail_Immediate = 2,
  otAction_Mail_Daily = 3,
  otAction_Mail_Weekly = 4,
  otDocument_In_Preparation = 5,
  otDocument_Validated = 6,
  otDocument_in_Revision = 7,
  otDocument_Archived = 8,
  otRelationship_Kinship = 9,
  otRelationship_Subordination = 10,
  otTask_Type_Notification = 11,
  otTask_Type_Event = 12,
  otTask_Type_Gantt_Project = 13,
  otTask_Type_Milestone = 14,
  otTask_Type_Task = 15,
  otTask_Folder_Notifications = 16,
  otTask_Folder_Events = 17,
  otTask_Folder_Gantt_Projects = 18,
  otTask_Type_Gantt_Summary = 19,
  otLibrary_Model = 20
};

// The reserved parent of the roots of the trash; it has no row.
inline constexpr int32_t iID_Trash = -1000;

// An object (type code -3): an Entite row. Its row is inserted by
// Insert_In_DB; it has no Write of its own.
class LUMDEN_API TS_Object : public TTree_Object {
 public:
  // Object type 0, created today, owner 0, no tag.
  TS_Object();
  // The current row through Fill_From_Query.
  explicit TS_Object(const TADOQuery& AQuery);
  // Through Copy_From.
  explicit TS_Object(TS_Object* AObject);
  TS_Object(const TS_Object& AObject);
  // The tree object's attributes, then "ID_Obj_Owner", "ID_OT", "fDate" (NaN
  // when absent) and "iTag"; the type code is the element's.
  TS_Object(const TXML_Node& ANode, const std::string& ADir_Files);
  ~TS_Object() override;

  // The tree object's element, with "ID_OT", "fDate" and "ID_Obj_Owner" at
  // xmlvComplete only.
  TXML_Node Add_XML_Node(const IXML_Document& ADocument, const TXML_Node& ANode_Parent, TXML_Verbosity AVerbosity,
                         const std::string& ADir_Files, bool AUse_RPath, const std::string& AName) override;
  void Write_XML(TXML_Writer& AOut, TXML_Verbosity AVerbosity, const std::string& ADir_Files, bool AUse_RPath,
                 const std::string& AName);
  TID_Object* Copy() override;
  // The name, then the object type and the creation date with its author.
  std::string Get_Hint() override;
  // Folders show icon 0, other objects their type's icon (the trash keeps its own).
  void Set_Folder(bool AFolder) override;

  virtual void Set_ID_OT(int32_t AID_OT);
  virtual int32_t Get_ID_OT();
  virtual TDateTime Get_fDate_Creation();
  virtual int32_t Get_ID_Object_Owner();
  virtual TObject_Tag Get_Tag();

  // Nothing at the end of the data; else the row in the object column order:
  // ID, name, type, parent, folder, has children, date, owner, right, order, tag.
  void Fill_From_Query(const TADOQuery& AQuery);
  // The tree object's values, then type, owner, creation date and tag.
  void Copy_From(TS_Object* AObject);
  // Writes a new row when the pending action is dbaAdd (unique name by its
  // type's rule, default rights, the parent's has-children flag), in one
  // nested transaction; the new identifier and dbaNone take effect when the
  // outermost transaction commits. Returns the new row's key at once (inside
  // the caller's transaction), 0 when nothing was inserted. EDev for a
  // pending dbaModif, which this operation cannot apply; nothing for dbaNone
  // and dbaDel.
  int32_t Insert_In_DB();

  int32_t ID_OT;
  TDateTime fDate_Creation;
  int32_t ID_Object_Owner;
  TObject_Tag iTag;
};
