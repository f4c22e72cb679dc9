// Link values: the linked identifiers, their comparison with the stored
// links, and the Lien rows written in batches.
#include "data/values/link_values.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "data/values/link_ids.h"
#include "data/objects/object_sql.h"
#include "data/objects/objects.h"
#include "data/values/value_attributes.h"
#include "foundation/helpers/coded_error.h"
#include "foundation/database/query_layer.h"
#include "foundation/objects/sort_codes.h"
#include "foundation/database/temp_tables.h"
#include "foundation/helpers/text_helpers.h"
#include "foundation/helpers/web_fields.h"
#include "foundation/xml/xml_factory.h"
#include "foundation/xml/xml_helpers.h"
#include "platform/object_cast.h"
#include "platform/text/format.h"
#include "platform/sys_utils.h"
#include "foundation/database/write_support.h"
#include "foundation/xml/xml_writer.h"
#include "lumden/type_codes.h"

namespace {
std::unique_ptr<TStringList> New_ID_List() { return std::make_unique<TStringList>(); }

// Runs AStatement once per slice of AIDs, given the slice's " IN (a,b) " or
// "=a "; nothing for no identifier.
void For_Each_Batch(const std::vector<int32_t>& AIDs, const std::function<void(const std::string&)>& AStatement) {
  For_Each_Slice(AIDs, "TD_Data_Link::Write", [&](const std::string& AIn) {
    AStatement(AIn);
    return 0;
  });
}

// Every item is parsed, so a list item that is not an integer throws EDev.
std::vector<int32_t> IDs_Of(const TStringList& AList) {
  std::vector<int32_t> IDs;
  IDs.reserve(static_cast<size_t>(AList.Count()));
  for (int i = 0; i < AList.Count(); ++i) IDs.push_back(Linked_ID(AList, i));
  return IDs;
}

// An object that is not a TNamed_Object has an empty name, which ToString leaves out.
std::string Name_Of(TObject* AObject) {
  auto* pNamed = Cast_To<TNamed_Object>(AObject);
  return pNamed ? pNamed->Get_Name() : std::string();
}
}  // namespace

// The three identifier lists start empty; the object list is built with true, and the copy
// constructor gives each copy its own objects.
TD_Data_Link::TD_Data_Link()
    : SL_ID(New_ID_List()), SL_ID_Added(New_ID_List()), SL_ID_Deleted(New_ID_List()),
      OL_Object(std::make_unique<TObjectList>(true)) {
  TD = iTD_Link;
}

TD_Data_Link::TD_Data_Link(const TD_Data_Link& AData)
    : TD_Data(AData), SL_ID(New_ID_List()), SL_ID_Added(New_ID_List()), SL_ID_Deleted(New_ID_List()),
      OL_Object(std::make_unique<TObjectList>(true)) {
  SL_ID->Assign(*AData.SL_ID);
  SL_ID_Added->Assign(*AData.SL_ID_Added);
  SL_ID_Deleted->Assign(*AData.SL_ID_Deleted);
  // The linked objects are copied one by one with Copy(); an item that is not a TID_Object is not
  // carried over.
  for (int i = 0; i < AData.OL_Object->Count(); ++i) {
    auto* pObject = dynamic_cast<TID_Object*>(AData.OL_Object->Items(i));
    if (pObject) OL_Object->Add(pObject->Copy());
  }
}

TD_Data_Link::TD_Data_Link(const TXML_Node& ANode, const std::string& ADir_Files)
    : TD_Data(ANode, ADir_Files), SL_ID(New_ID_List()), SL_ID_Added(New_ID_List()), SL_ID_Deleted(New_ID_List()),
      OL_Object(std::make_unique<TObjectList>(true)) {
  // sVal holds identifiers joined by "|"; they enter sorted and once each, and a bad one throws
  // EDev. Objects written as child nodes go to OL_Object, not to SL_ID.
  Add_Linked_IDs(*SL_ID, Get_XML_Attribute_Str(ANode, "sVal", ""), "|");
  Fill_OL_From_XML(OL_Object.get(), ANode, ADir_Files, "");
}

