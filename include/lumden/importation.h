// Importation: the object manager, which finds the objects of a type by
// identifier, name or "|"-path and creates or moves what is missing, and the
// XML importation, which brings one object with its values and sources ("Obj")
// or a list of values ("Data") in from validated XML and writes them through
// Write_Data. An import is not atomic: what an earlier step of the run
// created or wrote stays when a later step fails. The run's steps share one
// level of the transaction (the host's when one is open, else one of its
// own), committed on a failure too; with model applications triggered each
// step commits on its own.
//
// Importations that name the same objects are to be run one after the other,
// never at once (in several processes or sessions): each importation's object
// manager reads the existing names once, at its start, so importations run at
// once each create their own object of a name (the later ones renamed) where
// one after the other the second finds the first's objects.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include "lumden/base_objects.h"
#include "lumden/coded_error.h"
#include "lumden/export.h"
#include "lumden/object_list.h"
#include "lumden/objects.h"
#include "lumden/string_list.h"

class TD_Data;
class TS_Object_Data;
class TXML_Node;

// How the objects of a type are loaded the first time the type is used:
// ormMixed and ormUndefined load listing types (kind 51) whole and other
// types one object at a time.
enum TObject_Reading_Mode : uint8_t { ormUndefined = 0, ormAll_Objects = 1, ormOne_by_One = 2, ormMixed = 3 };
// What to do with an object found by name elsewhere than where it is asked for.
enum TPath_Conflict_Management : uint8_t {
  pcmUse_Existing_Object = 0,
  pcmMove_Object = 1,
  pcmForce_Creation = 2,
  pcmIgnore_Name = 3
};
enum TImport_Object_Action : uint8_t {
  ioaObject_Recognized = 0,
  ioaObject_Created = 1,
  ioaObject_Moved = 2,
  ioaObject_Not_Moved = 3,
  ioaObject_Not_Created = 4,
  ioaOther_Object_Existing = 5,
  ioaNot_Enough_Right_For_Action = 6
};

// 531: the object named by identifier is none of the defined type that the
// user reads (it belongs to another type, or to none: the type read from the
// database is then 0).
class LUMDEN_API EImport_Object_OT_Mismatch : public ECoded_Error {
 public:
  EImport_Object_OT_Mismatch(const std::string& AObject_Name, int32_t AID_OT_Defined, int32_t AID_OT_DB);
  ~EImport_Object_OT_Mismatch() override;
};
// 532: neither the object's type nor an identifier that would give it.
class LUMDEN_API EImport_Object_OT_Undefined : public ECoded_Error {
 public:
  explicit EImport_Object_OT_Undefined(const std::string& AObject_Name);
  ~EImport_Object_OT_Undefined() override;
};
// 533: the object could be neither found nor created.
class LUMDEN_API EImport_Object_Not_Written : public ECoded_Error {
 public:
  explicit EImport_Object_Not_Written(const std::string& AObject_Name);
  ~EImport_Object_Not_Written() override;
};
// 769: an index entry the manager must hold is missing ("function: message").
class LUMDEN_API EEquivalence_Not_Found : public EDev {
 public:
  explicit EEquivalence_Not_Found(const std::string& AFunction_Name);
  ~EEquivalence_Not_Found() override;
};

struct TOM_Type;

// Per object type, the objects an importation touches, indexed by identifier,
// by name and by path (ancestors' names and the object's own, joined by "|").
// Keys are normalised (trimmed; lower-cased and accents folded when asked)
// and then compared without case, whatever the options say; among objects of
// one key the first entered answers. Not persistent; the objects it hands out
// stay owned by the manager.
class LUMDEN_API TObject_Manager : public TObject {
 public:
  TObject_Manager();
  ~TObject_Manager() override;
  TObject_Manager(const TObject_Manager&) = delete;
  TObject_Manager& operator=(const TObject_Manager&) = delete;

