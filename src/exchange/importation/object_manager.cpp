// The object manager: types made current, objects loaded and indexed, the
// lookups by name and by path, creations and moves.
#include <algorithm>
#include <memory>
#include <string>
#include <unordered_set>

#include "data/objects/object_lifecycle.h"
#include "data/objects/object_type_lookup.h"
#include "data/objects/objects.h"
#include "foundation/database/query_layer.h"
#include "exchange/importation/object_manager_index.h"
#include "foundation/helpers/number_helpers.h"
#include "foundation/helpers/text_helpers.h"
#include "foundation/helpers/file_helpers.h"
#include "foundation/objects/sort_codes.h"
#include "lumden/object_tree.h"
#include "lumden/structure_cache.h"
#include "platform/text/format.h"
#include "platform/text/ustring.h"
#include "structure/metamodel/object_types.h"

namespace {
// Joins the names of a path key, from the root down: C under B under A has the path "A|B|C".
// Raw_Path builds keys in this form, and Clean_Kinship brings a caller's kinship into the same
// form.
constexpr char kSeparator[] = "|";

// "A | B |" becomes "A|B": no blank around a separator, no trailing one.
std::string Clean_Kinship(const std::string& AKinship) {
  std::string s = AKinship;
  // Repeated until a pass changes nothing, so that several blanks beside one separator all go,
  // e.g. "A  | B" ends as "A|B".
  for (bool bChanged = true; bChanged;) {
    const std::string sBefore = s;
    s = String_Replace(String_Replace(s, " |", "|"), "| ", "|");
    bChanged = s != sBefore;
  }
  // Only one trailing separator is dropped, after the blanks are gone: "A|B |" becomes "A|B",
  // while "A||" becomes "A|". A leading separator stays.
  if (!s.empty() && s.back() == '|') s.pop_back();
  return s;
}

// The kinship split at its last "|": the grandparent kinship and the parent name.
void Split_Kinship(const std::string& AKinship, std::string& AGrand_Kinship, std::string& AParent_Name) {
  // Split at the last separator: "A|B|C" gives the grandparent kinship "A|B" and the parent name
  // "C". With no separator, the whole trimmed text is the parent name and the grandparent kinship
  // is empty. An empty kinship therefore gives an empty parent name, which Resolve_Parent and
  // Check_Path take as the root.
  const size_t iPos = AKinship.rfind('|');
  if (iPos == std::string::npos) {
    AGrand_Kinship.clear();
    AParent_Name = Trim(AKinship);
    return;
  }
  AGrand_Kinship = Trim(AKinship.substr(0, iPos));
  AParent_Name = Trim(AKinship.substr(iPos + 1));
}

// Creation not asked, or not allowed with that right on the type: the reason is the action done.
bool Creation_Refused(bool ACreate_Object, TDB_Right ARight_OT, TImport_Object_Action& AAction_Done) {
  if (!ACreate_Object) {
    AAction_Done = ioaObject_Not_Created;
    return true;
  }
  // A right at or below read refuses creation. The not-asked case is tested first, so it is the
  // reason given when both hold.
  if (ARight_OT <= dbrRead) {
    AAction_Done = ioaNot_Enough_Right_For_Action;
    return true;
  }
  return false;
}

// Inside a transaction the new object takes its key, name and right only at
// the outermost commit: the manager needs them at once, as the commit will give
// them (the name as the row holds it, after any change by a model application).
// Without model applications the row holds the name the creation wrote, which
// needs no read: a statement between two creations would also end their series
// (DB_Work_Mark), and each would lock and probe the siblings again.
void Take_Creation(TS_Object& AObject, int32_t AKey, const std::string& AName_Written, bool AModel_Applications) {
  // The creator gets dbrStructure on the new object, which is enough for Move_And_Update_Object.
  // The object is marked as having no pending action.
  AObject.ID = AKey;
  AObject.iRight = dbrStructure;
  AObject.iAction = dbaNone;
  if (!AModel_Applications) {
    AObject.sName = AName_Written;
    return;
  }
  // With model applications the name may differ on the row, so it is read back by key. If no row
  // is found, the name stays as Create_Object_In_DB_With_Key left it.
  auto Query = Create_Query();
  Query->Set_SQL("SELECT Nom FROM Entite WHERE ID_Entite = :pID_Object");
  Query->Set_Integer("pID_Object", AKey);
  Query->Open();
  if (!Query->Eof()) AObject.sName = Query->Fields(0).AsString();
}

// Ascending order by ID, for OL_Object's Sort. Each item is taken as a TID_Object.
int Compare_ID(TObject* A, TObject* B) {
  const int32_t a = static_cast<TID_Object*>(A)->ID, b = static_cast<TID_Object*>(B)->ID;
  return a < b ? -1 : (a > b ? 1 : 0);
}
}  // namespace

