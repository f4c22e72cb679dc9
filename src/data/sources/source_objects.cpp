// A value's object and attribute (TVACBOA), source rows with their source
// objects and writer, and tracking rows.
#include <memory>
#include <tuple>

#include "data/objects/object_lifecycle.h"
#include "data/objects/object_statements.h"
#include "data/objects/objects.h"
#include "data/sources/sources.h"
#include "foundation/helpers/coded_error.h"
#include "foundation/database/query_layer.h"
#include "foundation/objects/sort_codes.h"
#include "foundation/login/translation.h"
#include "foundation/xml/xml_factory.h"
#include "foundation/xml/xml_helpers.h"
#include "platform/sys_utils.h"
#include "platform/text/date_time.h"
#include "platform/text/format.h"
#include "structure/metamodel/attributes.h"
#include "structure/cache/structure_cache.h"
#include "foundation/database/write_support.h"
#include "foundation/xml/xml_writer.h"

// --- TVACBOA

TVACBOA::TVACBOA() : ID_Object(0), ID_Attribute(0) {}
TVACBOA::TVACBOA(const TVACBOA& AObject) = default;
// ID_Obj and ID_Att read as 0 when the node lacks them.
TVACBOA::TVACBOA(const TXML_Node& ANode, const std::string& ADir_Files)
    : TID_Object(ANode, ADir_Files),
      ID_Object(Get_XML_Attribute_Int(ANode, "ID_Obj", 0)),
      ID_Attribute(Get_XML_Attribute_Int(ANode, "ID_Att", 0)) {}
TVACBOA::~TVACBOA() = default;

// The qualified call writes exactly TVACBOA's attributes, even when a subclass overrides
// Write_XML.
TXML_Node TVACBOA::Add_XML_Node(const IXML_Document& ADocument, const TXML_Node& ANode_Parent,
                                TXML_Verbosity AVerbosity, const std::string& ADir_Files, bool AUse_RPath,
                                const std::string& AName) {
  TXML_DOM_Writer Out(ADocument, ANode_Parent);
  TVACBOA::Write_XML(Out, AVerbosity, ADir_Files, AUse_RPath, AName);
  return Out.Element();
}

void TVACBOA::Write_XML(TXML_Writer& AOut, TXML_Verbosity AVerbosity, const std::string& ADir_Files,
                        bool AUse_RPath, const std::string& AName) {
  // The base attributes come first, then the object and the attribute.
  TID_Object::Write_XML(AOut, AVerbosity, ADir_Files, AUse_RPath, AName);
  Set_XML_Attribute_Int(AOut, "ID_Obj", false, ID_Object);
  Set_XML_Attribute_Int(AOut, "ID_Att", false, ID_Attribute);
}

int32_t TVACBOA::Get_ID_Object() { return ID_Object; }
void TVACBOA::Set_ID_Object(int32_t AID_Object) { ID_Object = AID_Object; }
int32_t TVACBOA::Get_ID_Attribute() { return ID_Attribute; }
void TVACBOA::Set_ID_Attribute(int32_t AID_Attribute) { ID_Attribute = AID_Attribute; }

namespace {
// The sort key of a TVACBOA object; any other object has the lowest.
std::tuple<int32_t, int32_t, int32_t> Key_By_Object(TObject* AObject) {
  auto* p = dynamic_cast<TVACBOA*>(AObject);
  // Objects that are not TVACBOA get the lowest key in every position, so they sort before every
  // value and compare equal to each other.
  return p ? std::make_tuple(p->ID_Object, p->ID_Attribute, p->ID) : std::make_tuple(INT32_MIN, INT32_MIN, INT32_MIN);
}
std::tuple<int32_t, int32_t, int32_t> Key_By_Attribute(TObject* AObject) {
  auto* p = dynamic_cast<TVACBOA*>(AObject);
  return p ? std::make_tuple(p->ID_Attribute, p->ID_Object, p->ID) : std::make_tuple(INT32_MIN, INT32_MIN, INT32_MIN);
}
}  // namespace