  // Timing on or off; the counters and snapshots restart.
  virtual void Set_Save_Times(bool ASave_Times);
  // Entries already stored keep the form they had.
  virtual void Set_Ignore_Accents(bool AIgnore_Accents);
  virtual void Set_Ignore_Case(bool AIgnore_Case);
  // The type's loaded objects, by identifier (borrowed).
  virtual TObjectList* Get_OL_Object(int32_t AID_OT);
  // The object (borrowed), loaded by identifier when the type is not fully
  // loaded; nullptr when absent or not readable: the manager holds only
  // objects the active user can read.
  virtual TS_Object* Get_Object(int32_t AID_OT, int32_t AID_Object);
  // Whether the loaded object lies at the kinship (its parent's path); when
  // not, pcmUse_Existing_Object leaves it and the other rules move it under
  // that path's object, created when missing. A move needs the structure
  // right on the object (else ioaNot_Enough_Right_For_Action, nothing moved).
  // EDev (4095) for pcmIgnore_Name.
  virtual TImport_Object_Action Check_Path(int32_t AID_OT, int32_t AID_Object, const std::string& ANew_Kinship,
                                           TPath_Conflict_Management AConflict_Rule);
  // The same against a parent identifier.
  virtual TImport_Object_Action Check_Path(int32_t AID_OT, int32_t AID_Object, int32_t AID_Parent_Object,
                                           TPath_Conflict_Management AConflict_Rule);
  // Forgets every type and object; timing restarts.
  virtual void Clear();
  // The object of that name (AName becomes its stored name), matched, moved
  // or created under AID_Parent by the rule; 0 with ioaObject_Not_Created or
  // ioaNot_Enough_Right_For_Action when nothing could be given. A creation
  // needs more than dbrRead on the type, a move the structure right on the
  // object.
  virtual int32_t Get_ID_Object_from_Name(int32_t AID_OT, std::string& AName, bool ACreate_Object,
                                          TPath_Conflict_Management AImport_Object_Action,
                                          TImport_Object_Action& AAction_Done, int32_t AID_Parent, bool AFolder);
  // The object at the kinship ("A|B", root first) with that name, its missing
  // parents created first. EDev (4095) for a type not fully loaded.
  virtual int32_t Get_ID_Object_from_Path(int32_t AID_OT, const std::string& AKinship, std::string& AName,
                                          bool ACreate_Object, TPath_Conflict_Management AConflict_Rule,
                                          TImport_Object_Action& AAction_Done, bool AFolder);
  // Get_Object's name, "" when absent.
  virtual std::string Get_Object_Name(int32_t AID_OT, int32_t AID_Object);
  // The timing figures as text at that path; nothing without timing.
  virtual void Save_Times_File(const std::string& APath_File);
  // Whether creations and moves run model applications.
  virtual void Set_Trigger_MA(bool ATrigger_MA);

  // The object was renamed elsewhere: its name and path entries (and its
  // descendants' paths) follow. Nothing for an object the manager has not loaded.
  void Rename_Entry(int32_t AID_OT, int32_t AID_Object, const std::string& ANew_Name);
  // The objects of the type among those identifiers, read in one statement
  // ahead of the lookups that ask for them one by one: what Get_Object would
  // load for each. Nothing for a type loaded whole.
  void Load_Objects(int32_t AID_OT, const std::vector<int32_t>& AIDs);
  // The objects of the type named so, looked for in the database in one
  // statement per few hundred names ahead of the lookups by name that would
  // look for each alone; the lookups of those names take the answers until
  // Forget_Names drops them (the caller's run changes nothing else in the
  // database meanwhile). Returns the names newly looked for. Nothing for a
  // type loaded whole.
  std::vector<std::string> Look_For_Names(int32_t AID_OT, const std::vector<std::string>& ANames);
  void Forget_Names(int32_t AID_OT, const std::vector<std::string>& ANames);

  int32_t ID_OT_In_Use;
  TDB_Right iRight_OT_In_Use;
  int32_t iIndex_OT_In_Use;
  bool bIgnore_Case;
  bool bIgnore_Accents;
  bool bTrigger_MA;
  bool bSave_Times;
  int64_t iCCCC_Queries;
  int64_t iCCCC_Treatments;
  int64_t iCCCC_Sort;
  int32_t iNb_Calls_Snapshots;
  int32_t iNb_Calls;
  std::vector<int64_t> Arr_CCCC_Treatments;
  std::vector<int64_t> Arr_CCCC_Queries;
  std::vector<int64_t> Arr_CCCC_Sort;
  int64_t iNb_CCCC;
  TObject_Reading_Mode iORM;
  std::vector<int32_t> arr_ID_OT;  // the types met, in order of first use
  std::vector<bool> arr_Read;      // per type: every object loaded

 private:
  int Use_OT(int32_t AID_OT);
  TOM_Type& Type_In_Use();
  std::string Normalize_Name(const std::string& AName) const;
  void Index_Object(TOM_Type& AType, TS_Object* AObject);
  void Reindex_Path(TOM_Type& AType, TS_Object* AObject);
  TS_Object* Load_Object_By_ID(int32_t AID_Object);
  void Keep_Loaded(TOM_Type& AType, TS_Object* AObject);
  void Load_Object_By_Name(const std::string& AName);
  TS_Object* Create_In_DB(std::string& AName, int32_t AID_Parent, bool AFolder);
  TImport_Object_Action Move_And_Update_Object(TS_Object* AObject, int32_t AID_New_Parent);
  TS_Object* Path_Checked_Object(int32_t AID_OT, int32_t AID_Object, TPath_Conflict_Management AConflict_Rule);
  int32_t Resolve_Parent(const std::string& AKinship, bool ACreate_Object, bool AFolder,
                         TImport_Object_Action& AAction_Done);
  void Count_Call();
  void Add_Treatments();
  void Add_Queries();

  std::vector<std::unique_ptr<TOM_Type>> FTypes;  // per index of arr_ID_OT
};

// One importation run: its object manager, conflict rule, files folder, flags
// and the values and sources gathered before they are written. Not persistent;
// the value lists never own their values.
class LUMDEN_API TImport : public TObject {
 public:
  // pcmUse_Existing_Object, tracking and model applications on, a manager in ormMixed.
  TImport();
  ~TImport() override;
  TImport(const TImport&) = delete;
  TImport& operator=(const TImport&) = delete;

