// Sources, tracking rows and information objects of values. A source row
// (MD_Source) ties the values of one attribute of one object to a source
// object holding what justifies them; each change of a traced value is a
// tracking row (MD_Tracking) of that source. An information object documents
// an attribute: the attribute and its inherited copies point to it
// (Propriete_Entite.ID_Entite_information). Hosts call the virtual operations
// by slot, so each class only appends after its base's.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "lumden/base_objects.h"
#include "lumden/date_time.h"
#include "lumden/export.h"
#include "lumden/object_data.h"
#include "lumden/object_list.h"
#include "lumden/string_list.h"
#include "lumden/xml_dom.h"

class TADOQuery;

// A value's object and attribute: the base of sources.
class LUMDEN_API TVACBOA : public TID_Object {
 public:
  // Object and attribute 0.
  TVACBOA();
  TVACBOA(const TVACBOA& AObject);
  // The identified object's element, then "ID_Obj" and "ID_Att" (0 when absent).
  TVACBOA(const TXML_Node& ANode, const std::string& ADir_Files);
  ~TVACBOA() override;

  // The identified object's element plus "ID_Obj" and "ID_Att", each left out when 0.
  TXML_Node Add_XML_Node(const IXML_Document& ADocument, const TXML_Node& ANode_Parent, TXML_Verbosity AVerbosity,
                         const std::string& ADir_Files, bool AUse_RPath, const std::string& AName) override;
  void Write_XML(TXML_Writer& AOut, TXML_Verbosity AVerbosity, const std::string& ADir_Files, bool AUse_RPath,
                 const std::string& AName);
  virtual int32_t Get_ID_Object();
  virtual void Set_ID_Object(int32_t AID_Object);
  virtual int32_t Get_ID_Attribute();
  virtual void Set_ID_Attribute(int32_t AID_Attribute);

  int32_t ID_Object;
  int32_t ID_Attribute;
};

// Type code -9: a row of MD_Source, with its source object when loaded.
class LUMDEN_API TMD_Source : public TVACBOA {
 public:
  // No source object; to be added.
  TMD_Source();
  // The current row, columns by position: ID_MD_Source, ID_S_Object_Source,
  // ID_S_Object, ID_S_Attribute; dbaNone. Nothing at end of data.
  explicit TMD_Source(const TADOQuery& AQuery);
  // A copy of the source object too, when one is loaded.
  TMD_Source(const TMD_Source& ASource);
  // The base element, "ID_Obj_Src" (0 when absent) and the source object from
  // the child "Obj"; without "ID_Obj_Src", the source object's identifier.
  TMD_Source(const TXML_Node& ANode, const std::string& ADir_Files);
  ~TMD_Source() override;

  // The base element, "ID_Obj_Src" (complete verbosity, left out when 0) and
  // the source object's element as a child when it is loaded.
  TXML_Node Add_XML_Node(const IXML_Document& ADocument, const TXML_Node& ANode_Parent, TXML_Verbosity AVerbosity,
                         const std::string& ADir_Files, bool AUse_RPath, const std::string& AName) override;
  void Write_XML(TXML_Writer& AOut, TXML_Verbosity AVerbosity, const std::string& ADir_Files, bool AUse_RPath,
                 const std::string& AName);
  TID_Object* Copy() override;
  // Borrowed: the loaded source object, or a new empty one (identifier
  // ID_Object_Source) made on the first call, owned by the source.
  virtual TS_Object_Data* Get_Object_Source();
  virtual int32_t Get_ID_Object_Source();
  virtual void Set_ID_Object_Source(int32_t AID_Object_Source);
  // Applies the pending action in one nested transaction: dbaAdd creates the
  // source object ("Source de <attribute> pour <object>", at the root of the
  // source object type) and the row; dbaDel deletes the row (EDelete_Function
  // 3333 when the type code is not -9). The keys and the action after the
  // write (dbaNone, dbaDel after a deletion) reach the source when the
  // outermost transaction commits; a failure rolls back and raises again.
  virtual void Write();
  // Deletes the row and the source object when the object holds no value or
  // link and, for a tracked attribute, no tracking row refers to the source.
  virtual void Delete_If_Necessary();

  int32_t ID_Object_Source;
  std::unique_ptr<TS_Object_Data> Object_Source;  // owned, none until needed
};

// Type code -91: a row of MD_Tracking. Written by the value writer only.
class LUMDEN_API TMD_Tracking : public TID_Object {
 public:
  // Zeros, dbaNone, empty comment, dated now.
  TMD_Tracking();
  // The current row, columns by position: ID_MD_Tracking, ID_MD_Source,
  // ID_S_Object_User, iAction_Type, sComments (trimmed), fModification_Date;
  // dbaNone. Nothing at end of data.
  explicit TMD_Tracking(const TADOQuery& AQuery);
  TMD_Tracking(const TMD_Tracking& ATracking);
  ~TMD_Tracking() override;

