// Write_Data: the values given are compared with the stored ones, cleaned,
// reconciled and written in one transaction with their history; then the
// values of associative objects, the model applications and the log.
#include "lumden/write_data.h"

#include <algorithm>
#include <iterator>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "data/log/action_log.h"
#include "data/objects/object_locks.h"
#include "data/objects/object_sql.h"
#include "data/objects/object_statements.h"
#include "data/objects/objects.h"
#include "data/tables/data_tables.h"
#include "data/values/link_values.h"
#include "data/upward_calls.h"
#include "data/values/value_kinds.h"
#include "data/writing/write_data.h"
#include "foundation/database/all_or_nothing.h"
#include "foundation/database/nested_transactions.h"
#include "foundation/startup/preferences.h"
#include "foundation/helpers/text_helpers.h"
#include "lumden/data_files.h"
#include "lumden/data_reader.h"
#include "lumden/object_data.h"
#include "platform/text/string_list.h"
#include "structure/metamodel/attributes.h"
#include "structure/cache/structure_cache.h"
#include "platform/object_cast.h"

namespace {
std::string Run_Model_Applications(int32_t AID_Object_Type, int32_t AID_Object,
                                   const std::vector<int32_t>& AID_Attributes) {
  return Data_Upward_Calls().Execute_Model_Applications(eOn_Write, AID_Object_Type, AID_Object,
                                                        AID_Attributes);
}

int Compare_Int(int32_t A, int32_t B) { return A < B ? -1 : (A > B ? 1 : 0); }

// Sort code 8's order (object, attribute, key) for a list known to hold
// values only: no cast to check in a sort that sees every value many times.
int Compare_Values(TObject* A, TObject* B) {
  auto* p = static_cast<TD_Data*>(A);
  auto* q = static_cast<TD_Data*>(B);
  if (int i = Compare_Int(p->ID_Object, q->ID_Object)) return i;
  if (int i = Compare_Int(p->ID_Attribute, q->ID_Attribute)) return i;
  return Compare_Int(p->ID, q->ID);
}

// New values get keys -1, -2... from the last one, so that none matches a stored key.
void Give_Temporary_Keys(TObjectList& AValues) {
  int32_t iKey = 0;
  for (int i = AValues.Count() - 1; i >= 0; --i) {
    auto* p = static_cast<TD_Data*>(AValues.Items(i));
    if (p->Get_Action() == dbaAdd) p->ID = --iKey;
  }
}

// A table read and handed back as it is: nothing to write, nothing to check.
bool Unchanged_Table(TD_Data* AValue) {
  auto* pTable = Cast_To<TD_Data_Table>(AValue);
  return pTable && !Table_Has_Changes(*pTable);
}

// The stored values of the objects and attributes that have changes, read in
// one statement per kind. Values of attributes inherited through a link leave
// the working list: they belong to the linked objects.
// AObject_Table: the objects already put in a temporary table ("" for none).
void Read_Stored_Values(TWrite_Work& AWork, const std::string& AObject_Table) {
  TObjectList Attributes(false);
  std::set<int32_t> Attribute_IDs, Object_IDs;
  for (int i = AWork.Values.Count() - 1; i >= 0; --i) {
    auto* p = static_cast<TD_Data*>(AWork.Values.Items(i));
    if (!May_Write(p)) continue;
    TS_Attribute& Attribute = AWork.Attribute_Of(*p);
    if (Get_Attribute_Inherited(p->ID_Attribute)) {
      AWork.Values.Delete(i);
      continue;
    }
    Object_IDs.insert(p->ID_Object);
    // A new value of a list attribute is added whatever is stored, unless its history needs them.
    if (Attribute.Get_List() && !Attribute.Get_Tracking() && p->ID < 1) continue;
    if (Attribute_IDs.insert(p->ID_Attribute).second) Attributes.Add(&Attribute);
  }
  if (Attributes.Empty()) {
    AWork.Stored_Owned = std::make_unique<TObjectList>(true);
  } else {
    TStringList Objects;
    if (AObject_Table.empty())
      for (int32_t iID : Object_IDs) Objects.Add(std::to_string(iID));
    AWork.Stored_Owned.reset(Create_OL_Data(&Attributes, &Objects, false, armRight_Link, AObject_Table, ""));
  }
  for (TObject* p : *AWork.Stored_Owned) AWork.Stored.Add(p);
}

// Each modified object once, with its modified attributes once, in the order met.
void Note_Modified(TWrite_Work& AWork) {
  std::unordered_map<int32_t, size_t> Index_Of_Object;
  for (TObject* pObject : AWork.Values) {
    auto* p = static_cast<TD_Data*>(pObject);
    if (p->Get_Action() == dbaNone) continue;
    auto [It, bNew] = Index_Of_Object.emplace(p->ID_Object, AWork.Modified.size());
    if (bNew) AWork.Modified.emplace_back(p->ID_Object, std::vector<int32_t>());
    std::vector<int32_t>& Attributes = AWork.Modified[It->second].second;
    if (std::find(Attributes.begin(), Attributes.end(), p->ID_Attribute) == Attributes.end())
      Attributes.push_back(p->ID_Attribute);
  }
}

// The objects of the values that may write, in the working list's order.
std::vector<int32_t> Written_Object_IDs(const TWrite_Work& AWork) {
  std::vector<int32_t> IDs;
  for (TObject* pObject : AWork.Values) {
    auto* p = static_cast<TD_Data*>(pObject);
    if (May_Write(p)) IDs.push_back(p->ID_Object);
  }
  return IDs;
}

// 518 for the first of the objects that is not among the existing ones.
void Check_Objects_Exist(const std::vector<int32_t>& AIDs, const std::set<int32_t>& AExisting) {
  for (int32_t iID : AIDs)
    if (!AExisting.contains(iID)) throw EObject_Not_Found(iID, "");
}

// The objects whose values may be written are locked before their stored
// values are read (another writer waits until this call ends, so a
// single-valued attribute keeps one row), and must exist: a value of an
// object that no row holds raises 518 before anything is written. One
// statement for up to 951 objects.
void Lock_Written_Objects(const TWrite_Work& AWork) {
  const std::vector<int32_t> IDs = Written_Object_IDs(AWork);
  if (IDs.empty()) return;
  Check_Objects_Exist(IDs, Lock_Objects(IDs));
}

// Where the database takes no row lock, the objects of a write too large for
// one statement go into one temporary table, which then shows which exist and
// carries them to the stored values' read (the reader would fill the same
// table of its own). Only when that read takes the same objects: no value of
// an inherited attribute, some attribute to read, every attribute known (an
// unknown one raises at its place, after the objects' check).
// The working list is sorted by object: its objects come in increasing order,
// each object's values together.
bool Shares_Object_Table(const TWrite_Work& AWork) {
  if (Takes_Row_Locks()) return false;
  size_t iObjects = 0;
  int32_t iLast = 0;
  bool bRead = false;
  for (TObject* pObject : AWork.Values) {
    auto* p = static_cast<TD_Data*>(pObject);
    if (!May_Write(p)) continue;
    TS_Attribute* pAttribute = Get_Attribute(p->ID_Attribute, false);
    if (!pAttribute || Get_Attribute_Inherited(p->ID_Attribute)) return false;
    if (iObjects == 0 || p->ID_Object != iLast) ++iObjects;
    iLast = p->ID_Object;
    if (!(pAttribute->Get_List() && !pAttribute->Get_Tracking() && p->ID < 1)) bRead = true;
  }
  return bRead && iObjects > iMax_IDs_Per_Statement;
}

// Lock_Written_Objects' check through the table: its filling adds the objects
// that exist.
void Put_Written_Objects(const TWrite_Work& AWork, const std::string& ATable) {
  const std::vector<int32_t> IDs = Written_Object_IDs(AWork);
  // Each object's values stand together: its identifier once.
  std::vector<int32_t> Objects;
  std::unique_copy(IDs.begin(), IDs.end(), std::back_inserter(Objects));
  if (Fill_Object_Table_From_Distinct_IDs(ATable, Objects, true) == static_cast<int32_t>(Objects.size())) return;
  const std::vector<int32_t> Found = Read_Integers("SELECT ID_Entite FROM " + ATable, {});
  Check_Objects_Exist(IDs, std::set<int32_t>(Found.begin(), Found.end()));
}

// Every value's write, then the history. Memory follows at the outermost
// commit: the values' own writes register their keys and actions; link
// values also drop their lists of changes then.
void Write_Values(TWrite_Work& AWork, const std::vector<TTracking_Row>& ARows) {
  for (TObject* pObject : AWork.Values) {
    auto* p = static_cast<TD_Data*>(pObject);
    p->Write();
    if (auto* pLink = Cast_To<TD_Data_Link>(p))
      DB_On_Commit(pLink, [pLink] {
        pLink->TD_Data_Link::Update_Lists(pLink);
        pLink->iAction = dbaNone;
      });
  }
  Write_Tracking(AWork, ARows);
}

// The values held by the associative objects of the associative link values.
void Write_Associative_Values(std::string& AMessage, TWrite_Work& AWork, bool ATracking, bool AModel_Applications) {
  TObjectList Values(false);
  for (TObject* pObject : AWork.Values) {
    auto* pLink = Cast_To<TD_Data_Link_Ass>(pObject);
    if (!pLink) continue;
    for (TObject* pItem : *pLink->Get_OL_Object())
      if (auto* pAssociative = Cast_To<TS_Object_Data>(pItem))
        for (TObject* pValue : *pAssociative->OL_Data) Values.Add(pValue);
  }
  if (!Values.Empty()) Write_Data(AMessage, &Values, nullptr, ATracking, AModel_Applications);
}

void Run_Model_Applications(std::string& AMessage, const TWrite_Work& AWork) {
  for (const auto& [iID_Object, Attributes] : AWork.Modified) {
    const int32_t iID_OT = Attributes.empty() ? 0 : Get_Attribute_ID_OT(Attributes.front());
    AMessage = Add_Str(AMessage, Run_Model_Applications(iID_OT, iID_Object, Attributes), "|");
  }
}

// Writes a value made by a factory and frees it; the message is dropped.
void Write_New_Value(TD_Data* AValue) {
  std::unique_ptr<TD_Data> Value(AValue);
  std::string sMessage;
  Write_Single_Data(sMessage, Value.get(), nullptr, true, true);
}
}  // namespace