TD_Data_Link::TD_Data_Link(const std::string& AWEB_String)
    : TD_Data(AWEB_String), SL_ID(New_ID_List()), SL_ID_Added(New_ID_List()), SL_ID_Deleted(New_ID_List()),
      OL_Object(std::make_unique<TObjectList>(true)) {
  // Field 6 of the web string holds the identifiers, joined by ";".
  Add_Linked_IDs(*SL_ID, TWeb_Fields(AWEB_String).Text(6), ";");
}

TD_Data_Link::~TD_Data_Link() = default;

TXML_Node TD_Data_Link::Add_XML_Node(const IXML_Document& ADocument, const TXML_Node& ANode_Parent,
                                     TXML_Verbosity AVerbosity, const std::string& ADir_Files, bool AUse_RPath,
                                     const std::string& AName) {
  return Value_XML_Node(*this, ADocument, ANode_Parent, AVerbosity, ADir_Files, AUse_RPath, AName,
                        [&](const TXML_Node& AElement) {
                          TXML_Node Objects_Node;
                          // The business element names the attribute's destination, then receives
                          // the linked objects as children.
                          Set_XML_Attribute_Str(ADocument, AElement, "sOT_Dest", false,
                                                Value_Attribute_Destination_Name(ID_Attribute));
                          Fill_XML_From_OL(OL_Object.get(), AVerbosity, ADocument, Objects_Node, "", AElement,
                                           AUse_RPath, ADir_Files);
                        });
}

void TD_Data_Link::Write_XML(TXML_Writer& AOut, TXML_Verbosity AVerbosity, const std::string& ADir_Files,
                             bool AUse_RPath, const std::string& AName) {
  TD_Data::Write_XML(AOut, AVerbosity, ADir_Files, AUse_RPath, AName);
  // Without loaded objects the identifiers are written as text such as "3|7|12"; with objects,
  // only the objects are written, and null items are skipped.
  if (OL_Object->Empty()) {
    Set_XML_Attribute_Str(AOut, "sVal", false, SL_ID->Delimited_Text("|"));
    return;
  }
  for (TObject* pObject : *OL_Object)
    if (pObject) AOut.Object(*pObject, AVerbosity, ADir_Files, AUse_RPath, "");
}

void TD_Data_Link::Set_Action(TDB_Action AAction) {
  TD_Data::Set_Action(AAction);
  // Clearing the identifiers makes Update_Lists put every stored link among the deleted ones.
  if (AAction == dbaDel) SL_ID->Clear();
}

TDB_Action TD_Data_Link::Get_Action() {
  // The action follows from the pending lists alone: any added or deleted identifier makes a
  // modification and none makes no action, whatever Set_Action was given.
  return SL_ID_Added->Empty() && SL_ID_Deleted->Empty() ? dbaNone : dbaModif;
}

TID_Object* TD_Data_Link::Copy() { return new TD_Data_Link(*this); }