  TID_Object* Copy() override;
  virtual int32_t Get_ID_Source();
  virtual void Set_ID_Source(int32_t AID_Source);
  virtual TDB_Action Get_Action_Type();
  virtual void Set_Action_Type(TDB_Action AAction_Type);
  virtual std::string Get_Comments();
  virtual void Set_Comments(const std::string& AComments);
  virtual TDateTime Get_Date_Modification();
  virtual void Set_Date_Modification(TDateTime ADate);
  virtual int32_t Get_ID_Object_User();
  virtual void Set_ID_Object_User(int32_t AID_Object_User);

  int32_t ID_Source;  // the MD_Source row
  TDB_Action iAction_Type;
  std::string sComments;
  TDateTime fDate_Modification;
  int32_t ID_Object_User;  // the object of the user who made the change
};

// Type code -92: the information object (ID) of an attribute.
class LUMDEN_API TMD_Information : public TID_Object {
 public:
  // Attribute 0; to be added.
  TMD_Information();
  // The current row, columns by position: ID_Entite_information,
  // ID_Propriete_Entite; dbaNone. Nothing at end of data.
  explicit TMD_Information(const TADOQuery& AQuery);
  TMD_Information(const TMD_Information& AInformation);
  ~TMD_Information() override;

  TID_Object* Copy() override;
  virtual int32_t Get_ID_Attribute();
  virtual void Set_ID_Attribute(int32_t AID_Attribute);
  // Deletes the information object, and clears the references of the
  // attribute and its inherited copies, when it holds no value or link.
  virtual void Delete_If_Necessary();

  int32_t ID_Attribute;
};

// Exported. Lists named Create_OL_ are new and owned by the caller, with
// their objects; the others are borrowed from the list given.

// The sources of the attributes (TS_Attribute objects) for the objects: those
// of the objects themselves and, with AInherited, for an inherited attribute,
// those of the attribute it copies on the objects linked through its link
// attribute (their ID_Object is the linked object). Empty when either list is
// nil or empty.
LUMDEN_EXPORT TObjectList* Create_OL_Source(TObjectList* AOL_Attribute, TStringList* ASL_ID_Object, bool AInherited);
// Create_OL_Source for one object; empty when the identifier is not positive.
LUMDEN_EXPORT TObjectList* Create_OL_Source_From_Object(TObjectList* AOL_Attribute, int32_t AID_Object,
                                                        bool AInherited);
// Owned by the caller: the stored source of the attribute for the object (the
// lowest key when several are stored; the linked object's for an inherited
// attribute), else a new one written. Identifiers that are not positive give
// a new unwritten source (dbaAdd) without touching the database.
// EAttribute_Not_Found (3331) for an attribute the structure does not hold.
LUMDEN_EXPORT TMD_Source* Create_Source(int32_t AID_Object, int32_t AID_Attribute);
// The tracking rows of the source by ascending key; empty without a query for
// a negative identifier.
LUMDEN_EXPORT TObjectList* Create_OL_Tracking_From_Source(int32_t AID_Source);
// The first source of the list with that object and attribute, or nil.
LUMDEN_EXPORT TMD_Source* Get_Source(TObjectList* AOL_Source, int32_t AID_Object, int32_t AID_Attribute);
// The values of the loaded source object of that source, or nil.
LUMDEN_EXPORT TObjectList* Get_Source_OL_Data(TObjectList* AOL_Source, int32_t AID_Object, int32_t AID_Attribute);
// A new list, not owning: the sources with that attribute and object (0: any),
// in list order. With ASorted and an object, the list must be ordered by
// sort code 20 (object, attribute, key): only the matching run is scanned.
LUMDEN_EXPORT TObjectList* Create_OL_Source_Filtered(TObjectList* AOL_Source, int32_t AID_Attribute,
                                                     int32_t AID_Object, bool ASorted);
// The first information of the list for that attribute, or nil.
LUMDEN_EXPORT TMD_Information* Get_Information(TObjectList* AOL_Information, int32_t AID_Attribute);
// The information objects of the attributes (TS_Attribute objects) that have one.
LUMDEN_EXPORT TObjectList* Create_OL_Information(TObjectList* AOL_Attribute);
// Owned by the caller: the attribute's information, else a new one written
// ("Information de la Caractéristique <attribute>", at the root of the
// information object type). An attribute that is not positive gives a new
// unwritten one without touching the database; EAttribute_Not_Found (3331)
// for an attribute the structure does not hold.
LUMDEN_EXPORT TMD_Information* Create_Information(int32_t AID_Attribute);