  virtual void Set_PCM(TPath_Conflict_Management APCM);
  // The reading mode of the owned manager.
  virtual void Set_ORM(TObject_Reading_Mode AORM);
  // The import's flag and the manager's.
  virtual void Set_Trigger_MA(bool ATrigger_MA);
  virtual void Set_Handle_Tracking(bool AHandle_Tracking);
  // Checks the values (the caller keeps them) and writes them as new values
  // (ANew_Object) or as changes; the texts of Write_Data, "" for an empty
  // list. Each value's attribute must be in the structure cache (3331) with
  // at least dbrModif (EAttribute_Not_Writable 528), and its object readable
  // under the attribute's type (EObject_Not_Found 518) with at least dbrModif
  // (EObject_Not_Writable 530).
  virtual std::string Import_Data(TObjectList* AOL_Data, bool ANew_Object);

  // The document element "Obj" or "Data" of a parsed and validated document;
  // the result text of the writes ("" when nothing was written).
  std::string Import_Root(const TXML_Node& ARoot, int32_t AID_Object);

  std::unique_ptr<TObject_Manager> OM;
  TPath_Conflict_Management iPCM;
  std::string sDir_Files;
  bool bHandle_Tracking;
  bool bTrigger_MA;
  std::unique_ptr<TObjectList> OL_Data_New;               // not owning
  std::unique_ptr<TObjectList> OL_Data_Modified;          // not owning
  std::unique_ptr<TObjectList> OL_Source;                 // not owning
  std::unique_ptr<TObjectList> OL_Attribute_For_Sources;  // not owning
  std::unique_ptr<TStringList> SL_ID_Object_For_Sources;

 private:
  std::string Import_Object_Root(const TXML_Node& ANode, int32_t AID_Object);
  std::string Import_Data_Root(const TXML_Node& ANode, int32_t AID_Object, int32_t AID_Attribute);
  void Import_Object(TS_Object* AObject, int32_t AID_OT_Default, int32_t AID_Parent_Default);
  void Import_Objects(TObjectList* AOL_Object, int32_t AID_OT, int32_t AID_Parent);
  void Check_Data(TObjectList* AOL_Data, bool AObject_Required);
  void Collect_Sources(TObjectList* AOL_Source, int32_t AID_OT);
  void Reconcile_Sources();
  std::string Write_Imported_Data();
  void Add_To(TObjectList* AList, TD_Data* AData);

  // The values already in OL_Data_New and OL_Data_Modified (the lists are unions).
  std::unordered_set<const TD_Data*> FNew_Members;
  std::unordered_set<const TD_Data*> FModified_Members;
};

// The deepest nesting of elements an imported document may have, its
// document element being level 1.
inline constexpr int32_t Import_Max_Depth = 256;

// --- Exported functions

// A new object manager with that reading mode; the caller frees it.
LUMDEN_EXPORT TObject_Manager* Create_Object_Manager(TObject_Reading_Mode AORM);
// Imports the XML text ("Obj" or "Data" root in the product namespace),
// validated first against "Exportations/KORVAL.xsd" of the resources (EXML_Parse
// 96 for a text that is not well formed, carries a DTD, nests elements deeper
// than Import_Max_Depth, or breaks the schema). Every text the exportation
// writes is read, however long (up to 1,000,000,000 bytes each).
// AID_Object stands in for missing object identifiers; file values are read
// from ADir_Files only. The result texts of the writes of new values and of
// changes, joined by "|"; "" for an empty text, another root or nothing written.
// Raises 531-533, 1536-1539, the rights and object errors, and Write_Data's;
// a number of a decimal value that does not read (EXML_LUMDEN 1536, naming
// the object, the attribute and the text) stops the root before anything of
// it is written. Unlike Write_Data it checks the active user's rights: every
// object's type at least dbrAdd (EObject_Type_Not_Writable 529); an object
// named by identifier readable (EImport_Object_OT_Mismatch 531 when the
// element gives its type, EObject_Not_Found 518 when its type comes from the
// database) and held with at least dbrAdd
// (EObject_Not_Writable 530), renamed only when held with dbrStructure (else
// its name stays); values and sources as TImport::Import_Data checks them
// (528, 518, 530); linked identifiers the user cannot read (or of another
// type) are dropped. A value of an attribute the structure cache does not
// hold (none of the user's groups has a right row on it) is refused:
// EXML_Wrong_TD (1538, it fits no type) in a "Data" root, EAttribute_Not_Found
// (3331) in an "Obj" root.
LUMDEN_EXPORT std::string Import_XML_Flow(const std::string& AXML, int32_t AID_Object, TObject_Reading_Mode AORM,
                                          bool ATrigger_MA, const std::string& ADir_Files);
// Import_XML_Flow of the file's text (EFile_Missing when it is absent).
LUMDEN_EXPORT std::string Import_XML_File(const std::string& APath_File, int32_t AID_Object,
                                          TObject_Reading_Mode AORM, bool ATrigger_MA,
                                          const std::string& ADir_Files);