bool May_Write(TD_Data* AValue) {
  return AValue->Get_Action() != dbaNone || Cast_To<TD_Data_Link>(AValue) || Cast_To<TD_Data_Table>(AValue);
}

TS_Attribute& TWrite_Work::Attribute_Of(const TD_Data& AValue) {
  // Values come sorted: the last attribute found is most often the one asked.
  if (!pLast_Attribute || pLast_Attribute->ID != AValue.ID_Attribute) {
    TS_Attribute*& pFound = Attributes[AValue.ID_Attribute];
    if (!pFound) pFound = Get_Attribute(AValue.ID_Attribute, true);
    pLast_Attribute = pFound;
  }
  return *pLast_Attribute;
}

void Write_Data(std::string& AMessage, TObjectList* AOL_Data, TObjectList* AOL_Data_DB, bool ATracking,
                bool AModel_Applications) {
  AMessage.clear();
  if (!AOL_Data) return;
  TWrite_Work Work;
  Work.pGiven = AOL_Data;
  for (TObject* p : *AOL_Data)
    if (auto* pValue = Cast_To<TD_Data>(p); pValue && !Unchanged_Table(pValue)) Work.Values.Add(p);
  Give_Temporary_Keys(Work.Values);
  Work.Values.Sort(Compare_Values);
  // One transaction from the locks to the last row, all or nothing: the
  // values' own writes take no savepoint each.
  DB_BeginTrans_All_Or_Nothing();
  try {
    if (AOL_Data_DB) {
      Lock_Written_Objects(Work);
      for (TObject* p : *AOL_Data_DB)
        if (Cast_To<TD_Data>(p)) Work.Stored.Add(p);
      Work.Stored.Sort(Compare_Values);
    } else if (Shares_Object_Table(Work)) {
      TScoped_Object_Table Objects;
      Put_Written_Objects(Work, Objects.sName);
      Read_Stored_Values(Work, Objects.sName);  // sorted the same way by the reader
    } else {
      Lock_Written_Objects(Work);
      Read_Stored_Values(Work, "");
    }
    for (TObject* p : Work.Stored) Work.Stored_Index.Add(static_cast<TD_Data*>(p));

    // Each value is cleaned and reconciled on its own but for the new values of
    // one single-valued attribute, which this order keeps together by key. The
    // keys taken from stored values change no order that the steps after need.
    Clean_Values(Work);
    Reconcile_Values(Work, ATracking);

    const std::vector<TTracking_Row> Rows = ATracking ? Plan_Tracking(Work) : std::vector<TTracking_Row>();
    if (AModel_Applications) Note_Modified(Work);
    Write_Values(Work, Rows);
  } catch (...) {
    DB_RollbackTrans();
    throw;
  }
  DB_CommitTrans();
  Write_Associative_Values(AMessage, Work, ATracking, AModel_Applications);

  bool bLoop_Raised = false;
  try {
    if (AModel_Applications) {
      // The values are committed by now: a loop gone too deep raises after them.
      Inc_Nb_MA_Loops();
      bLoop_Raised = true;
      Run_Model_Applications(AMessage, Work);
    }
    for (int32_t iID_Object : Work.Logged)
      Handle_Action(latModif, iTD_Object, iID_Object, lacData_Modification, "");
  } catch (...) {
    if (bLoop_Raised) Dec_Nb_MA_Loops();
    throw;
  }
  if (bLoop_Raised) Dec_Nb_MA_Loops();
}