// Lets XML nodes named TMD_Source be rebuilt as sources, and ties the two source sort codes to the
// comparators below.
void Register_Sources() {
  Register_XML_Class("TMD_Source", [](const TXML_Node& ANode, const std::string& ADir_Files) -> TID_Object* {
    return new TMD_Source(ANode, ADir_Files);
  });
  Register_Sort_Comparator(iSort_Source_Object_Attribute, Compare_VACBOA_Object);
  Register_Sort_Comparator(iSort_Source_Attribute_Object, Compare_VACBOA_Attribute);
}

// Orders by object, then attribute, then ID. For example, (object 5, attribute 2, ID 9) comes
// before (5, 3, 1).
int Compare_VACBOA_Object(TObject* A, TObject* B) { return Compare_Keys(Key_By_Object(A), Key_By_Object(B)); }
// Orders by attribute, then object, then ID. For example, (object 8, attribute 2) comes before
// (object 5, attribute 3).
int Compare_VACBOA_Attribute(TObject* A, TObject* B) {
  return Compare_Keys(Key_By_Attribute(A), Key_By_Attribute(B));
}

// --- TMD_Source

// The columns in the order of the row constructor (lumden/sources.h).
const TRow_Description<TMD_Source>& Source_Row() {
  using S = TMD_Source;
  // Built once, on the first call. The object and attribute columns are bound through TVACBOA's
  // members, and all three are written only on insert.
  static const TRow_Description<S> Row(
      "MD_Source", {Column<&S::ID_Object_Source>("ID_S_Object_Source", ckInteger, nrOf_Kind, cwOn_Insert),
                    Column<&TVACBOA::ID_Object>("ID_S_Object", ckInteger, nrOf_Kind, cwOn_Insert),
                    Column<&TVACBOA::ID_Attribute>("ID_S_Attribute", ckInteger, nrOf_Kind, cwOn_Insert)});
  return Row;
}

TMD_Source::TMD_Source() : ID_Object_Source(0) { TD = iTD_Source; }

// At Eof the default source is kept. Otherwise the three columns fill the source in the
// description's order.
TMD_Source::TMD_Source(const TADOQuery& AQuery) : TMD_Source() {
  if (AQuery.Eof()) return;
  Source_Row().Read(AQuery, *this);
}

// The source object is copied deeply, so a copy never shares or frees the original's object.
TMD_Source::TMD_Source(const TMD_Source& ASource)
    : TVACBOA(ASource),
      ID_Object_Source(ASource.ID_Object_Source),
      Object_Source(ASource.Object_Source ? std::make_unique<TS_Object_Data>(*ASource.Object_Source) : nullptr) {}

TMD_Source::TMD_Source(const TXML_Node& ANode, const std::string& ADir_Files)
    : TVACBOA(ANode, ADir_Files), ID_Object_Source(Get_XML_Attribute_Int(ANode, "ID_Obj_Src", 0)) {
  TD = iTD_Source;
  // Only a child that builds a TS_Object_Data is kept. Any other object is destroyed with pObject.
  if (TXML_Node Child = Select_XML_Node(ANode, "Obj", "tx")) {
    std::unique_ptr<TObject> pObject = Create_Object_From_XML_Node(Child, ADir_Files);
    if (auto* pObject_Data = dynamic_cast<TS_Object_Data*>(pObject.get())) {
      // Releasing before the reset moves ownership exactly once, so the object is neither freed
      // twice nor leaked.
      pObject.release();
      Object_Source.reset(pObject_Data);
    }
  }
  // An ID_Obj_Src attribute takes precedence. The child's ID fills in only when that attribute is
  // missing or 0.
  if (ID_Object_Source == 0 && Object_Source) ID_Object_Source = Object_Source->ID;
}

// Drops the commit closure Write_Source_As registered with this address.
TMD_Source::~TMD_Source() { DB_Forget_Commit_Effects(this); }

TXML_Node TMD_Source::Add_XML_Node(const IXML_Document& ADocument, const TXML_Node& ANode_Parent,
                                   TXML_Verbosity AVerbosity, const std::string& ADir_Files, bool AUse_RPath,
                                   const std::string& AName) {
  TXML_DOM_Writer Out(ADocument, ANode_Parent);
  TMD_Source::Write_XML(Out, AVerbosity, ADir_Files, AUse_RPath, AName);
  return Out.Element();
}