// Starts with no type in use: the index is -1, so Type_In_Use must wait for Use_OT. Timing is off,
// and snapshots are taken every 50 calls. The reading mode stays undefined unless
// Create_Object_Manager sets it.
TObject_Manager::TObject_Manager()
    : ID_OT_In_Use(0),
      iRight_OT_In_Use(dbrNone),
      iIndex_OT_In_Use(-1),
      bIgnore_Case(false),
      bIgnore_Accents(false),
      bTrigger_MA(false),
      bSave_Times(false),
      iCCCC_Queries(0),
      iCCCC_Treatments(0),
      iCCCC_Sort(0),
      iNb_Calls_Snapshots(50),
      iNb_Calls(0),
      iNb_CCCC(0),
      iORM(ormUndefined) {
  // Takes the first cycle mark that the timings count from.
  TObject_Manager::Set_Save_Times(false);
}

TObject_Manager::~TObject_Manager() = default;

// Any call restarts the timing. Totals, snapshots and the call count are zeroed, and the current
// cycle count becomes the mark that the next Add_Queries or Add_Treatments measures from.
void TObject_Manager::Set_Save_Times(bool ASave_Times) {
  bSave_Times = ASave_Times;
  iCCCC_Queries = iCCCC_Treatments = iCCCC_Sort = 0;
  iNb_Calls_Snapshots = 50;
  iNb_Calls = 0;
  iNb_CCCC = Get_CPU_Cycles();
  Arr_CCCC_Treatments.clear();
  Arr_CCCC_Queries.clear();
  Arr_CCCC_Sort.clear();
}

void TObject_Manager::Set_Ignore_Accents(bool AIgnore_Accents) { bIgnore_Accents = AIgnore_Accents; }
void TObject_Manager::Set_Ignore_Case(bool AIgnore_Case) { bIgnore_Case = AIgnore_Case; }
void TObject_Manager::Set_Trigger_MA(bool ATrigger_MA) { bTrigger_MA = ATrigger_MA; }

// Forgets every type with its loaded objects, indexes and cached names, so the next Use_OT sets a
// type up again. Timing restarts with the option unchanged.
void TObject_Manager::Clear() {
  FTypes.clear();
  arr_ID_OT.clear();
  arr_Read.clear();
  ID_OT_In_Use = 0;
  iIndex_OT_In_Use = -1;
  iRight_OT_In_Use = dbrNone;
  Set_Save_Times(bSave_Times);
}

// --- Keys

std::string TObject_Manager::Normalize_Name(const std::string& AName) const {
  // Every key of By_Name and By_Path passes through here. An object and a lookup therefore meet
  // exactly when their normalized texts are equal; the options only widen what matches.
  std::string s = Trim(AName);
  if (bIgnore_Case) s = LowerCase(s);
  if (bIgnore_Accents) s = Remove_Accents(s, true);
  // Lookups compare without case whatever the options say.
  return Fold_Text(s);
}

// Valid only after Use_OT has set an index. FTypes, arr_ID_OT and arr_Read hold each type at the
// same index.
TOM_Type& TObject_Manager::Type_In_Use() { return *FTypes[static_cast<size_t>(iIndex_OT_In_Use)]; }

// Makes a type current and returns its index. Asking for the current type again costs nothing. For
// a type already known, only the index moves, but its right is read again. A new type gets an
// entry. Its objects are all loaded at once in ormAll_Objects mode, or in undefined or mixed mode
// when it is a listing type; the type is then marked read whole.
int TObject_Manager::Use_OT(int32_t AID_OT) {
  if (AID_OT == ID_OT_In_Use && iIndex_OT_In_Use >= 0) return iIndex_OT_In_Use;
  ID_OT_In_Use = AID_OT;
  iRight_OT_In_Use = Get_OT_Right(AID_OT);
  auto It = std::find(arr_ID_OT.begin(), arr_ID_OT.end(), AID_OT);
  if (It != arr_ID_OT.end()) {
    iIndex_OT_In_Use = static_cast<int32_t>(It - arr_ID_OT.begin());
    return iIndex_OT_In_Use;
  }
  arr_ID_OT.push_back(AID_OT);
  arr_Read.push_back(false);
  FTypes.push_back(std::make_unique<TOM_Type>());
  iIndex_OT_In_Use = static_cast<int32_t>(arr_ID_OT.size()) - 1;
  TOM_Type& Type = Type_In_Use();
  Type.ID_OT = AID_OT;
  const bool bWhole = iORM == ormAll_Objects ||
                      ((iORM == ormUndefined || iORM == ormMixed) && Get_OT_Type(AID_OT) == iOT_Kind_Listing);
  if (bWhole) {
    std::unique_ptr<TObjectList> Loaded(Create_OL_Object(AID_OT, 0, true, true, true, iTD_Object));
    // Ownership passes to Type.OL_Object, which receives each object; the loaded list only carries
    // them.
    Loaded->Set_OwnsObjects(false);
    for (TObject* p : *Loaded) {
      auto* pObject = static_cast<TS_Object*>(p);
      Type.OL_Object.Add(pObject);
      Type.By_ID[pObject->ID] = pObject;
    }
    // Put in ID order, the order Get_OL_Object hands out.
    Type.OL_Object.Sort(Compare_ID);
    // Indexed once every object is in, so that each path reaches its parents.
    for (TObject* p : Type.OL_Object) Index_Object(Type, static_cast<TS_Object*>(p));
    // Read whole: from here on Get_Object, Load_Objects, Look_For_Names and the name lookup trust
    // the indexes and never read a missing object from the database.
    arr_Read.back() = true;
  }
  return iIndex_OT_In_Use;
}

