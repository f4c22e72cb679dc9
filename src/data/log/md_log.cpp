/*
 * TMD_Log is one log definition: a name, three flags for the categories it records, and an active
 * flag. A log is read from a query row through the shared Log_Row description, read from or
 * written to XML, and saved by Write; Delete_Log removes its row.
 */
#include "data/log/action_log.h"

#include "foundation/database/row_description.h"
#include "foundation/helpers/coded_error.h"
#include "foundation/database/query_layer.h"
#include "foundation/xml/xml_helpers.h"
#include "foundation/database/write_support.h"

// The columns in the order of the row constructor (lumden/action_log.h).
const TRow_Description<TMD_Log>& Log_Row() {
  using G = TMD_Log;
  // The description is built on the first call and then shared. Both reading and Write_Row go
  // through it, so a column added here is both read and written.
  static const TRow_Description<G> Row("MD_Log", {Column<&TNamed_Object::sName>("sName", ckText),
                                                  Column<&G::bLog_Data_Modif>("bLog_Data_Modif", ckFlag),
                                                  Column<&G::bLog_Structure_Modif>("bLog_Structure_Modif", ckFlag),
                                                  Column<&G::bLog_Usage_Actions>("bLog_Usage_Actions", ckFlag),
                                                  Column<&G::bActive>("bActive", ckFlag)});
  return Row;
}

// A new log is active and records no category until one is set.
TMD_Log::TMD_Log() : bLog_Data_Modif(false), bLog_Structure_Modif(false), bLog_Usage_Actions(false), bActive(true) {
  TD = iTD_Log;
}

// The XML names differ from the member names. A missing "bActive" gives an inactive log, unlike
// the default constructor, which makes an active one.
TMD_Log::TMD_Log(const TXML_Node& ANode, const std::string& ADir_Files)
    : TNamed_Object(ANode, ADir_Files),
      bLog_Data_Modif(Get_XML_Attribute_Bool(ANode, "b_Log_D_Modif", false)),
      bLog_Structure_Modif(Get_XML_Attribute_Bool(ANode, "bLog_S_Modif", false)),
      bLog_Usage_Actions(Get_XML_Attribute_Bool(ANode, "bLog_Actions", false)),
      bActive(Get_XML_Attribute_Bool(ANode, "bActive", false)) {
  TD = iTD_Log;
}

TMD_Log::TMD_Log(const TMD_Log& ALog) = default;

// A query at Eof leaves the defaults: active and recording nothing.
TMD_Log::TMD_Log(const TADOQuery& AQuery) : TMD_Log() {
  if (AQuery.Eof()) return;
  Log_Row().Read(AQuery, *this);
}

// The database layer is told to drop any pending commit effect on this object, so none refers to
// it once it is freed.
TMD_Log::~TMD_Log() { DB_Forget_Commit_Effects(this); }

TXML_Node TMD_Log::Add_XML_Node(const IXML_Document& ADocument, const TXML_Node& ANode_Parent,
                                TXML_Verbosity AVerbosity, const std::string& ADir_Files, bool AUse_RPath,
                                const std::string& AName) {
  TXML_Node Element = TNamed_Object::Add_XML_Node(ADocument, ANode_Parent, AVerbosity, ADir_Files, AUse_RPath, AName);
  Set_XML_Attribute_Bool(ADocument, Element, "b_Log_D_Modif", false, bLog_Data_Modif);
  Set_XML_Attribute_Bool(ADocument, Element, "bLog_S_Modif", false, bLog_Structure_Modif);
  Set_XML_Attribute_Bool(ADocument, Element, "bLog_Actions", false, bLog_Usage_Actions);
  Set_XML_Attribute_Bool(ADocument, Element, "bActive", false, bActive);
  return Element;
}

TID_Object* TMD_Log::Copy() { return new TMD_Log(*this); }
void TMD_Log::Set_Log_Data_Modif(bool ALog) { bLog_Data_Modif = ALog; }
bool TMD_Log::Get_Log_Data_Modif() { return bLog_Data_Modif; }
void TMD_Log::Set_Log_Structure_Modif(bool ALog) { bLog_Structure_Modif = ALog; }
bool TMD_Log::Get_Log_Structure_Modif() { return bLog_Structure_Modif; }
void TMD_Log::Set_Log_Usage_Actions(bool ALog) { bLog_Usage_Actions = ALog; }
bool TMD_Log::Get_Log_Usage_Actions() { return bLog_Usage_Actions; }
void TMD_Log::Set_Active(bool AActive) { bActive = AActive; }
bool TMD_Log::Get_Active() { return bActive; }

// Write_Row receives a deletion callback that routes through Delete_Log with this class's table
// kind.
void TMD_Log::Write() { Write_Row(Log_Row(), *this, [](int32_t AID) { Delete_Log(iTD_Log, AID); }); }

void Delete_Log(int32_t ATD, int32_t AID) {
  // Any other table kind throws, naming the expected kind and the kind given.
  if (ATD != iTD_Log) throw EDelete_Function(iTD_Log, ATD);
  // What the log recorded stays: it still tells what happened.
  Write_In_Transaction([AID] { Delete_Row("MD_Log", AID, Get_Main_Connection(), true, nullptr); });
}

TMD_Log* Create_Log() { return new TMD_Log(); }