void TMD_Source::Write_XML(TXML_Writer& AOut, TXML_Verbosity AVerbosity, const std::string& ADir_Files,
                           bool AUse_RPath, const std::string& AName) {
  TVACBOA::Write_XML(AOut, AVerbosity, ADir_Files, AUse_RPath, AName);
  // The source object's key is written only at complete verbosity, while the object itself is
  // written whenever it is loaded.
  if (AVerbosity == xmlvComplete) Set_XML_Attribute_Int(AOut, "ID_Obj_Src", false, ID_Object_Source);
  if (Object_Source) AOut.Object(*Object_Source, AVerbosity, ADir_Files, AUse_RPath, "");
}

TID_Object* TMD_Source::Copy() { return new TMD_Source(*this); }

// Created on first use, holding only the source object's ID. The source keeps ownership, so
// callers must not free the result.
TS_Object_Data* TMD_Source::Get_Object_Source() {
  if (!Object_Source) {
    Object_Source = std::make_unique<TS_Object_Data>();
    Object_Source->ID = ID_Object_Source;
  }
  return Object_Source.get();
}

int32_t TMD_Source::Get_ID_Object_Source() { return ID_Object_Source; }
void TMD_Source::Set_ID_Object_Source(int32_t AID_Object_Source) { ID_Object_Source = AID_Object_Source; }

namespace {
// Applies AAction (the source's pending one, or the deletion that
// Delete_If_Necessary decides) to the source's row.
TSource_Keys Write_Source_As(TMD_Source& ASource, TDB_Action AAction) {
  // The keys start as the current ones. They are returned at once and applied to the source only
  // at commit.
  TSource_Keys Keys{ASource.ID, ASource.ID_Object_Source};
  // Only an object of the source type itself may delete a source row.
  if (AAction == dbaDel && ASource.TD != iTD_Source) throw EDelete_Function(iTD_Source, ASource.TD);
  // A row without its object and attribute would justify nothing.
  if (AAction == dbaAdd && (ASource.ID_Object <= 0 || ASource.ID_Attribute <= 0))
    throw EDev(Fmt("TMD_Source.Write: a new source needs an object and an attribute (object %d, attribute %d).",
                   ASource.ID_Object, ASource.ID_Attribute));
  Write_In_Transaction([&] {
    if (AAction == dbaAdd) {
      const std::string sName = Fmt(Tr("Source de %s pour %s"), Get_Attribute_Name(ASource.ID_Attribute),
                                    Get_Object_Name(ASource.ID_Object));
      // The key of the new source object comes back in Keys.ID_Object_Source, which is then bound
      // into the row.
      std::unique_ptr<TS_Object> pObject(Create_Object_In_DB_With_Key(
          sName, 0, Get_ID_OT_Source(), 0, false, 0, otNone, true, iTD_Object, Keys.ID_Object_Source));
      // The row names the object just made, whose key the source takes at the commit.
      Keys.ID = Insert_Described_Row(Source_Row(), ASource, [&Keys](TADOQuery& AQuery) {
        Set_Param_Integer(AQuery, "pID_S_Object_Source", Keys.ID_Object_Source, false);
      });
    } else if (AAction == dbaDel) {
      Write_In_Transaction([&] {
        // Removes only the source row. Its object is deleted separately, by Delete_If_Necessary.
        Exec_Statement("DELETE FROM MD_Source WHERE ID_MD_Source= :pID_Object", {{"pID_Object", ASource.ID}});
      });
    }
    TMD_Source* pSource = &ASource;
    // Keys are copied into the closure, so they remain valid after this function returns. The
    // loaded source object is given the same key as the row.
    DB_On_Commit(pSource, [pSource, Keys, AAction] {
      pSource->ID = Keys.ID;
      pSource->ID_Object_Source = Keys.ID_Object_Source;
      if (pSource->Object_Source) pSource->Object_Source->ID = Keys.ID_Object_Source;
      pSource->iAction = Action_After_Write(AAction);
    });
  });
  return Keys;
}
}  // namespace