// The object's names from its root down to it, over the type's loaded objects.
static std::string Raw_Path(const TOM_Type& AType, const TS_Object* AObject) {
  // Climbs by ID_Parent while the parent is loaded and not yet seen. A parent outside the loaded
  // objects ends the path there, and a cycle in the parents stops at its first repeat. Example: C
  // with parent B, whose parent is A at the root, gives "A|B|C".
  std::string sPath = AObject->sName;
  std::unordered_set<int32_t> Seen{AObject->ID};
  for (int32_t iID = AObject->ID_Parent; iID > 0 && Seen.insert(iID).second;) {
    const TS_Object* pParent = AType.Find(iID);
    if (!pParent) break;
    sPath = pParent->sName + kSeparator + sPath;
    iID = pParent->ID_Parent;
  }
  return sPath;
}

// Enters the object under its name key and its path key, and keeps both in Keys so that a rename
// or a move can take them out. The path is only as whole as the parents already loaded, which is
// why Use_OT indexes after loading every object.
void TObject_Manager::Index_Object(TOM_Type& AType, TS_Object* AObject) {
  std::string sName = Normalize_Name(AObject->sName);
  std::string sPath = Normalize_Name(Raw_Path(AType, AObject));
  TOM_Type::Enter(AType.By_Name, sName, AObject->ID);
  TOM_Type::Enter(AType.By_Path, sPath, AObject->ID);
  AType.Keys[AObject->ID] = {std::move(sName), std::move(sPath)};
}

// The object's path key follows its name and parent, and so do those of its
// loaded descendants of the type.
void TObject_Manager::Reindex_Path(TOM_Type& AType, TS_Object* AObject) {
  // The object comes first, then each loaded object of the type that has it among its ancestors.
  // The climb uses the same cycle guard as Raw_Path. The cost is every loaded object times its
  // depth, for each rename or move.
  std::vector<TS_Object*> Moved{AObject};
  for (TObject* p : AType.OL_Object) {
    auto* pObject = static_cast<TS_Object*>(p);
    if (pObject == AObject) continue;
    std::unordered_set<int32_t> Seen{pObject->ID};
    for (int32_t iID = pObject->ID_Parent; iID > 0 && Seen.insert(iID).second;) {
      if (iID == AObject->ID) {
        Moved.push_back(pObject);
        break;
      }
      const TS_Object* pParent = AType.Find(iID);
      if (!pParent) break;
      iID = pParent->ID_Parent;
    }
  }
  // Only objects with keys are reindexed. The old path key is taken out before the new one goes
  // in, so an object never stays under both.
  for (TS_Object* pObject : Moved) {
    auto It = AType.Keys.find(pObject->ID);
    if (It == AType.Keys.end()) continue;
    std::string sPath = Normalize_Name(Raw_Path(AType, pObject));
    TOM_Type::Leave(AType.By_Path, It->second.second, pObject->ID);
    TOM_Type::Enter(AType.By_Path, sPath, pObject->ID);
    It->second.second = std::move(sPath);
  }
}

// Follows a rename in the loaded object and its keys; an object the type does not hold is ignored.
// The name key changes here, then the path keys of the object and its descendants.
void TObject_Manager::Rename_Entry(int32_t AID_OT, int32_t AID_Object, const std::string& ANew_Name) {
  Use_OT(AID_OT);
  TOM_Type& Type = Type_In_Use();
  TS_Object* pObject = Type.Find(AID_Object);
  if (!pObject) return;
  pObject->sName = ANew_Name;
  auto It = Type.Keys.find(AID_Object);
  if (It == Type.Keys.end()) return;
  std::string sName = Normalize_Name(ANew_Name);
  TOM_Type::Leave(Type.By_Name, It->second.first, AID_Object);
  TOM_Type::Enter(Type.By_Name, sName, AID_Object);
  It->second.first = std::move(sName);
  Reindex_Path(Type, pObject);
}

