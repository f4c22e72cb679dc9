// Information objects of attributes: the class, its writer, and the reads.
#include <memory>

#include "data/objects/object_lifecycle.h"
#include "data/objects/object_statements.h"
#include "data/objects/objects.h"
#include "data/sources/sources.h"
#include "foundation/helpers/coded_error.h"
#include "foundation/database/query_layer.h"
#include "foundation/database/temp_tables.h"
#include "foundation/login/translation.h"
#include "platform/text/format.h"
#include "structure/metamodel/attributes.h"
#include "structure/cache/structure_cache.h"
#include "foundation/database/write_support.h"

// Delegated to by the query constructor, so every information object built here starts with
// ID_Attribute 0 and TD set to iTD_Information.
TMD_Information::TMD_Information() : ID_Attribute(0) { TD = iTD_Information; }

// Reads the current row: field 0 is the information object's ID and field 1 its attribute. At Eof
// the default object is kept. A row that was read needs no write, so iAction becomes dbaNone.
TMD_Information::TMD_Information(const TADOQuery& AQuery) : TMD_Information() {
  if (AQuery.Eof()) return;
  ID = AQuery.Fields(0).AsInteger();
  ID_Attribute = AQuery.Fields(1).AsInteger();
  iAction = dbaNone;
}

TMD_Information::TMD_Information(const TMD_Information& AInformation) = default;
// The commit closure registered in Write_Information_As holds this object's address, so it is
// dropped here with the object.
TMD_Information::~TMD_Information() { DB_Forget_Commit_Effects(this); }

TID_Object* TMD_Information::Copy() { return new TMD_Information(*this); }
int32_t TMD_Information::Get_ID_Attribute() { return ID_Attribute; }
void TMD_Information::Set_ID_Attribute(int32_t AID_Attribute) { ID_Attribute = AID_Attribute; }

namespace {
// The cached attribute and its inherited copies follow the rows.
void Point_Cached_Attributes(int32_t AID_Attribute, int32_t AID_Information) {
  TObjectList* pAttributes = Get_OL_Attribute_Complete();
  if (!pAttributes) return;
  // Matches the attribute itself and every attribute whose ID_Attribute_Inheritage names it, the
  // same rows as the UPDATE's OR clause.
  for (TObject* pObject : *pAttributes)
    if (auto* p = dynamic_cast<TS_Attribute*>(pObject);
        p && (p->ID == AID_Attribute || p->ID_Attribute_Inheritage == AID_Attribute))
      p->ID_Object_Information = AID_Information;
}

// Applies AAction (the pending one, or the deletion that
// Delete_If_Necessary decides).
void Write_Information_As(TMD_Information& AInformation, TDB_Action AAction) {
  const int32_t iID_Attribute = AInformation.ID_Attribute;
  // Only an addition needs an attribute. A deletion with attribute 0 still deletes the object but
  // repoints nothing.
  if (AAction == dbaAdd && iID_Attribute <= 0)
    throw EDev(Fmt("Write_Information: a new information needs an attribute (attribute %d).", iID_Attribute));
  // A local copy: the object's ID changes only in the commit closure, so a rolled-back write
  // leaves AInformation as it was.
  int32_t iID = AInformation.ID;
  Write_In_Transaction([&] {
    if (AAction == dbaAdd) {
      const std::string sName = Fmt(Tr("Information de la Caractéristique %s"), Get_Attribute_Name(iID_Attribute));
      // The new object's key comes back in iID, which the UPDATE and the commit closure then use.
      // The returned TS_Object is freed at the end of this block.
      std::unique_ptr<TS_Object> pObject(Create_Object_In_DB_With_Key(sName, 0, Get_ID_OT_Information(), 0, false, -1,
                                                                      otNone, true, iTD_Object, iID));
    } else if (AAction == dbaDel) {
      // Whether or not there was an object to delete, the attributes are repointed to 0.
      if (iID > 0) Delete_Object(iID, iTD_Object, false, true);
      iID = 0;
    }
    // Only an addition or a deletion changes which information the attributes name. For example, a
    // deletion for attribute 7 sets ID_Entite_information to 0 on row 7 and on every row
    // inheriting from 7.
    const bool bPoint = (AAction == dbaAdd || AAction == dbaDel) && iID_Attribute > 0;
    if (bPoint)
      Exec_Statement(
          "UPDATE Propriete_Entite SET ID_Entite_information = :pID_Object_Information WHERE ID_Propriete_Entite = "
          ":pID_Attribute OR ID_Propriete_Heritee = :pID_Attribute_Inherited ",
          {{"pID_Object_Information", iID}, {"pID_Attribute", iID_Attribute}, {"pID_Attribute_Inherited", iID_Attribute}});
    TMD_Information* pInformation = &AInformation;
    // The in-memory object and the attribute cache are changed only at commit, so they never show
    // a write that was rolled back.
    DB_On_Commit(pInformation, [pInformation, iID, iID_Attribute, AAction, bPoint] {
      pInformation->ID = iID;
      pInformation->iAction = Action_After_Write(AAction);
      if (bPoint) Point_Cached_Attributes(iID_Attribute, iID);
    });
  });
}
}  // namespace

