#include "data/reading/value_reader.h"

#include <algorithm>
#include <map>
#include <optional>
#include <tuple>
#include <unordered_map>
#include <unordered_set>

#include "data/data_state.h"
#include "data/values/link_ids.h"
#include "data/values/object_attribute_key.h"
#include "data/objects/object_sql.h"
#include "data/objects/objects.h"
#include "data/values/data_values.h"
#include "data/values/value_kinds.h"
#include "foundation/helpers/coded_error.h"
#include "foundation/database/nested_transactions.h"
#include "foundation/database/query_layer.h"
#include "foundation/database/temp_tables.h"
#include "foundation/helpers/web_fields.h"
#include "platform/object_cast.h"
#include "platform/sys_utils.h"
#include "platform/text/string_list.h"
#include "platform/text/ustring.h"
#include "structure/cache/structure_cache.h"
#include "lumden/type_codes.h"

namespace {
// Family and empty codes that have no rows of their own: a single number, a
// date without precision, a link not yet given its attribute's code.
bool Is_Unread_Code(int32_t ATD) { return ATD == iTD_Decimal || ATD == iTD_Date || ATD == iTD_Link; }

std::unique_ptr<TStringList> To_String_List(const std::vector<int32_t>& AIDs) {
  auto List = std::make_unique<TStringList>();
  for (int32_t iID : AIDs) List->Add(std::to_string(iID));
  return List;
}

// The rank of an attribute's code for a link type read in one direction:
// forward rows go to a 121 attribute, else a 4, else a 123 one; backward rows
// to a 122, else a 123 one. 0: not read in that direction.
int Link_Rank(int32_t ATD, bool ABackward) {
  if (ABackward) return ATD == iTD_Backward ? 2 : ATD == iTD_Both_Ways ? 1 : 0;
  return ATD == iTD_Forward ? 3 : ATD == iTD_Enumeration ? 2 : ATD == iTD_Both_Ways ? 1 : 0;
}

// The first and last identifiers of an object table that holds every
// identifier between them (its key holds each once), read in one statement;
// nullopt for an empty table or one with gaps.
std::optional<std::pair<int32_t, int32_t>> Single_Range_Of_Table(const std::string& ATable) {
  auto Query = Create_Query();
  Query->Set_SQL("SELECT COUNT(*), MIN(ID_Entite), MAX(ID_Entite) FROM " + ATable);
  Query->Open();
  if (Query->Eof() || Query->Fields(1).IsNull()) return std::nullopt;
  const int64_t iCount = Query->Fields(0).AsInt64();
  const int32_t iFirst = Query->Fields(1).AsInteger(), iLast = Query->Fields(2).AsInteger();
  if (iCount != static_cast<int64_t>(iLast) - iFirst + 1) return std::nullopt;
  return std::make_pair(iFirst, iLast);
}

class TValue_Reader {
 public:
  TValue_Reader(bool AInherited, TAssociativity_Reading_Mode AMode) : bInherited(AInherited), iMode(AMode) {}

  std::unique_ptr<TObjectList> Run(const std::vector<TS_Attribute*>& AAttributes, const TValue_Objects& AObjects);
  std::vector<TValue_Number> Run_Numbers(const std::vector<TS_Attribute*>& AAttributes,
                                         const TValue_Objects& AObjects);

 private:
  void Choose_Attributes(const std::vector<TS_Attribute*>& AAttributes);
  // Chooses the attributes and sets the objects up; false when nothing is to be read.
  bool Prepare(const std::vector<TS_Attribute*>& AAttributes, const TValue_Objects& AObjects);
  // The condition on the kind's table for its attributes to read, "" when it has none.
  std::string Kind_Condition(const TValue_Kind& AKind);
  void Read_Simple_Kinds(TADOQuery& AQuery);
  void Read_Numbers(TADOQuery& AQuery, std::vector<TValue_Number>& ANumbers);
  void Read_Links(TADOQuery& AQuery, bool ABackward);
  void Read_Inherited_Values();
  // The condition that keeps the rows whose AColumn is an object of the set.
  std::string Object_Filter(const std::string& AColumn) const;