// --- Loading

TS_Object* TObject_Manager::Load_Object_By_ID(int32_t AID_Object) {
  // Returns the loaded object, or else reads it by ID into the type in use. An ID of zero or below
  // gives null without a read.
  if (AID_Object <= 0) return nullptr;
  TOM_Type& Type = Type_In_Use();
  if (TS_Object* pFound = Type.Find(AID_Object)) return pFound;
  std::unique_ptr<TS_Object> Loaded(Create_Object(AID_Object, iTD_Object, otNone));
  // An absent or unreadable object, or one of another type, is not this type's.
  if (Loaded->ID <= 0 || Loaded->ID_OT != Type.ID_OT) return nullptr;
  TS_Object* pObject = Loaded.release();
  Keep_Loaded(Type, pObject);
  return pObject;
}

// Adds without sorting: an ID lower than the last one marks the list unsorted, and Get_OL_Object
// sorts it on its next call. Example: loading 5 and then 3 sets bSorted to false.
void TObject_Manager::Keep_Loaded(TOM_Type& AType, TS_Object* AObject) {
  if (AType.OL_Object.Count() > 0 && static_cast<TS_Object*>(AType.OL_Object.Last())->ID > AObject->ID)
    AType.bSorted = false;
  AType.OL_Object.Add(AObject);
  AType.By_ID[AObject->ID] = AObject;
  Index_Object(AType, AObject);
}

// Reads a batch of one type's objects in one statement, for a type not read whole. IDs that are
// not positive, already loaded or repeated are skipped, and nothing is read when none remains.
void TObject_Manager::Load_Objects(int32_t AID_OT, const std::vector<int32_t>& AIDs) {
  if (AID_OT <= 0) return;
  Use_OT(AID_OT);
  if (arr_Read[static_cast<size_t>(iIndex_OT_In_Use)]) return;
  TOM_Type& Type = Type_In_Use();
  TStringList Missing;
  std::unordered_set<int32_t> Seen;
  for (int32_t iID : AIDs)
    if (iID > 0 && !Type.Find(iID) && Seen.insert(iID).second) Missing.Add(std::to_string(iID));
  if (Missing.Count() == 0) return;
  // The same rows, rights and kind as Create_Object gives one by one.
  std::unique_ptr<TObjectList> Loaded(Create_OL_Object_From_Preselection(&Missing, iSort_ID_Asc, iTD_Object));
  Add_Queries();
  // Each kept object passes to the type's list; the others are deleted in the loop, so none is
  // left without an owner.
  Loaded->Set_OwnsObjects(false);
  for (TObject* p : *Loaded) {
    auto* pObject = static_cast<TS_Object*>(p);
    // An object of another type is not this type's.
    if (pObject->ID > 0 && pObject->ID_OT == Type.ID_OT && !Type.Find(pObject->ID))
      Keep_Loaded(Type, pObject);
    else
      delete pObject;
  }
}

// A name that Look_For_Names has already asked answers from its cache, including 0 for a name not
// found, which then loads nothing. Any other name costs one database lookup.
void TObject_Manager::Load_Object_By_Name(const std::string& AName) {
  const auto& Looked_For = Type_In_Use().Looked_For;
  auto It = Looked_For.find(AName);
  const int32_t iID = It != Looked_For.end() ? It->second : Get_ID_Object_From_Name(AName, ID_OT_In_Use, -1);
  if (iID > 0) Load_Object_By_ID(iID);
}