void Write_Single_Data(std::string& AMessage, TD_Data* AData, TD_Data* AData_DB, bool ATracking,
                       bool AModel_Applications) {
  TObjectList Values(false), Stored(false);
  if (AData) Values.Add(AData);
  if (AData_DB) Stored.Add(AData_DB);
  Write_Data(AMessage, &Values, AData_DB ? &Stored : nullptr, ATracking, AModel_Applications);
}

void Write_Data_Boolean(int32_t AID_Attribute, int32_t AID_Object, bool AValue) {
  Write_New_Value(Create_Data_Boolean(AID_Attribute, AID_Object, AValue));
}

void Write_Data_Numerical(int32_t AID_Attribute, int32_t AID_Object, double AValue) {
  Write_New_Value(Create_Data_Numerical(AID_Attribute, AID_Object, AValue));
}

void Write_Data_String(int32_t AID_Attribute, int32_t AID_Object, const std::string& AValue) {
  Write_New_Value(Create_Data_String(AID_Attribute, AID_Object, AValue));
}

void Write_Data_Link(int32_t AID_Attribute, int32_t AID_Object, const std::string& AItems, bool AFrom_Names) {
  Write_New_Value(Create_Data_Link(AID_Attribute, AID_Object, AItems, AFrom_Names));
}

void Write_Data_File(int32_t AID_Attribute, int32_t AID_Object, const std::string& APath) {
  Write_New_Value(Create_Data_File_For_Publication(AID_Attribute, AID_Object, APath, true));
}

void Delete_Data(int32_t AID, int32_t ATD) { Delete_Stored_Values(AID, ATD); }
