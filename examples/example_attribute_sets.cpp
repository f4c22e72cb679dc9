// The example host's attribute sets: a business view of valves with one link
// level and the characteristics shown under it, duplication settings with a
// defined value, both written, seen again in the structure cache, then deleted.
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include <lumden/lumden.h>

#include "example_parts.h"
#include "example_setup.h"

namespace {
TS_Attribute_Set_Level* Add_Level(TS_Attribute_Set& ASet, int32_t AID, int32_t AID_Parent, int32_t AID_Attribute,
                                  TLevel_Type AType) {
  TS_Attribute_Set_Level* p = Create_Attribute_Set_Level();
  p->Set_ID(AID);  // a temporary key: negative until written
  p->Set_ID_Parent(AID_Parent);
  p->Set_ID_Attribute(AID_Attribute);
  p->Set_Type(AType);
  p->Set_Order(ASet.Get_OL_Level()->Count());
  p->Set_Action(dbaAdd);
  ASet.Get_OL_Level()->Add(p);
  return p;
}

// The levels of a set as an indented tree.
void Print_Levels(TS_Attribute_Set& ASet, int32_t AID_Parent, const std::string& AIndent) {
  for (TObject* pObject : *ASet.Get_OL_Level()) {
    auto* p = dynamic_cast<TS_Attribute_Set_Level*>(pObject);
    if (p->Get_ID_Parent() != AID_Parent) continue;
    std::cout << AIndent << p->Get_Name() << " (level " << p->Get_ID() << ", order " << p->Get_Order() << ")\n";
    Print_Levels(ASet, p->Get_ID(), AIndent + "  ");
  }
}

// The valves' object type with its link to the valves a valve feeds, a mark
// and a nominal pressure, by identifiers.
struct TValves {
  std::unique_ptr<TS_Object_Type> pType;
  int32_t iOT = 0;
  int32_t iFeeds = 0;
  int32_t iMark = 0;
  int32_t iPressure = 0;
};

TValves New_Valve_Type() {
  TValves Valves;
  Valves.pType = New_Object_Type("Vanne de réseau");
  Valves.iOT = Valves.pType->Get_ID();
  Give_Administrators_Structure_Right(Valves.iOT);
  const int32_t iFeeds_Type = New_Link_Type("Alimente", Valves.iOT, Valves.iOT, true, true);
  Valves.iFeeds = New_Attribute(Valves.iOT, "Alimente", 121, {.ID_Link_Type = iFeeds_Type});
  Valves.iMark = New_Attribute(Valves.iOT, "Repère", 3);
  Valves.iPressure = New_Attribute(Valves.iOT, "Pression nominale", 51);
  Load_Structure();
  return Valves;
}

// The view: the valves, then through "Alimente" the valves they feed, with
// their mark and pressure.
std::unique_ptr<TS_Attribute_Set> New_Business_View(const TValves& AValves) {
  std::unique_ptr<TS_Attribute_Set> pView(Create_Attribute_Set());
  pView->Set_Name("Réseau d'alimentation");
  pView->Set_Type(astBusiness_View);
  pView->Set_ID_OT(AValves.iOT);
  pView->Set_Action(dbaAdd);
  Add_Level(*pView, -1, 0, AValves.iFeeds, ltDuplicate_Data);
  Add_Level(*pView, -2, -1, AValves.iMark, ltDuplicate_Data);
  Add_Level(*pView, -3, -1, AValves.iPressure, ltDuplicate_Data);
  pView->Write();
  std::cout << "  business view " << pView->Get_ID() << " \"" << pView->Get_Name() << "\" written, action "
            << static_cast<int>(pView->Get_Action()) << "\n";
  return pView;
}

// Duplication settings: copy the mark, give a duplicate a pressure of 16.
std::unique_ptr<TS_Attribute_Set> New_Duplication_Settings(const TValves& AValves) {
  std::unique_ptr<TS_Attribute_Set> pSettings(Create_Attribute_Set());
  pSettings->Set_Name("Duplication des vannes");
  pSettings->Set_Type(astDuplication_Settings);
  pSettings->Set_ID_OT(AValves.iOT);
  pSettings->Set_Action(dbaAdd);
  Add_Level(*pSettings, -1, 0, AValves.iMark, ltDuplicate_Data);
  Add_Level(*pSettings, -2, 0, AValves.iPressure, ltDefined_Value)->Set_Defined_Value(std::string("16"));
  pSettings->Write();
  return pSettings;
}

// Both sets as the reloaded structure holds them; the view in the cache, or
// nullptr (borrowed until the next load).
TS_Attribute_Set* Show_Cached_Sets(const TValves& AValves, int32_t AID_View, int32_t AID_Settings) {
  Load_Structure();
  TS_Attribute_Set* pCached = Get_Business_View(AID_View);
  std::cout << "  the view as the structure cache holds it, with the levels it shows:\n";
  if (pCached) {
    std::cout << "    " << pCached->Get_Name() << " over " << Get_OT_Name(pCached->Get_ID_OT()) << "\n";
    Print_Levels(*pCached, 0, "      ");
  }
  std::unique_ptr<TObjectList> pDuplication(Create_OL_Duplication_Settings_Filtered(AValves.iOT));
  std::cout << "  " << pDuplication->Count() << " duplication settings for " << Get_OT_Name(AValves.iOT) << "\n";
  std::unique_ptr<TObjectList> pCopied(Create_OL_Attribute_From_AS(AID_Settings, 1u << ltDuplicate_Data));
  for (TObject* p : *pCopied) std::cout << "    copies " << dynamic_cast<TS_Attribute*>(p)->Get_Name() << "\n";
  if (TS_Attribute_Set* pCached_Settings = Get_Duplication_Settings(AID_Settings))
    if (TS_Attribute_Set_Level* pLevel =
            Get_Attribute_Set_Level_From_Attribute(pCached_Settings->Get_OL_Level(), AValves.iPressure, 0))
      std::cout << "    gives " << pLevel->Get_Name() << " the value " << pLevel->Get_Defined_fValue() << "\n";
  return pCached;
}

// Three valves, V-1 feeding the two others, each with its mark.
std::vector<int32_t> New_Valves(const TValves& AValves) {
  std::vector<int32_t> vValves;
  for (const char* sName : {"V-1", "V-2", "V-3"}) {
    vValves.push_back(New_Object(sName, AValves.iOT));
    std::unique_ptr<TD_Data> pMark(
        Create_Data_String(AValves.iMark, vValves.back(), std::string("Repère ") + sName));
    pMark->Write();
  }
  std::unique_ptr<TD_Data> pFed(Create_Data_Link(AValves.iFeeds, vValves[0], "V-2<v>V-3", true));
  static_cast<TD_Data_Link&>(*pFed).Update_Lists(nullptr);
  pFed->Write();
  return vValves;
}

// The tree the view shows, each fed valve with its mark, and the paths that
// reach the last valve.
void Show_Tree(TS_Attribute_Set& AView, int32_t AID_Mark, const std::vector<int32_t>& AValves) {
  std::cout << "  the tree it shows:\n";
  std::unique_ptr<TObjectList> pRoots(Create_OL_BV_Object_Children(nullptr, &AView, false));
  for (TObject* pRoot : *pRoots) {
    auto* pNode = dynamic_cast<TBV_Object*>(pRoot);
    std::cout << "    " << pNode->Get_Name() << "\n";
    std::unique_ptr<TObjectList> pChildren(Create_OL_BV_Object_Children(pNode, &AView, false));
    for (TObject* pItem : *pChildren) {
      auto* pChild = dynamic_cast<TBV_Object*>(pItem);
      TD_Data* pValue = pChild->Get_Data(AID_Mark);
      std::cout << "      " << pChild->Get_Name() << " (" << (pValue ? pValue->ToString(true, true, nullptr) : "-")
                << ")\n";
    }
  }
  std::unique_ptr<TObjectList> pPaths(Create_OL_Path_From_Business_View(AView.Get_ID(), AValves[2]));
  std::cout << "  " << Get_Object_Name(AValves[2]) << " is reached by " << pPaths->Count() << " paths:";
  for (TObject* pItem : *pPaths) {
    std::cout << " [";
    for (int32_t iID : *dynamic_cast<TPath*>(pItem)->Get_arr_ID()) std::cout << " " << Get_Object_Name(iID);
    std::cout << " ]";
  }
  std::cout << "\n";
}
}  // namespace

void Show_Attribute_Sets() {
  std::cout << "Attribute sets:\n";
  TValves Valves = New_Valve_Type();
  std::unique_ptr<TS_Attribute_Set> pView = New_Business_View(Valves);
  std::unique_ptr<TS_Attribute_Set> pSettings = New_Duplication_Settings(Valves);
  TS_Attribute_Set* pCached = Show_Cached_Sets(Valves, pView->Get_ID(), pSettings->Get_ID());
  std::cout << "  XML of the view: " << pView->ToXML(xmlvComplete, "", false, "") << "\n";
  const std::vector<int32_t> vValves = New_Valves(Valves);
  if (pCached) Show_Tree(*pCached, Valves.iMark, vValves);

  // Deleting the object type deletes its sets and their levels.
  Valves.pType->Set_Action(dbaDel);
  Valves.pType->Write();
  Load_Structure();
  std::cout << "  object type deleted: the view is " << (Get_Business_View(pView->Get_ID()) ? "still" : "no longer")
            << " in the cache\n";
}