// Asks for many names at once ahead of Load_Object_By_Name. Each name not yet cached is queried in
// batches of 250, and its lowest ID, or 0, goes into Looked_For. Returns the names newly cached,
// which a caller can pass to Forget_Names. A type read whole asks nothing and returns nothing.
std::vector<std::string> TObject_Manager::Look_For_Names(int32_t AID_OT, const std::vector<std::string>& ANames) {
  std::vector<std::string> New_Names;
  if (AID_OT <= 0) return New_Names;
  Use_OT(AID_OT);
  if (arr_Read[static_cast<size_t>(iIndex_OT_In_Use)]) return New_Names;
  TOM_Type& Type = Type_In_Use();
  // What Get_ID_Object_From_Name answers for each: the lowest identifier of
  // the rows the database matches whose name is exactly the one asked.
  std::unordered_map<std::string, int32_t> Found;
  for (const std::string& sName : ANames)
    if (!Type.Looked_For.count(sName) && Found.emplace(sName, 0).second) New_Names.push_back(sName);
  constexpr size_t iPer_Statement = 250;
  auto Query = Create_Query();
  for (size_t iFirst = 0; iFirst < New_Names.size(); iFirst += iPer_Statement) {
    const size_t iLast = std::min(New_Names.size(), iFirst + iPer_Statement);
    // Through the name index: the "+" keeps SQLite from walking the type's
    // index instead, every object of the type for a few hundred names.
    std::string sSQL = "SELECT ID_Entite, Nom FROM Entite WHERE +ID_Type_Entite = :pID_OT AND Nom IN (";
    // Parameters are numbered from 0 within each batch: a batch of three gives "IN (:pName0,
    // :pName1, :pName2)".
    for (size_t i = iFirst; i < iLast; ++i) sSQL += (i == iFirst ? ":pName" : ", :pName") + std::to_string(i - iFirst);
    Query->Set_SQL(sSQL + ") ORDER BY ID_Entite");
    Set_Param_Integer(*Query, "pID_OT", AID_OT, false);
    for (size_t i = iFirst; i < iLast; ++i) Set_Param_String(*Query, "pName" + std::to_string(i - iFirst), New_Names[i]);
    for (Query->Open(); !Query->Eof(); Query->Next()) {
      auto It = Found.find(Query->Fields(1).AsString());
      // Rows come in ID order, so the first row for a name sets its ID, and later rows with the
      // same name leave it.
      if (It != Found.end() && It->second == 0) It->second = Query->Fields(0).AsInteger();
    }
    Query->Close();
  }
  Add_Queries();
  // An entry already cached is kept. Names not found are cached as 0, so they are not asked again.
  for (auto& [sName, iID] : Found) Type.Looked_For.emplace(sName, iID);
  return New_Names;
}

// Drops the cached answers, so that the next Load_Object_By_Name for these names asks the database
// again.
void TObject_Manager::Forget_Names(int32_t AID_OT, const std::vector<std::string>& ANames) {
  if (AID_OT <= 0 || ANames.empty()) return;
  Use_OT(AID_OT);
  for (const std::string& sName : ANames) Type_In_Use().Looked_For.erase(sName);
}

TObjectList* TObject_Manager::Get_OL_Object(int32_t AID_OT) {
  Use_OT(AID_OT);
  TOM_Type& Type = Type_In_Use();
  // Sorting waits until here, and its cycles go to iCCCC_Sort when timing is on.
  if (!Type.bSorted) {
    const int64_t iStart = bSave_Times ? Get_CPU_Cycles() : 0;
    Type.OL_Object.Sort(Compare_ID);
    Type.bSorted = true;
    if (bSave_Times) iCCCC_Sort += Get_CPU_Cycles() - iStart;
  }
  return &Type.OL_Object;
}

TS_Object* TObject_Manager::Get_Object(int32_t AID_OT, int32_t AID_Object) {
  Use_OT(AID_OT);
  TOM_Type& Type = Type_In_Use();
  if (TS_Object* pFound = Type.Find(AID_Object)) return pFound;
  // A type read whole holds all its objects, so a miss is final; otherwise the object is read by
  // ID.
  if (arr_Read[static_cast<size_t>(iIndex_OT_In_Use)]) return nullptr;
  return Load_Object_By_ID(AID_Object);
}

std::string TObject_Manager::Get_Object_Name(int32_t AID_OT, int32_t AID_Object) {
  TS_Object* pObject = Get_Object(AID_OT, AID_Object);
  return pObject ? pObject->sName : std::string();
}

// --- Creations and moves

TS_Object* TObject_Manager::Create_In_DB(std::string& AName, int32_t AID_Parent, bool AFolder) {
  TOM_Type& Type = Type_In_Use();
  int32_t iKey = 0;
  std::string sWritten;
  std::unique_ptr<TS_Object> Created(Create_Object_In_DB_With_Key(AName, AID_Parent, Type.ID_OT, -1, AFolder, -1,
                                                                  otNone, bTrigger_MA, iTD_Object, iKey, &sWritten));
  // An ID of zero or below means the key waits for the commit. Take_Creation then fills the key,
  // right and name from what the creation gave back.
  if (Created->ID <= 0) Take_Creation(*Created, iKey, sWritten, bTrigger_MA);
  Add_Queries();
  TS_Object* pObject = Created.release();
  Keep_Loaded(Type, pObject);
  // The caller's name is replaced by the one the object ended with.
  AName = pObject->sName;
  return pObject;
}