void TD_Data_Link::Write() {
  // The pending lists come from Update_Lists, run against the stored value beforehand; when both
  // are empty, nothing is read or written.
  if (SL_ID_Added->Empty() && SL_ID_Deleted->Empty()) return;
  int32_t iID_LT = Value_Attribute_Link_Type(ID_Attribute);
  // Rows of no link type would be links of nothing.
  if (iID_LT == 0) throw EDev("Write", Fmt("The attribute %d is not a link attribute of the structure.", ID_Attribute));
  bool bInverse = Value_Attribute_Inverse(ID_Attribute);
  bool bMultiple = Value_Attribute_Multiplicity(ID_Attribute);
  // For an inverse attribute this object is the destination of its Lien rows; otherwise it is the
  // source.
  std::string sOwn = bInverse ? "ID_Entite_Destination" : "ID_Entite_Source";
  std::string sFar = bInverse ? "ID_Entite_Source" : "ID_Entite_Destination";
  // The lists are read before the transaction opens, so a bad item throws before any statement
  // runs.
  std::vector<int32_t> Added = IDs_Of(*SL_ID_Added), Deleted = IDs_Of(*SL_ID_Deleted);
  Write_In_Transaction([&] {
    auto Query = Create_Query();
    // One query serves every statement, with its SQL set again each time; pID_Object is bound only
    // when the text uses it, since the statements of steps 2 and 3 do not.
    auto Run = [&](const std::string& ASQL) {
      Query->Set_SQL(ASQL);
      Set_Param_Integer(*Query, "pID_LT", iID_LT, false);
      if (ASQL.find(":pID_Object") != std::string::npos) Set_Param_Integer(*Query, "pID_Object", ID_Object, false);
      Exec_SQL(*Query, nullptr, true);
    };
    std::string sOf_Type = "DELETE FROM Lien WHERE ID_Type_Lien = :pID_LT AND ";
    // 1. The removed links; both ways for a both-ways attribute.
    For_Each_Batch(Deleted, [&](const std::string& AIn) {
      // A both-ways value matches the object on either side. Otherwise, with Deleted {4, 9} and a
      // non-inverse attribute, the text is DELETE FROM Lien WHERE ID_Type_Lien = :pID_LT AND
      // ID_Entite_Source = :pID_Object AND ID_Entite_Destination IN (4,9).
      if (TD == iTD_Both_Ways)
        Run(sOf_Type + "((ID_Entite_Source = :pID_Object AND ID_Entite_Destination" + AIn +
            ") OR (ID_Entite_Destination = :pID_Object AND ID_Entite_Source" + AIn + "))");
      else
        Run(sOf_Type + sOwn + " = :pID_Object AND " + sFar + AIn);
    });
    // 2, 3. An added object keeps no other link of the type where its side is single.
    if (TD == iTD_Both_Ways) {
      // For a single both-ways attribute, every link of the type that has an added object on
      // either side is removed, whichever objects it joins.
      if (!bMultiple)
        For_Each_Batch(Added, [&](const std::string& AIn) {
          Run(sOf_Type + "(ID_Entite_Source" + AIn + " OR ID_Entite_Destination" + AIn + ")");
        });
    } else if (!Value_Attribute_Multiplicity_Inverse(ID_Attribute)) {
      // When the inverse side is single, each added object loses any link of the type that another
      // object had to it on the far side.
      For_Each_Batch(Added, [&](const std::string& AIn) { Run(sOf_Type + sFar + AIn); });
    }
    // 4. The added links, to objects that exist.
    For_Each_Batch(Added, [&](const std::string& AIn) {
      Run("INSERT INTO Lien (ID_Type_Lien, " + sOwn + ", " + sFar +
          ") SELECT :pID_LT, :pID_Object, ID_Entite FROM Entite WHERE ID_Entite" + AIn);
    });
  });
}

bool TD_Data_Link::SameValue(TD_Data* AData, bool ACompare_IDs) {
  auto* pOther = dynamic_cast<TD_Data_Link*>(AData);
  if (!pOther || !TD_Data::SameValue(AData, ACompare_IDs)) return false;
  // The lists are sorted and hold each identifier once, so equal texts mean equal sets; the loaded
  // objects are not compared.
  return Same_Text(SL_ID->Text(), pOther->SL_ID->Text()) && Same_Text(SL_ID_Added->Text(), pOther->SL_ID_Added->Text()) &&
         Same_Text(SL_ID_Deleted->Text(), pOther->SL_ID_Deleted->Text());
}

std::string TD_Data_Link::ToString(bool AFormated, bool, TObjectList* AOL_Object) {
  // The separator is "; " for display and "<v>" for the exchange form.
  const std::string_view sSeparator = AFormated ? "; " : "<v>";
  std::string sText;
  // The names joined in place: the separator between two non-empty ones.
  auto Add_Names = [&](TObjectList& AList) {
    for (int i = 0; i < AList.Count(); ++i) {
      const std::string sName = Name_Of(AList.Items(i));
      if (sName.empty()) continue;
      if (!sText.empty()) sText += sSeparator;
      sText += sName;
    }
  };
  // Of the given objects, only those whose identifier the value holds are used, sorted by name:
  // names Ash, none and Oak give "Ash; Oak".
  if (AOL_Object) {
    TObjectList Linked(false);
    for (int i = 0; i < AOL_Object->Count(); ++i) {
      auto* pObject = dynamic_cast<TID_Object*>(AOL_Object->Items(i));
      if (pObject && Has_Linked_ID(*SL_ID, pObject->ID)) Linked.Add(pObject);
    }
    Sort_OL(&Linked, iSort_Name_Asc);
    Add_Names(Linked);
  } else if (SL_ID->Count() == OL_Object->Count()) {
    Add_Names(*OL_Object);
  } else {
    // Otherwise the objects are read anew from the identifiers, sorted by name.
    std::unique_ptr<TObjectList> Read = Read_Linked_Objects(*SL_ID);
    Add_Names(*Read);
  }
  return sText;
}

