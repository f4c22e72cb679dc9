// What hosts create: new exportations, the type names, the list offered for
// an object type (stored ones, then the six built-in ones), and the adding of
// attributes to an exportation's set.
#include <memory>
#include <string>

#include "exchange/exportations/exportations.h"
#include "foundation/database/temporary_ids.h"
#include "foundation/login/translation.h"
#include "lumden/attributes.h"
#include "lumden/paths.h"
#include "lumden/structure_cache.h"
#include "lumden/temp_folders.h"
#include "lumden/type_codes.h"

namespace {
// Creates a level under AID_Parent, where 0 means the top level, pointing to the attribute. It
// appends the level to the set's level list and returns it, so that children can use its ID as
// their parent.
TS_Attribute_Set_Level* New_Level(TS_Attribute_Set& ASet, int32_t AID, int32_t AID_Parent, int32_t AID_Attribute) {
  auto* p = new TS_Attribute_Set_Level();
  p->ID = AID;
  p->ID_Parent = AID_Parent;
  p->ID_Attribute_Set = ASet.ID;
  p->Set_ID_Attribute(AID_Attribute);
  ASet.OL_Level->Add(p);
  return p;
}

// Recursively merges the level tree of AFrom into this exportation's set. For each source level
// under AID_From_Parent, it reuses the own level with the same attribute under AID_Parent, or else
// creates one with a temporary ID, and then descends with both IDs. Existing levels are matched
// rather than duplicated, so merging the same set twice adds nothing.
void Merge_Levels(TE_Exportation& E, TObjectList& AFrom, int32_t AID_From_Parent, int32_t AID_Parent) {
  for (TObject* pObject : AFrom) {
    auto* pFrom = static_cast<TS_Attribute_Set_Level*>(pObject);
    if (pFrom->ID_Parent != AID_From_Parent) continue;
    TS_Attribute_Set_Level* pOwn =
        Get_Attribute_Set_Level_From_Attribute(E.Attribute_Set->OL_Level.get(), pFrom->ID_Attribute, AID_Parent);
    if (!pOwn) pOwn = New_Level(*E.Attribute_Set, Get_Next_Temporary_ID(), AID_Parent, pFrom->ID_Attribute);
    Merge_Levels(E, AFrom, pFrom->ID, pOwn->ID);
  }
}

// Which attributes a built-in exportation takes: all of them, only the non-associative ones, or
// only the non-associative file attributes.
enum TAttribute_Choice { acAll, acNo_Associative, acFiles };

// Builds an unsaved exportation with one level per chosen attribute of the type, skipping group
// attributes. An associative attribute also gets one child level per associated attribute. IDs
// count down from -1, so a parent's ID is known before its children are added. For example, if the
// first attribute is associative with two children, the levels are -1, then -2 and -3 under -1.
std::unique_ptr<TE_Exportation> Built_In(int32_t AID_OT, int32_t ATag, TExportation_Type AType, const char* AName,
                                         TAttribute_Choice AChoice) {
  auto E = std::make_unique<TE_Exportation>();
  E->iTag = ATag;
  E->iType = AType;
  E->sName = Tr(AName);
  E->bInclude_Header = true;
  E->bZip = false;
  E->Set_ID_OT(AID_OT);
  int32_t iNext = 0;
  TObjectList* pAttributes = Get_OT_OL_Attribute(AID_OT);
  // A type without an attribute list yields the exportation with an empty set.
  if (!pAttributes) return E;
  for (TObject* pObject : *pAttributes) {
    auto* pAttribute = static_cast<TS_Attribute*>(pObject);
    if (pAttribute->TD == iTD_Group) continue;
    const bool bAssociative = Get_Attribute_Associativity(pAttribute->ID);
    if (AChoice != acAll && bAssociative) continue;
    if (AChoice == acFiles && pAttribute->TD != iTD_File) continue;
    TS_Attribute_Set_Level* pLevel = New_Level(*E->Attribute_Set, --iNext, 0, pAttribute->ID);
    if (!bAssociative) continue;
    if (TObjectList* pChildren = Get_OL_Associative_Attribute(pAttribute->ID))
      for (TObject* pChild : *pChildren)
        New_Level(*E->Attribute_Set, --iNext, pLevel->ID, static_cast<TS_Attribute*>(pChild)->ID);
  }
  return E;
}
}  // namespace