  bool bInherited;
  TAssociativity_Reading_Mode iMode;
  // Attributes to read and the source attributes of inherited ones, by identifier.
  std::map<int32_t, TS_Attribute*> Read;
  std::map<int32_t, TS_Attribute*> Sources;
  std::unordered_set<int32_t> Inheritance_Links;
  std::vector<std::string> Tables;
  std::optional<std::vector<int32_t>> Condition;
  // Object sets as runs of consecutive identifiers, first and last, in place
  // of a table or a list that holds exactly them: each statement then walks
  // its index by range instead of probing it once per object. The runs of one
  // set are joined with OR; a table and a condition are two sets, each of
  // which restricts the objects.
  std::vector<std::vector<std::pair<int32_t, int32_t>>> Object_Ranges;
  // The temporary table of the objects when there are too many for the statements.
  std::optional<TScoped_Object_Table> Own_Table;

  // The values read, each with its keys in the result's order beside it: the
  // final sort reads only these.
  struct TRead_Value {
    int32_t iObject, iAttribute, iKey;
    std::unique_ptr<TD_Data> Value;
  };
  std::vector<TRead_Value> Values;
  // Where the values of each statement begin: each statement's rows come
  // mostly in object order, so the result is a merge of sorted runs.
  std::vector<size_t> Runs;
  void Start_Run() { Runs.push_back(Values.size()); }
  void Sort();
  void Keep(std::unique_ptr<TD_Data> AValue) {
    const int32_t iObject = AValue->ID_Object, iAttribute = AValue->ID_Attribute, iKey = AValue->ID;
    Values.push_back({iObject, iAttribute, iKey, std::move(AValue)});
  }
  // The link value of each (object, attribute), for the rows that add to it.
  std::unordered_map<TObject_Attribute_Key, TD_Data_Link*> Links;
  // Objects reached through links that others inherit through, each once.
  std::vector<int32_t> Linked_Objects;
  std::unordered_set<int32_t> Linked_Seen;
  std::vector<TD_Data_Link_Ass*> Associative_Values;
};

void TValue_Reader::Choose_Attributes(const std::vector<TS_Attribute*>& AAttributes) {
  for (TS_Attribute* pAttribute : AAttributes) {
    const int32_t iID = pAttribute->ID;
    if (!Get_Attribute_Inherited(iID)) {
      Read.emplace(iID, pAttribute);
      continue;
    }
    if (!bInherited) continue;
    TS_Attribute* pLink = Get_Attribute(Get_Attribute_ID_Attribute_Lnk_Inheritage(iID), false);
    TS_Attribute* pSource = Get_Attribute(Get_Attribute_ID_Attribute_Inheritage(iID), false);
    if (!pLink || !pSource) continue;
    Read.emplace(pLink->ID, pLink);
    Inheritance_Links.insert(pLink->ID);
    Sources.emplace(pSource->ID, pSource);
  }
}

std::string TValue_Reader::Object_Filter(const std::string& AColumn) const {
  std::string sFilter;
  auto And = [&](const std::string& ACondition) { sFilter += (sFilter.empty() ? "" : " AND ") + ACondition; };
  for (const auto& Ranges : Object_Ranges) And(Range_Condition(AColumn, Ranges));
  for (const std::string& sTable : Tables) And(AColumn + " IN (SELECT ID_Entite FROM " + sTable + ")");
  if (Condition) And(AColumn + In_Condition(*Condition, "Create_OL_Data"));
  return sFilter;
}

std::string TValue_Reader::Kind_Condition(const TValue_Kind& AKind) {
  std::vector<int32_t> Kind_Attributes;
  for (const auto& [iID, pAttribute] : Read)
    if (!Is_Unread_Code(pAttribute->TD) &&
        std::find(AKind.Codes.begin(), AKind.Codes.end(), pAttribute->TD) != AKind.Codes.end())
      Kind_Attributes.push_back(iID);
  if (Kind_Attributes.empty()) return {};
  // The attributes are identifiers the library holds: up to 951 go in the
  // statement itself, which writes nothing; more go in the user's attribute table.
  std::string sAttributes;
  if (Kind_Attributes.size() <= iMax_IDs_Per_Statement) {
    sAttributes = In_Condition(Kind_Attributes, "Create_OL_Data");
  } else {
    std::string sAttribute_Table;
    Prepare_Attribute_Filter(To_String_List(Kind_Attributes).get(), sAttributes, sAttribute_Table, true);
    sAttributes = " IN (SELECT ID_Propriete_Entite FROM " + sAttribute_Table + ")";
  }
  // The attribute condition ("+": no index of its own) leaves the plan to
  // walk each object's values by the object's index, which serves a small
  // set as well as a whole type; probing by object and attribute at once
  // costs an index search per pair.
  return Object_Filter("ID_Entite") + " AND +ID_Propriete_Entite" + sAttributes;
}

void TValue_Reader::Read_Simple_Kinds(TADOQuery& AQuery) {
  // In the kinds' order: boolean, short text, decimal, long text, date, URL, file.
  for (const TValue_Kind& Kind : Data_State().Value_Kinds.Kinds) {
    if (!*Kind.sTable || !Kind.New_From_Row) continue;
    const std::string sCondition = Kind_Condition(Kind);
    if (sCondition.empty()) continue;
    AQuery.Set_SQL(Kind.Select_Row() + " WHERE " + sCondition);
    Start_Run();
    std::vector<TD_Data*> Read_Here;
    // Rows of one attribute tend to come together: its code is looked up once per run.
    int32_t iLast_Attribute = 0, iLast_TD = 0;
    for (AQuery.Open(); !AQuery.Eof(); AQuery.Next()) {
      std::unique_ptr<TD_Data> Value(Kind.New_From_Row(AQuery));
      if (Value->ID_Attribute != iLast_Attribute) {
        iLast_Attribute = Value->ID_Attribute;
        auto It = Read.find(iLast_Attribute);
        iLast_TD = It == Read.end() ? Value->TD : It->second->TD;
      }
      // Short texts, decimals and dates take their attribute's code.
      Value->TD = iLast_TD;
      if (Kind.Complete) Read_Here.push_back(Value.get());
      Keep(std::move(Value));
    }
    // The rest of the kind's values (series and cells of tables), in a fixed
    // number of statements over the same rows.
    if (Kind.Complete && !Read_Here.empty()) Kind.Complete(Read_Here, sCondition);
  }
}

void TValue_Reader::Read_Numbers(TADOQuery& AQuery, std::vector<TValue_Number>& ANumbers) {
  for (const TValue_Kind& Kind : Data_State().Value_Kinds.Kinds) {
    const bool bDecimal = Kind.Own_Code() == iTD_Decimal;
    if (!bDecimal && Kind.Own_Code() != iTD_Date) continue;
    const std::string sCondition = Kind_Condition(Kind);
    if (sCondition.empty()) continue;
    // The kind's own row layout, read as its values' constructors read it.
    AQuery.Set_SQL(Kind.Select_Row() + " WHERE " + sCondition);
    Start_Run();
    for (AQuery.Open(); !AQuery.Eof(); AQuery.Next())
      ANumbers.push_back({AQuery.Fields(0).AsInteger(), AQuery.Fields(1).AsInteger(), AQuery.Fields(2).AsInteger(),
                          bDecimal ? Row_Decimal_Mean(AQuery) : Row_Float(AQuery, 3)});
  }
}

void TValue_Reader::Read_Links(TADOQuery& AQuery, bool ABackward) {
  // The attribute that each link type's rows go to in this direction.
  std::unordered_map<int32_t, TS_Attribute*> By_Link_Type;
  for (const auto& [iID, pAttribute] : Read) {
    const int iRank = Link_Rank(pAttribute->TD, ABackward);
    if (iRank == 0 || pAttribute->ID_Link_Type <= 0) continue;
    TS_Attribute*& pTaken = By_Link_Type[pAttribute->ID_Link_Type];
    if (!pTaken || Link_Rank(pTaken->TD, ABackward) < iRank) pTaken = pAttribute;
  }
  if (By_Link_Type.empty()) return;
  std::vector<int32_t> Link_Types;
  for (const auto& [iLink_Type, pAttribute] : By_Link_Type) Link_Types.push_back(iLink_Type);
  std::sort(Link_Types.begin(), Link_Types.end());

  // The object's own end and the far end, whose object must be readable by one
  // of the user's groups: many links share their far end, whose rights are
  // looked up once, after the rows.
  const std::string sOwn = ABackward ? "L.ID_Entite_Destination" : "L.ID_Entite_Source";
  const std::string sFar = ABackward ? "L.ID_Entite_Source" : "L.ID_Entite_Destination";
  struct TLink_Row {
    int32_t iFar, iOwn, iLink_Type;
  };
  for (size_t iFirst = 0; iFirst < Link_Types.size(); iFirst += iMax_IDs_Per_Statement) {
    const size_t iLast = std::min(Link_Types.size(), iFirst + iMax_IDs_Per_Statement);
    const std::vector<int32_t> Batch(Link_Types.begin() + iFirst, Link_Types.begin() + iLast);
    AQuery.Set_SQL("SELECT " + sFar + ", " + sOwn + ", L.ID_Type_Lien FROM Lien L WHERE L.ID_Type_Lien" +
                   In_Condition(Batch, "Create_OL_Data") + "AND " + Object_Filter(sOwn));
    std::vector<TLink_Row> Rows;
    std::vector<int32_t> Far_Ends;
    std::unordered_set<int32_t> Far_Seen;
    for (AQuery.Open(); !AQuery.Eof(); AQuery.Next()) {
      Rows.push_back({AQuery.Fields(0).AsInteger(), AQuery.Fields(1).AsInteger(), AQuery.Fields(2).AsInteger()});
      if (Far_Seen.insert(Rows.back().iFar).second) Far_Ends.push_back(Rows.back().iFar);
    }
    AQuery.Close();
    const std::unordered_set<int32_t> Readable = Readable_Object_IDs(Far_Ends);
    Start_Run();
    int32_t iLast_Link_Type = 0;
    TS_Attribute* pAttribute = nullptr;
    bool bAssociative = false, bNote_Linked = false;
    for (const auto& [iFar, iOwn, iLink_Type] : Rows) {
      if (!Readable.count(iFar)) continue;
      if (iLink_Type != iLast_Link_Type || !pAttribute) {
        iLast_Link_Type = iLink_Type;
        auto It = By_Link_Type.find(iLink_Type);
        pAttribute = It == By_Link_Type.end() ? nullptr : It->second;
        if (!pAttribute) continue;
        bAssociative = ABackward && Get_Link_Type_Associativity(iLink_Type);
        // Linked objects are noted for the inherited values read through them.
        TS_Attribute* pCached = Get_Attribute(pAttribute->ID, false);
        bNote_Linked = bInherited && (ABackward ? Inheritance_Links.count(pAttribute->ID) > 0
                                                : pCached && pCached->Get_Parent_Inheritage());
      }
      TD_Data_Link*& pValue = Links[{iOwn, pAttribute->ID}];
      if (!pValue) {
        // A both-ways value made by the forward pass takes the backward rows too.
        std::unique_ptr<TD_Data_Link> Value;
        if (bAssociative) {
          auto* pAssociative = new TD_Data_Link_Ass();
          Associative_Values.push_back(pAssociative);
          Value.reset(pAssociative);
        } else {
          Value = std::make_unique<TD_Data_Link>();
        }
        Value->ID_Object = iOwn;
        Value->ID_Attribute = pAttribute->ID;
        Value->TD = pAttribute->TD;
        Value->iAction = dbaNone;
        pValue = Value.get();
        Keep(std::move(Value));
      }
      Add_Linked_ID(*pValue->Get_SL_ID_Object_Lkd(), iFar);
      if (bNote_Linked && Linked_Seen.insert(iFar).second) Linked_Objects.push_back(iFar);
    }
  }
}

void TValue_Reader::Read_Inherited_Values() {
  if (!bInherited || Sources.empty() || Linked_Objects.empty()) return;
  std::vector<TS_Attribute*> Source_Attributes;
  for (const auto& [iID, pAttribute] : Sources) Source_Attributes.push_back(pAttribute);
  TValue_Objects Linked;
  Linked.IDs = Linked_Objects;
  // They keep the linked object and the source attribute.
  std::unique_ptr<TObjectList> Inherited = Read_Values(Source_Attributes, Linked, false, armAll);
  // Taken over in their order (one sorted run); the room is made first, so
  // that no value is left without an owner.
  Values.reserve(Values.size() + Inherited->Count());
  Start_Run();
  Inherited->Set_OwnsObjects(false);
  for (TObject* pValue : *Inherited) Keep(std::unique_ptr<TD_Data>(static_cast<TD_Data*>(pValue)));
  Inherited->Clear();
}

// Sorts AItems, made of runs beginning at ARuns that are each mostly in
// order: each run sorted when it is not, then neighbouring runs merged two by
// two until one is left.
template <class TItem>
void Sort_Runs(std::vector<TItem>& AItems, std::vector<size_t> ARuns) {
  auto Before = [](const TItem& A, const TItem& B) {
    if (A.iObject != B.iObject) return A.iObject < B.iObject;
    if (A.iAttribute != B.iAttribute) return A.iAttribute < B.iAttribute;
    return A.iKey < B.iKey;
  };
  ARuns.push_back(AItems.size());
  ARuns.erase(std::unique(ARuns.begin(), ARuns.end()), ARuns.end());
  for (size_t i = 0; i + 1 < ARuns.size(); ++i) {
    auto First = AItems.begin() + ARuns[i], Last = AItems.begin() + ARuns[i + 1];
    if (!std::is_sorted(First, Last, Before)) std::sort(First, Last, Before);
  }
  while (ARuns.size() > 2) {
    std::vector<size_t> Merged{ARuns.front()};
    for (size_t i = 0; i + 2 < ARuns.size(); i += 2) {
      std::inplace_merge(AItems.begin() + ARuns[i], AItems.begin() + ARuns[i + 1], AItems.begin() + ARuns[i + 2],
                         Before);
      Merged.push_back(ARuns[i + 2]);
    }
    if (ARuns.size() % 2 == 0) Merged.push_back(ARuns.back());
    ARuns = std::move(Merged);
  }
}

void TValue_Reader::Sort() { Sort_Runs(Values, Runs); }

bool TValue_Reader::Prepare(const std::vector<TS_Attribute*>& AAttributes, const TValue_Objects& AObjects) {
  const bool bObjects = !AObjects.sTable.empty() || AObjects.bCondition || !AObjects.IDs.empty();
  if (AAttributes.empty() || !bObjects) return false;
  Choose_Attributes(AAttributes);
  if (Read.empty()) return false;

  // Up to 951 identifiers go in the statements themselves; more travel in a
  // temporary table of this call's own.
  const std::vector<int32_t>* pIDs = AObjects.bCondition ? &AObjects.Condition : &AObjects.IDs;
  if (!AObjects.sTable.empty()) {
    // A table of one run of identifiers, as a type's or a list's objects made
    // together often are, is read as that run.
    if (std::optional<std::pair<int32_t, int32_t>> Range = Single_Range_Of_Table(AObjects.sTable))
      Object_Ranges.push_back({*Range});
    else
      Tables.push_back(AObjects.sTable);
  }
  if (AObjects.bCondition || AObjects.sTable.empty()) {
    if (pIDs->size() <= iMax_IDs_Per_Statement) {
      Condition = *pIDs;
    } else if (std::vector<std::pair<int32_t, int32_t>> Ranges = ID_Ranges(*pIDs); !Ranges.empty()) {
      Object_Ranges.push_back(std::move(Ranges));
    } else {
      // Made and filled in one transaction: one write to the file, not one
      // per batch.
      DB_BeginTrans();
      try {
        Own_Table.emplace();
        Fill_Object_Table_From_Preselection(Own_Table->sName, To_String_List(*pIDs).get());
      } catch (...) {
        DB_RollbackTrans();
        throw;
      }
      DB_CommitTrans();
      Tables.push_back(Own_Table->sName);
    }
  }
  return true;
}

std::vector<TValue_Number> TValue_Reader::Run_Numbers(const std::vector<TS_Attribute*>& AAttributes,
                                                      const TValue_Objects& AObjects) {
  std::vector<TValue_Number> Numbers;
  if (!Prepare(AAttributes, AObjects)) return Numbers;
  {
    auto Query = Create_Query(2);
    Read_Numbers(*Query, Numbers);
  }
  Sort_Runs(Numbers, Runs);
  return Numbers;
}

std::unique_ptr<TObjectList> TValue_Reader::Run(const std::vector<TS_Attribute*>& AAttributes,
                                                const TValue_Objects& AObjects) {
  auto Result = std::make_unique<TObjectList>(true);
  if (!Prepare(AAttributes, AObjects)) return Result;

  auto Query = Create_Query(2);
  Read_Simple_Kinds(*Query);
  Read_Links(*Query, false);
  Read_Links(*Query, true);
  Query.reset();
  Links.clear();
  Read_Inherited_Values();
  if (iMode != armLeft_Link && !Associative_Values.empty()) Read_Associative_Objects(Associative_Values, iMode);

  Sort();
  Result->Capacity(static_cast<int>(Values.size()));
  for (TRead_Value& Read_Value : Values) Result->Add(Read_Value.Value.release());
  return Result;
}
}  // namespace

