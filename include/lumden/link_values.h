// Link values: the objects that one object is linked to through one link
// attribute (rows of Lien, one per link type, source and destination), read
// forward (code 121, and 4 for enumerations), backward (122) or both ways
// (123); 12 is the family code of values not yet given their attribute's.
// A link value has no key of its own (ID 0).
//
// The linked identifiers are held as decimal text in numeric order, each
// once. Every entry (web field 6, XML "sVal", the setters) reads them as
// integers; any other text raises EDev before it can reach a statement.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "lumden/data_values.h"
#include "lumden/export.h"
#include "lumden/object_data.h"
#include "lumden/object_list.h"
#include "lumden/string_list.h"

class LUMDEN_API TD_Data_Link : public TD_Data {
 public:
  TD_Data_Link();
  // The identifiers and a copy of every linked object.
  TD_Data_Link(const TD_Data_Link& AData);
  // "sVal" split at "|", and one linked object per child element.
  TD_Data_Link(const TXML_Node& ANode, const std::string& ADir_Files);
  // Field 6: the linked identifiers separated by ";".
  explicit TD_Data_Link(const std::string& AWEB_String);
  ~TD_Data_Link() override;

  // The linked objects as child elements when they are loaded, else "sVal"
  // (the identifiers joined by "|"); at xmlvBusiness_View the "Att" element
  // gets "sOT_Dest" (the destination object type's name) and the objects.
  TXML_Node Add_XML_Node(const IXML_Document& ADocument, const TXML_Node& ANode_Parent, TXML_Verbosity AVerbosity,
                         const std::string& ADir_Files, bool AUse_RPath, const std::string& AName) override;
  void Write_XML(TXML_Writer& AOut, TXML_Verbosity AVerbosity, const std::string& ADir_Files, bool AUse_RPath,
                 const std::string& AName);
  // dbaDel also empties the linked identifiers.
  void Set_Action(TDB_Action AAction) override;
  // dbaModif while links are to be added or removed (Update_Lists), else dbaNone.
  TDB_Action Get_Action() override;
  TID_Object* Copy() override;
  // Removes and inserts the Lien rows that Update_Lists decided, in batches
  // of at most 951 identifiers, in one nested transaction; an added object
  // whose opposite direction is single first loses its other link of the
  // type. An identifier without an Entite row inserts nothing.
  void Write() override;
  bool SameValue(TD_Data* AData, bool ACompare_IDs) override;
  // The linked objects' names, joined by "; " (formatted) or "<v>".
  std::string ToString(bool AFormated, bool ADisplay_Unit, TObjectList* AOL_Object) override;
  // Against the stored value of the same object and attribute (nullptr when
  // none): the links to add and to remove; a single-valued direction keeps
  // the first identifier only.
  virtual void Update_Lists(TD_Data_Link* AData_DB);
  // The linked identifiers (borrowed).
  virtual TStringList* Get_SL_ID_Object_Lkd();
  // One identifier per line.
  virtual std::string Get_IDs_Object_Lkd();
  // The first (lowest) identifier, 0 when none.
  virtual int32_t Get_ID_Object_Lkd();
  // The linked objects when loaded (borrowed, owning list).
  virtual TObjectList* Get_OL_Object();
  // Replacing: that one object (none for 0); adding: that object too (not 0).
  virtual void Set_Value(int32_t AID_Object, bool AReplace);
  // One identifier per line.
  virtual void Set_Value(const std::string& AIDs_Object, bool AReplace);
  virtual void Set_Value(TStringList* ASL_ID_Object, bool AReplace);
  // The objects of the list that are not folders.
  virtual void Set_Value(TObjectList* AOL_Object, bool AReplace);

 protected:
  // Borrowed views for the associative kind.
  TStringList& Linked() { return *SL_ID; }
  TStringList& Added() { return *SL_ID_Added; }
  TStringList& Deleted() { return *SL_ID_Deleted; }

 private:
  std::unique_ptr<TStringList> SL_ID;
  std::unique_ptr<TStringList> SL_ID_Added;
  std::unique_ptr<TStringList> SL_ID_Deleted;
  std::unique_ptr<TObjectList> OL_Object;  // owning
};

// The value of an associative attribute (code 122 through an associative
// link type): its objects are associative objects (TS_Object_Associative)
// between this value's object (left) and the objects it leads to (right);
// after reading, the linked identifiers are the right objects'.
class LUMDEN_API TD_Data_Link_Ass : public TD_Data_Link {
 public:
  TD_Data_Link_Ass();
  TD_Data_Link_Ass(const TD_Data_Link_Ass& AData);
  ~TD_Data_Link_Ass() override;

  // dbaDel drops the associative objects never written and marks the others
  // for deletion.
  void Set_Action(TDB_Action AAction) override;
  // dbaModif when one of its associative objects has an action.
  TDB_Action Get_Action() override;
  TID_Object* Copy() override;
  // Creates the rows of new associative objects (named "left - right", in
  // the associative object type, with link values to both ends) and deletes
  // those marked for deletion with their data and sources, in one nested
  // transaction; at the outermost commit the new objects take their keys
  // (and give them to their values) and the deleted ones leave the list. The
  // objects' values are then written by Write_Data's pass over associative
  // objects: this writes no Lien row itself.
  void Write() override;
  // The same associative objects, pair by pair: same left and right objects,
  // both or neither marked for deletion.
  bool SameValue(TD_Data* AData, bool ACompare_IDs) override;
  // Also the left object of every associative object.
  void Set_ID_Object(int32_t AID_Object) override;
  // Matches the associative objects with the stored ones (by key, else by
  // right object): matched ones take the stored key, unmatched stored ones
  // come back marked for deletion.
  void Update_Lists(TD_Data_Link* AData_DB) override;

 protected:
  bool bInitialized;
};

// An object of an associative object type (code 1200) between the object
// that holds the associative value (left) and the object it leads to (right).
class LUMDEN_API TS_Object_Associative : public TS_Object_Data {
 public:
  TS_Object_Associative();
  TS_Object_Associative(const TS_Object_Associative& AObject);
  ~TS_Object_Associative() override;

  TID_Object* Copy() override;
  virtual void Set_ID_Object_Left(int32_t AID_Left);
  virtual int32_t Get_ID_Object_Left();
  virtual void Set_ID_Object_Right(int32_t AID_Right);
  virtual int32_t Get_ID_Object_Right();

 protected:
  int32_t ID_Object_Left;
  int32_t ID_Object_Right;
};

// A new associative object between the two objects, to be written (dbaAdd,
// no key); the caller owns it.
LUMDEN_EXPORT TS_Object_Associative* Create_Object_Associative(int32_t AID_Object_Left, int32_t AID_Object_Right);
// The first associative object of the list whose right object is that one
// (borrowed from the list); nullptr when none or without a list.
LUMDEN_EXPORT TS_Object_Associative* Get_Object_Associative(TObjectList* AOL_Object, int32_t AID_Object_Right);