// If the lookup returns null, the overload below adds nothing.
void TE_Exportation::Add_To_Attributes(int32_t AID_Attribute) { Add_To_Attributes(Get_Attribute(AID_Attribute, true)); }

// Adds the attribute as a top-level level unless one already exists for it. An attribute of
// another object type throws EAttribute_Of_Wrong_OT.
void TE_Exportation::Add_To_Attributes(TS_Attribute* AAttribute) {
  if (!AAttribute) return;
  if (AAttribute->ID_OT != ID_OT) throw EAttribute_Of_Wrong_OT(Get_OT_Name(ID_OT), Get_OT_Name(AAttribute->ID_OT));
  if (Get_Attribute_Set_Level_From_Attribute(Attribute_Set->OL_Level.get(), AAttribute->ID, 0)) return;
  New_Level(*Attribute_Set, Get_Next_Temporary_ID(), 0, AAttribute->ID);
}

void TE_Exportation::Add_To_Attributes(TObjectList* AOL_Attribute) {
  if (!AOL_Attribute) return;
  for (TObject* p : *AOL_Attribute) Add_To_Attributes(static_cast<TS_Attribute*>(p));
}

// Merges the whole tree of the given set, starting from its top levels, where the parent is 0 on
// both sides.
void TE_Exportation::Add_To_Attributes(TS_Attribute_Set* AAttribute_Set) {
  if (!AAttribute_Set) return;
  Merge_Levels(*this, *AAttribute_Set->OL_Level, 0, 0);
}

TE_Exportation* Create_Exportation() { return new TE_Exportation(); }

// A text preset: hidden, semicolon-separated, with no header, no object name and no zip.
TE_Exportation* Create_Exportation_For_Table() {
  auto* E = new TE_Exportation();
  E->iType = extText;
  E->sDir = Get_Abbreviation_KORVAL_Temp_Path();
  E->bVisible = false;
  E->bInclude_Object_Name = false;
  E->bInclude_Header = false;
  E->bZip = false;
  E->Set_Separator_Column(";");
  return E;
}

// Any type not listed yields an empty name. The names are returned untranslated.
std::string Get_Exportation_Type_Name(TExportation_Type AType) {
  switch (AType) {
    case extWord: return "Word";
    case extExcel: return "Excel";
    case extText: return "Texte";
    case extXML: return "XML";
    case extFile: return "Fichiers";
    default: return "";
  }
}

// Returns a new owning list that the caller must free. It holds copies of the cached exportations
// of this object type, with default ones moved to the front, followed by six built-ins. Because
// each default is inserted at index 0, several defaults end up in reverse cached order.
TObjectList* Create_OL_Exportation(int32_t AID_OT) {
  auto Result = std::make_unique<TObjectList>(true);
  if (TObjectList* pCached = Get_OL_Exportation())
    for (TObject* pObject : *pCached) {
      auto* p = static_cast<TE_Exportation*>(pObject);
      if (p->ID_OT != AID_OT) continue;
      auto* pCopy = new TE_Exportation(*p);
      if (p->bDefault)
        Result->Insert(0, pCopy);
      else
        Result->Add(pCopy);
    }
  // The name is translated inside Built_In through Tr.
  const char* sStandard = Tr_Noop("Export standard");
  auto Excel = Built_In(AID_OT, 1, extExcel, sStandard, acAll);
  Excel->Set_Path_File_Config(Get_Path_File_Exportation_XLS());
  // The Excel and Word built-ins clear the directory that the constructor set.
  Excel->sDir.clear();
  Result->Add(Excel.release());
  Result->Add(Built_In(AID_OT, 3, extXML, sStandard, acAll).release());
  // Both XML built-ins share tag 3; this one differs only by its business-view verbosity.
  auto Business = Built_In(AID_OT, 3, extXML, Tr_Noop("Export standard métier"), acAll);
  Business->iXML_Verbosity = xmlvBusiness_View;
  Result->Add(Business.release());
  Result->Add(Built_In(AID_OT, 4, extText, sStandard, acAll).release());
  auto Word = Built_In(AID_OT, 2, extWord, sStandard, acNo_Associative);
  Word->Set_Path_File_Config(Get_Path_File_Exportation_DOT());
  Word->sDir.clear();
  Word->bFormat_Data = true;
  Result->Add(Word.release());
  auto Files = Built_In(AID_OT, 5, extFile, sStandard, acFiles);
  Files->bZip = true;
  Files->bFormat_Data = true;
  Result->Add(Files.release());
  return Result.release();
}