std::unique_ptr<TObjectList> Read_Values(const std::vector<TS_Attribute*>& AAttributes, const TValue_Objects& AObjects,
                                         bool AInherited, TAssociativity_Reading_Mode AMode) {
  TValue_Reader Reader(AInherited, AMode);
  return Reader.Run(AAttributes, AObjects);
}

std::vector<TValue_Number> Read_Value_Numbers(const std::vector<TS_Attribute*>& AAttributes,
                                              const TValue_Objects& AObjects) {
  TValue_Reader Reader(false, armLeft_Link);
  return Reader.Run_Numbers(AAttributes, AObjects);
}

std::vector<int32_t> Parse_Object_Condition(const std::string& ACondition, const char* AFunction_Name) {
  const std::string sText = Trim(ACondition);
  auto Refuse = [&]() -> EDev {
    return EDev(AFunction_Name, "\"" + ACondition + "\" is not a condition on object identifiers.");
  };
  std::vector<int32_t> IDs;
  auto Read_ID = [&](std::string_view AItem) {
    int32_t iID = 0;
    if (!Parse_Strict_Int(Trim(AItem), iID)) throw Refuse();
    IDs.push_back(iID);
  };
  if (!sText.empty() && sText[0] == '=') {
    Read_ID(std::string_view(sText).substr(1));
    return IDs;
  }
  if (sText.size() < 2 || UpperCase(sText.substr(0, 2)) != "IN") throw Refuse();
  const std::string sList = Trim(std::string_view(sText).substr(2));
  if (sList.size() < 2 || sList.front() != '(' || sList.back() != ')') throw Refuse();
  std::string_view sItems = std::string_view(sList).substr(1, sList.size() - 2);
  for (size_t iStart = 0;;) {
    const size_t iComma = sItems.find(',', iStart);
    Read_ID(sItems.substr(iStart, iComma == std::string_view::npos ? std::string_view::npos : iComma - iStart));
    if (iComma == std::string_view::npos) break;
    iStart = iComma + 1;
  }
  return IDs;
}