void Write_Information(TMD_Information& AInformation) { Write_Information_As(AInformation, AInformation.iAction); }

// Without a stored ID there is nothing to delete. Otherwise the object is deleted only when no
// data exists for it, with the check and the deletion in one transaction.
void TMD_Information::Delete_If_Necessary() {
  if (ID <= 0) return;
  Write_In_Transaction([this] {
    if (!Get_Existence_Donnees_apd_ID_E(ID)) Write_Information_As(*this, dbaDel);
  });
}

// Linear scan returning the first match. It returns null for a null list or when no item has that
// attribute.
TMD_Information* Get_Information(TObjectList* AOL_Information, int32_t AID_Attribute) {
  if (!AOL_Information) return nullptr;
  for (TObject* pObject : *AOL_Information)
    if (auto* p = dynamic_cast<TMD_Information*>(pObject); p && p->ID_Attribute == AID_Attribute) return p;
  return nullptr;
}

// The caller owns the returned list, which owns its items. A null or empty input, or an attribute
// table left empty, gives an empty list without a query. Only attributes whose
// ID_Entite_information is positive give an item.
TObjectList* Create_OL_Information(TObjectList* AOL_Attribute) {
  auto Result = std::make_unique<TObjectList>(true);
  if (!AOL_Attribute || AOL_Attribute->Empty()) return Result.release();
  if (Fill_Attribute_Table_From_OL(AOL_Attribute, true) == 0) return Result.release();
  const std::string A = Get_Temp_Attribute_Table_Name();
  auto Query = Create_Query();
  Query->Set_SQL(
      "SELECT Propriete_Entite.ID_Entite_information,Propriete_Entite.ID_Propriete_Entite FROM (Propriete_Entite "
      "INNER JOIN " + A + " ON " + A + ".ID_Propriete_Entite=Propriete_Entite.ID_Propriete_Entite) WHERE "
      "Propriete_Entite.ID_Entite_information > 0 ");
  for (Query->Open(); !Query->Eof(); Query->Next()) Result->Add(new TMD_Information(*Query));
  return Result.release();
}

TMD_Information* Create_Information(int32_t AID_Attribute) {
  auto Information = std::make_unique<TMD_Information>();
  Information->ID_Attribute = AID_Attribute;
  // Without an attribute, nothing is looked up or written.
  if (AID_Attribute <= 0) return Information.release();
  // A non-owning list, so freeing it leaves the attribute in place.
  TObjectList OL_Attribute(false);
  OL_Attribute.Add(Get_Attribute(AID_Attribute, true));
  std::unique_ptr<TObjectList> Stored(Create_OL_Information(&OL_Attribute));
  // Extract_At takes the item out of the owning list, so freeing Stored does not free the returned
  // information.
  if (!Stored->Empty()) return static_cast<TMD_Information*>(Stored->Extract_At(0));
  // No stored information exists for the attribute, so the new object is written with its pending
  // action.
  Write_Information(*Information);
  return Information.release();
}
