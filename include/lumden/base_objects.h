// The base classes of every persistent thing: identified, named and tree objects.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "lumden/object.h"
#include "lumden/object_list.h"
#include "lumden/xml_dom.h"

// Pending action of a persistent object, applied by its Write operation.
enum TDB_Action : uint8_t { dbaNone = 0, dbaAdd = 1, dbaModif = 2, dbaDel = 3 };
// The active user's right on an item, in increasing order.
enum TDB_Right : uint8_t { dbrNone = 0, dbrRead = 1, dbrAdd = 2, dbrModif = 3, dbrStructure = 4 };
// How much of an object its XML element carries.
enum TXML_Verbosity : uint8_t { xmlvComplete = 0, xmlvPartial = 1, xmlvOnlyValues = 2, xmlvBusiness_View = 3 };

// Root of every persistent class: type code, identifier, right, pending action.
// Hosts call the virtual operations directly, so their order is part of the
// interface: subclasses only append after them.
class TXML_Writer;

class LUMDEN_API TID_Object : public TObject {
 public:
  TID_Object();
  TID_Object(const TID_Object& AObject);
  // "ID" and "TD" read from the element (0 when absent).
  TID_Object(const TXML_Node& ANode, const std::string& ADir_Files);
  // "ID|TD|iAction" ("|"-separated fields, read as every web form of the
  // library reads them: empty fields kept, missing ones empty); EConvertError
  // when a field is not a decimal integer, EDev when the action is not 0 to 3.
  explicit TID_Object(const std::string& AWEB_String);
  ~TID_Object() override;

  // Appends this object's element to ANode_Parent and returns it.
  virtual TXML_Node Add_XML_Node(const IXML_Document& ADocument, const TXML_Node& ANode_Parent,
                                 TXML_Verbosity AVerbosity, const std::string& ADir_Files, bool AUse_RPath,
                                 const std::string& AName);
  // The element Add_XML_Node makes, written through a writer and left open for
  // what a derived class adds (the library's own; the same bytes either way).
  void Write_XML(TXML_Writer& AOut, TXML_Verbosity AVerbosity, const std::string& ADir_Files, bool AUse_RPath,
                 const std::string& AName);
  // The XML text of this object's element alone.
  virtual std::string ToXML(TXML_Verbosity AVerbosity, const std::string& ADir_Files, bool AUse_RPath,
                            const std::string& AName);
  virtual void Set_ID(int32_t AID);
  virtual int32_t Get_ID();
  virtual void Set_TD(int32_t ATD);
  virtual int32_t Get_TD();
  virtual void Set_Right(TDB_Right ARight);
  virtual TDB_Right Get_Right();
  // An object never written stays to be inserted (dbaModif) or is simply
  // forgotten (dbaDel gives dbaNone).
  virtual void Set_Action(TDB_Action AAction);
  virtual TDB_Action Get_Action();
  // A new object of the same class with the same values; the caller owns it.
  virtual TID_Object* Copy();

  int32_t TD;
  int32_t ID;
  TDB_Right iRight;
  TDB_Action iAction;

 protected:
  TID_Object& operator=(const TID_Object&) = default;
};

class LUMDEN_API TNamed_Object : public TID_Object {
 public:
  TNamed_Object();
  TNamed_Object(const TNamed_Object& AObject);
  TNamed_Object(const TXML_Node& ANode, const std::string& ADir_Files);
  ~TNamed_Object() override;

  TXML_Node Add_XML_Node(const IXML_Document& ADocument, const TXML_Node& ANode_Parent, TXML_Verbosity AVerbosity,
                         const std::string& ADir_Files, bool AUse_RPath, const std::string& AName) override;
  void Write_XML(TXML_Writer& AOut, TXML_Verbosity AVerbosity, const std::string& ADir_Files, bool AUse_RPath,
                 const std::string& AName);
  TID_Object* Copy() override;
  // Stored as a translation of the active language when the set-name callback
  // takes it (written objects only), else in sName.
  virtual void Set_Name(const std::string& AName);
  // The translation when there is one, else sName; "name ID" in expert mode.
  virtual std::string Get_Name();
  virtual std::string Get_Hint();
  virtual void Set_Order(int32_t AOrder);
  virtual int32_t Get_Order();

  std::string sName;
  int32_t iOrder;
};

class LUMDEN_API TTree_Object : public TNamed_Object {
 public:
  TTree_Object();
  TTree_Object(const TTree_Object& AObject);
  TTree_Object(const TXML_Node& ANode, const std::string& ADir_Files);
  ~TTree_Object() override;

  TXML_Node Add_XML_Node(const IXML_Document& ADocument, const TXML_Node& ANode_Parent, TXML_Verbosity AVerbosity,
                         const std::string& ADir_Files, bool AUse_RPath, const std::string& AName) override;
  void Write_XML(TXML_Writer& AOut, TXML_Verbosity AVerbosity, const std::string& ADir_Files, bool AUse_RPath,
                 const std::string& AName);
  TID_Object* Copy() override;
  virtual void Set_ID_Parent(int32_t AID_Parent);
  virtual int32_t Get_ID_Parent();
  virtual void Set_Parent(bool AParent);
  virtual bool Get_Parent();
  virtual void Set_Folder(bool AFolder);
  virtual bool Get_Folder();
  virtual void Set_Icon(int32_t AIcon);
  virtual int32_t Get_Icon();

  int32_t ID_Parent;
  bool bParent;
  bool bFolder;
  int32_t iIcon;
};

// A tree node paired with another object for display; owns neither.
class LUMDEN_API TCoupled_Object : public TTree_Object {
 public:
  TCoupled_Object(TTree_Object* ATree_Object, TObject* AObject);
  TCoupled_Object(const TCoupled_Object& AObject);
  ~TCoupled_Object() override;

  TID_Object* Copy() override;
  virtual TTree_Object* Get_Tree_Object();
  virtual void Set_Object(TObject* AObject);
  virtual TObject* Get_Object();

  TTree_Object* rTree_Object;
  TObject* rObject;
};

// A node of a tree under construction; frees its children branches, never the objects.
class LUMDEN_API TBranch : public TObject {
 public:
  explicit TBranch(TTree_Object* AObject);
  ~TBranch() override;
  TTree_Object* Get_Object() const { return rObject; }
  TObjectList* Get_OL_Children() const { return OL_Children.get(); }

  TTree_Object* rObject;
  std::unique_ptr<TObjectList> OL_Children;  // owning list of TBranch
};