int Compare_Data_Object_Attribute(TObject* A, TObject* B) {
  auto* pA = Cast_To<TD_Data>(A);
  auto* pB = Cast_To<TD_Data>(B);
  if (!pA || !pB) return Compare_Keys(pA != nullptr, pB != nullptr);
  if (int i = Compare_Keys(pA->ID_Object, pB->ID_Object)) return i;
  if (int i = Compare_Keys(pA->ID_Attribute, pB->ID_Attribute)) return i;
  return Compare_Keys(pA->ID, pB->ID);
}

void Sort_Values_By_Object(TObjectList* AList) {
  if (!AList || AList->Count() < 2) return;
  // Items that are not values share the smallest key, as the comparator has them.
  struct TItem_Key {
    bool bValue;
    int32_t iObject, iAttribute, iID;
    TObject* pItem;
    bool operator<(const TItem_Key& B) const {
      return std::tie(bValue, iObject, iAttribute, iID) < std::tie(B.bValue, B.iObject, B.iAttribute, B.iID);
    }
  };
  std::vector<TItem_Key> Keys;
  Keys.reserve(static_cast<size_t>(AList->Count()));
  for (TObject* p : *AList) {
    auto* pValue = Cast_To<TD_Data>(p);
    Keys.push_back(pValue ? TItem_Key{true, pValue->ID_Object, pValue->ID_Attribute, pValue->ID, p}
                          : TItem_Key{false, 0, 0, 0, p});
  }
  if (std::is_sorted(Keys.begin(), Keys.end())) return;
  std::stable_sort(Keys.begin(), Keys.end());
  // Only the places change: the list must not free what it puts back.
  const bool bOwns = AList->OwnsObjects();
  AList->Set_OwnsObjects(false);
  for (size_t i = 0; i < Keys.size(); ++i) AList->Set_Item(static_cast<int>(i), Keys[i].pItem);
  AList->Set_OwnsObjects(bOwns);
}

int Compare_Data_Attribute_Object(TObject* A, TObject* B) {
  auto* pA = Cast_To<TD_Data>(A);
  auto* pB = Cast_To<TD_Data>(B);
  if (!pA || !pB) return Compare_Keys(pA != nullptr, pB != nullptr);
  if (int i = Compare_Keys(pA->ID_Attribute, pB->ID_Attribute)) return i;
  if (int i = Compare_Keys(pA->ID_Object, pB->ID_Object)) return i;
  return Compare_Keys(pA->ID, pB->ID);
}