void TD_Data_Link::Update_Lists(TD_Data_Link* AData_DB) {
  // A single attribute keeps only its first identifier, which is the lowest since the list is in
  // numeric order.
  if (!Value_Attribute_Multiplicity(ID_Attribute))
    while (SL_ID->Count() > 1) SL_ID->Delete(SL_ID->Count() - 1);
  SL_ID_Added->Clear();
  SL_ID_Deleted->Clear();
  // With no stored value, every identifier is to be added.
  if (!AData_DB) {
    SL_ID_Added->Assign(*SL_ID);
    return;
  }
  // Example: identifiers {3, 5, 8} against stored {3, 4} give deleted {4} and added {5, 8}. For a
  // single attribute the list is first cut to {3}, giving deleted {4} and nothing added.
  for (int32_t iID : Linked_IDs_Missing_From(*AData_DB->SL_ID, *SL_ID)) Add_Linked_ID(*SL_ID_Deleted, iID);
  for (int32_t iID : Linked_IDs_Missing_From(*SL_ID, *AData_DB->SL_ID)) Add_Linked_ID(*SL_ID_Added, iID);
}

TStringList* TD_Data_Link::Get_SL_ID_Object_Lkd() { return SL_ID.get(); }
std::string TD_Data_Link::Get_IDs_Object_Lkd() { return SL_ID->Text(); }
// The lowest identifier, or 0 when there is none.
int32_t TD_Data_Link::Get_ID_Object_Lkd() { return SL_ID->Empty() ? 0 : Linked_ID(*SL_ID, 0); }
TObjectList* TD_Data_Link::Get_OL_Object() { return OL_Object.get(); }

void TD_Data_Link::Set_Value(int32_t AID_Object, bool AReplace) {
  if (AReplace) SL_ID->Clear();
  // An identifier of 0 adds nothing, though AReplace has already cleared the list.
  if (AID_Object != 0) Add_Linked_ID(*SL_ID, AID_Object);
}

void TD_Data_Link::Set_Value(const std::string& AIDs_Object, bool AReplace) {
  // Read whole before anything changes: a bad line keeps the value as it was.
  std::vector<int32_t> Read = Parse_Linked_IDs(String_Replace(AIDs_Object, "\r", "\n"), "\n");
  if (AReplace) SL_ID->Clear();
  Add_Linked_IDs(*SL_ID, std::move(Read));
}

void TD_Data_Link::Set_Value(TStringList* ASL_ID_Object, bool AReplace) {
  std::vector<int32_t> Read;
  if (ASL_ID_Object)
    for (int i = 0; i < ASL_ID_Object->Count(); ++i) {
      // Each string may hold several lines. All strings are read before the list changes, so a bad
      // one leaves the value as it was.
      const std::vector<int32_t> Line = Parse_Linked_IDs(ASL_ID_Object->Strings(i), "\n");
      Read.insert(Read.end(), Line.begin(), Line.end());
    }
  // A null list with AReplace clears the value.
  if (AReplace) SL_ID->Clear();
  Add_Linked_IDs(*SL_ID, std::move(Read));
}

void TD_Data_Link::Set_Value(TObjectList* AOL_Object, bool AReplace) {
  if (AReplace) SL_ID->Clear();
  if (!AOL_Object) return;
  for (int i = 0; i < AOL_Object->Count(); ++i) {
    auto* pObject = dynamic_cast<TID_Object*>(AOL_Object->Items(i));
    auto* pTree = dynamic_cast<TTree_Object*>(pObject);
    // Folders and items that are not TID_Object are skipped; the list is cleared first even when
    // AOL_Object is null.
    if (pObject && !(pTree && pTree->Get_Folder())) Add_Linked_ID(*SL_ID, pObject->ID);
  }
}

std::unique_ptr<TObjectList> Read_Linked_Objects(const TStringList& ASL_ID) {
  // Returns the objects of the identifiers, sorted by name; the caller owns the list.
  return std::unique_ptr<TObjectList>(
      Create_OL_Object_From_Preselection(const_cast<TStringList*>(&ASL_ID), iSort_Name_Asc, iTD_Object));
}