TSource_Keys Write_Source(TMD_Source& ASource) { return Write_Source_As(ASource, ASource.iAction); }

void TMD_Source::Write() { Write_Source(*this); }

void TMD_Source::Delete_If_Necessary() {
  // A source without an object has nothing to delete.
  if (ID_Object_Source <= 0) return;
  // An attribute the structure no longer holds may still have tracking rows:
  // they are looked for as for a tracked one.
  TS_Attribute* pAttribute = Get_Attribute(ID_Attribute, false);
  // An attribute that is not found counts as tracked, so its tracking rows still protect the
  // source.
  const bool bTracked = !pAttribute || pAttribute->Get_Tracking();
  Write_In_Transaction([&] {
    // Data stored for the source object keeps the source.
    if (Get_Existence_Donnees_apd_ID_E(ID_Object_Source)) return;
    int32_t iCount = 0;
    // A tracked attribute's source stays while any tracking row refers to it.
    if (bTracked && Read_Integer("SELECT Count(*) AS iCount FROM MD_Tracking WHERE ID_MD_Source= :pID_MD_Source",
                                 {{"pID_MD_Source", ID}}, iCount) &&
        iCount != 0)
      return;
    // The row is deleted first, then the object it names, both in the same transaction.
    Write_Source_As(*this, dbaDel);
    Delete_Object(ID_Object_Source, iTD_Object, false, false);
    // The key is cleared only at commit, so a rollback leaves the source pointing to its object.
    DB_On_Commit(this, [this] { ID_Object_Source = 0; });
  });
}

// --- TMD_Tracking

TMD_Tracking::TMD_Tracking()
    : ID_Source(0), iAction_Type(dbaNone), fDate_Modification(Now()), ID_Object_User(0) {
  // A new tracking row defaults to no action type, the current time and no user, and has no
  // pending write.
  TD = iTD_Tracking;
  iAction = dbaNone;
}

TMD_Tracking::TMD_Tracking(const TADOQuery& AQuery) : TMD_Tracking() {
  if (AQuery.Eof()) return;
  ID = AQuery.Fields(0).AsInteger();
  ID_Source = AQuery.Fields(1).AsInteger();
  ID_Object_User = AQuery.Fields(2).AsInteger();
  const int iType = AQuery.Fields(3).AsInteger();
  // A stored code outside dbaNone to dbaDel reads as dbaNone. For example, a code above dbaDel
  // becomes dbaNone rather than an invalid action.
  iAction_Type = iType >= dbaNone && iType <= dbaDel ? static_cast<TDB_Action>(iType) : dbaNone;
  // Comments are kept trimmed, and the modification date is read from the sixth column.
  sComments = Field_Trimmed(AQuery.Fields(4));
  fDate_Modification = Field_Date(AQuery.Fields(5));
  // Set again because a row that was read needs no write.
  iAction = dbaNone;
}

TMD_Tracking::TMD_Tracking(const TMD_Tracking& ATracking) = default;
TMD_Tracking::~TMD_Tracking() = default;

TID_Object* TMD_Tracking::Copy() { return new TMD_Tracking(*this); }
int32_t TMD_Tracking::Get_ID_Source() { return ID_Source; }
void TMD_Tracking::Set_ID_Source(int32_t AID_Source) { ID_Source = AID_Source; }
TDB_Action TMD_Tracking::Get_Action_Type() { return iAction_Type; }
void TMD_Tracking::Set_Action_Type(TDB_Action AAction_Type) { iAction_Type = AAction_Type; }
std::string TMD_Tracking::Get_Comments() { return sComments; }
void TMD_Tracking::Set_Comments(const std::string& AComments) { sComments = AComments; }
TDateTime TMD_Tracking::Get_Date_Modification() { return fDate_Modification; }
void TMD_Tracking::Set_Date_Modification(TDateTime ADate) { fDate_Modification = ADate; }
int32_t TMD_Tracking::Get_ID_Object_User() { return ID_Object_User; }
void TMD_Tracking::Set_ID_Object_User(int32_t AID_Object_User) { ID_Object_User = AID_Object_User; }