TImport_Object_Action TObject_Manager::Move_And_Update_Object(TS_Object* AObject, int32_t AID_New_Parent) {
  // Without dbrStructure on the object, nothing changes and the refusal is returned. Otherwise the
  // database move comes first, then the loaded parent, then the path keys of the object and its
  // descendants.
  if (AObject->iRight < dbrStructure) return ioaNot_Enough_Right_For_Action;
  TOM_Type& Type = Type_In_Use();
  Move_Object(AObject->ID, Type.ID_OT, AObject->ID_Parent, AID_New_Parent, 0, false, iMove_In_Tree, bTrigger_MA);
  Add_Queries();
  AObject->ID_Parent = AID_New_Parent;
  // Get_Object only reads an object that the type does not hold. An object still without keys
  // raises EEquivalence_Not_Found after the database move has been made.
  if (Type.Keys.find(AObject->ID) == Type.Keys.end() && !arr_Read[static_cast<size_t>(iIndex_OT_In_Use)])
    Get_Object(Type.ID_OT, AObject->ID);
  if (Type.Keys.find(AObject->ID) == Type.Keys.end()) throw EEquivalence_Not_Found("Move_And_Update_Object");
  Reindex_Path(Type, AObject);
  return ioaObject_Moved;
}

// --- Timing

void TObject_Manager::Count_Call() {
  // Each call moves the mark, so time spent between calls counts in no total. Every
  // iNb_Calls_Snapshots calls (50 by default), the three totals are appended as a snapshot.
  if (!bSave_Times) return;
  iNb_CCCC = Get_CPU_Cycles();
  if (++iNb_Calls >= iNb_Calls_Snapshots) {
    Arr_CCCC_Queries.push_back(iCCCC_Queries);
    Arr_CCCC_Treatments.push_back(iCCCC_Treatments);
    Arr_CCCC_Sort.push_back(iCCCC_Sort);
    iNb_Calls = 0;
  }
}

void TObject_Manager::Add_Treatments() {
  if (!bSave_Times) return;
  const int64_t iNow = Get_CPU_Cycles();
  // The cycles since the last mark go to treatments, and the mark moves on, so treatments and
  // queries share the time without overlap.
  iCCCC_Treatments += iNow - iNb_CCCC;
  iNb_CCCC = iNow;
}

void TObject_Manager::Add_Queries() {
  if (!bSave_Times) return;
  const int64_t iNow = Get_CPU_Cycles();
  // The cycles since the last mark go to queries, and the mark moves on.
  iCCCC_Queries += iNow - iNb_CCCC;
  iNb_CCCC = iNow;
}

// --- Lookups

int32_t TObject_Manager::Get_ID_Object_from_Name(int32_t AID_OT, std::string& AName, bool ACreate_Object,
                                                 TPath_Conflict_Management AImport_Object_Action,
                                                 TImport_Object_Action& AAction_Done, int32_t AID_Parent,
                                                 bool AFolder) {
  // Searches the type's name index, first loading by name when the type is not read whole;
  // pcmIgnore_Name skips the search. A match under another parent is moved with pcmMove_Object,
  // dropped for a new object with pcmForce_Creation, or kept as it is under any other rule.
  Use_OT(AID_OT);
  Count_Call();
  TOM_Type& Type = Type_In_Use();
  const std::string sKey = Normalize_Name(AName);
  int32_t iFound = 0;
  if (AImport_Object_Action != pcmIgnore_Name) {
    iFound = TOM_Type::First(Type.By_Name, sKey);
    if (iFound == 0 && !arr_Read[static_cast<size_t>(iIndex_OT_In_Use)]) {
      Load_Object_By_Name(AName);
      iFound = TOM_Type::First(Type.By_Name, sKey);
    }
  }
  TS_Object* pTaken = nullptr;
  if (iFound > 0) {
    AAction_Done = ioaObject_Recognized;
    pTaken = Type.Find(iFound);
    // Parents of zero or below all count as the root, so a stored -1 and an asked 0 are the same
    // place.
    const int32_t iParent = std::max(pTaken->ID_Parent, 0);
    if (iParent != std::max(AID_Parent, 0)) {
      // A refused move still returns the found object, with ioaNot_Enough_Right_For_Action as the
      // action.
      if (AImport_Object_Action == pcmMove_Object)
        AAction_Done = Move_And_Update_Object(pTaken, AID_Parent);
      else if (AImport_Object_Action == pcmForce_Creation)
        pTaken = nullptr;
    }
  } else {
    // Provisional: Creation_Refused below may replace it.
    AAction_Done = ACreate_Object ? ioaObject_Created : ioaObject_Not_Created;
  }
  Add_Treatments();
  if (pTaken) {
    // The caller gets the stored name back: a lookup of " abc " that matched "ABC" returns "ABC".
    AName = pTaken->sName;
    return pTaken->ID;
  }
  // Reached when nothing matched, or when pcmForce_Creation dropped the match; the new object goes
  // under AID_Parent.
  if (Creation_Refused(ACreate_Object, iRight_OT_In_Use, AAction_Done)) return 0;
  TS_Object* pCreated = Create_In_DB(AName, AID_Parent, AFolder);
  AAction_Done = ioaObject_Created;
  return pCreated->ID;
}

// Finds, or creates with pcmForce_Creation, the parent named last in the kinship under the rest of
// it. "A|B" gives B under A, and A under the root, by recursion. An empty parent name is the root:
// 0, recognized.
int32_t TObject_Manager::Resolve_Parent(const std::string& AKinship, bool ACreate_Object, bool AFolder,
                                        TImport_Object_Action& AAction_Done) {
  std::string sGrand_Kinship, sParent_Name;
  Split_Kinship(AKinship, sGrand_Kinship, sParent_Name);
  if (sParent_Name.empty()) {
    AAction_Done = ioaObject_Recognized;
    return 0;
  }
  const int32_t iOT = ID_OT_In_Use;
  const int32_t iParent = Get_ID_Object_from_Path(iOT, sGrand_Kinship, sParent_Name, ACreate_Object,
                                                  pcmForce_Creation, AAction_Done, AFolder);
  // Makes the caller's type current again after the nested lookup.
  Use_OT(iOT);
  return iParent;
}

int32_t TObject_Manager::Get_ID_Object_from_Path(int32_t AID_OT, const std::string& AKinship, std::string& AName,
                                                 bool ACreate_Object, TPath_Conflict_Management AConflict_Rule,
                                                 TImport_Object_Action& AAction_Done, bool AFolder) {
  // Needs the type read whole, since a missing path key must then mean that no such object exists.
  // The exact path is tried first. Failing that, unless the rule is pcmForce_Creation, the first
  // object with that name is left in place under pcmUse_Existing_Object. Under any other rule it
  // is moved under the kinship's parent, which is found or created as a folder. Objects still
  // missing are created along with their parents.
  Use_OT(AID_OT);
  Count_Call();
  if (!arr_Read[static_cast<size_t>(iIndex_OT_In_Use)])
    throw EDev("TObject_Manager.Get_ID_Object_from_Path",
               "Get_ID_Object_from_Path cannot be called for an Object Type not fully read. Use "
               "iORM=ormAll_Objects");
  const std::string sKinship = Clean_Kinship(AKinship);
  const std::string sName_Key = Normalize_Name(AName);
  // Kinship "A | B" and name "C" give the key of "A|B|C".
  const std::string sKey = Add_Str(Normalize_Name(sKinship), sName_Key, kSeparator);
  int32_t iFound = TOM_Type::First(Type_In_Use().By_Path, sKey);
  if (iFound > 0) {
    AAction_Done = ioaObject_Recognized;
  } else if (AConflict_Rule != pcmForce_Creation) {
    iFound = TOM_Type::First(Type_In_Use().By_Name, sName_Key);
    if (iFound > 0) {
      if (AConflict_Rule == pcmUse_Existing_Object) {
        AAction_Done = ioaObject_Not_Moved;
      } else {
        TImport_Object_Action iParent_Action = ioaObject_Recognized;
        const int32_t iParent = Resolve_Parent(sKinship, ACreate_Object, true, iParent_Action);
        // A parent that cannot be had drops the match, and the object is then treated as not
        // found.
        if (iParent_Action == ioaObject_Not_Created || iParent_Action == ioaNot_Enough_Right_For_Action) {
          iFound = 0;
        } else {
          AAction_Done = Move_And_Update_Object(Type_In_Use().Find(iFound), iParent);
        }
      }
    }
  }
  Add_Treatments();
  if (iFound > 0) {
    AName = Type_In_Use().Find(iFound)->sName;
    return iFound;
  }
  if (Creation_Refused(ACreate_Object, iRight_OT_In_Use, AAction_Done)) return 0;
  TImport_Object_Action iParent_Action = ioaObject_Recognized;
  // Parents are asked for creation even when ACreate_Object is false, since this point is reached
  // only when creation was allowed. A refused parent stops with its reason.
  const int32_t iParent = Resolve_Parent(sKinship, true, AFolder, iParent_Action);
  if (iParent_Action == ioaNot_Enough_Right_For_Action || iParent_Action == ioaObject_Not_Created) {
    AAction_Done = iParent_Action;
    return 0;
  }
  TS_Object* pCreated = Create_In_DB(AName, iParent, AFolder);
  AAction_Done = ioaObject_Created;
  return pCreated->ID;
}

// The loaded object whose path is checked; the rule must not ignore names.
TS_Object* TObject_Manager::Path_Checked_Object(int32_t AID_OT, int32_t AID_Object,
                                                TPath_Conflict_Management AConflict_Rule) {
  // The shared start of both Check_Path overloads. It refuses pcmIgnore_Name, makes the type
  // current, counts the call, and needs the object loaded, or raises EObject_Not_Found.
  if (AConflict_Rule == pcmIgnore_Name)
    throw EDev("TImport.Check_Path", "AConflict_Rule does not accept iocIgnore_Name as input value.");
  Use_OT(AID_OT);
  Count_Call();
  TS_Object* pObject = Type_In_Use().Find(AID_Object);
  if (!pObject) throw EObject_Not_Found(AID_Object, "");
  return pObject;
}

TImport_Object_Action TObject_Manager::Check_Path(int32_t AID_OT, int32_t AID_Object, const std::string& ANew_Kinship,
                                                  TPath_Conflict_Management AConflict_Rule) {
  // Same path: recognized. Another object on that path: reported, with no change. Under
  // pcmUse_Existing_Object the object is left where it is. Otherwise it moves under the kinship's
  // parent, found or created.
  TS_Object* pObject = Path_Checked_Object(AID_OT, AID_Object, AConflict_Rule);
  const std::string sKinship = Clean_Kinship(ANew_Kinship);
  const std::string sKey = Add_Str(Normalize_Name(sKinship), Normalize_Name(pObject->sName), kSeparator);
  const int32_t iFound = TOM_Type::First(Type_In_Use().By_Path, sKey);
  Add_Treatments();
  if (iFound > 0) return iFound == AID_Object ? ioaObject_Recognized : ioaOther_Object_Existing;
  if (AConflict_Rule == pcmUse_Existing_Object) return ioaObject_Not_Moved;
  std::string sGrand_Kinship, sParent_Name;
  Split_Kinship(sKinship, sGrand_Kinship, sParent_Name);
  int32_t iParent = 0;
  if (!sParent_Name.empty()) {
    TImport_Object_Action iParent_Action = ioaObject_Recognized;
    // Get_ID_Object_from_Path raises for a type not read whole, so a kinship with a parent needs
    // the type read whole. Missing parents are created as non-folders.
    iParent = Get_ID_Object_from_Path(AID_OT, sGrand_Kinship, sParent_Name, true, pcmUse_Existing_Object,
                                      iParent_Action, false);
    Use_OT(AID_OT);
    // Only a refused right stops the move; any other outcome moves the object under the ID
    // returned.
    if (iParent_Action == ioaNot_Enough_Right_For_Action) return iParent_Action;
  }
  return Move_And_Update_Object(pObject, iParent);
}

TImport_Object_Action TObject_Manager::Check_Path(int32_t AID_OT, int32_t AID_Object, int32_t AID_Parent_Object,
                                                  TPath_Conflict_Management AConflict_Rule) {
  TS_Object* pObject = Path_Checked_Object(AID_OT, AID_Object, AConflict_Rule);
  Add_Treatments();
  // Parents of zero or below count as the root, so -1 and 0 match.
  if (std::max(pObject->ID_Parent, 0) == std::max(AID_Parent_Object, 0)) return ioaObject_Recognized;
  if (AConflict_Rule == pcmUse_Existing_Object) return ioaObject_Not_Moved;
  return Move_And_Update_Object(pObject, AID_Parent_Object);
}

void TObject_Manager::Save_Times_File(const std::string& APath_File) {
  if (!bSave_Times) return;
  // Writes the totals, then one row per snapshot whose first column is the call count at that
  // snapshot. With 50 calls per snapshot, the rows read 50, 100, 150.
  std::string sText = Fmt("Queries CCCC: %d\r\nTreatments CCCC: %d\r\n", iCCCC_Queries, iCCCC_Treatments);
  sText += "Nb Calls\tCCCC Queries\tCCCC Treatments\tCCCC Sort";
  for (size_t i = 0; i < Arr_CCCC_Queries.size(); ++i)
    sText += Fmt("\r\n%d\t%d\t%d\t%d", static_cast<int64_t>(i + 1) * iNb_Calls_Snapshots, Arr_CCCC_Queries[i],
                 Arr_CCCC_Treatments[i], Arr_CCCC_Sort[i]);
  Save_Str_To_File(sText, APath_File);
}

// The manager is returned raw, so the caller deletes it. The mode is set before any Use_OT,
// because it decides which types are read whole.
TObject_Manager* Create_Object_Manager(TObject_Reading_Mode AORM) {
  auto* pManager = new TObject_Manager();
  pManager->iORM = AORM;
  return pManager;
}
