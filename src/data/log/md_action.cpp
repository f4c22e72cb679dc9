/*
 * TMD_Action holds one logged action: who did it, on which object and table kind, in which
 * context, when, and a comment. An action is created new for the active user at the current time,
 * read from an XML node, or read from a query row, and it is written back as XML attributes.
 * Get_Text turns an action into eight display columns, and Get_Action_Line joins those columns
 * into one line. A closing action keeps its session length in days in the comment: that number is
 * normalized on every read and shown as a time of day.
 */
#include <cmath>
#include <limits>

#include "data/log/action_log.h"
#include "data/upward_calls.h"
#include "foundation/helpers/number_helpers.h"
#include "foundation/startup/preferences.h"
#include "foundation/database/query_layer.h"
#include "lumden/login.h"
#include "foundation/objects/type_names.h"
#include "foundation/xml/xml_helpers.h"
#include "platform/text/date_format.h"
#include "platform/exception.h"
#include "platform/text/format_settings.h"
#include "platform/sys_utils.h"
#include "platform/text/ustring.h"
#include "structure/metamodel/metamodel_functions.h"
#include "structure/metamodel/object_types.h"
#include "foundation/database/write_support.h"
#include "lumden/type_codes.h"

namespace {
// A closing's comment is the session's length in days, stored with whatever
// decimal mark the writer used: read with either, written with the process's.
std::string Normalized_Days(const std::string& AComments) {
  // Text that does not parse gives NaN, and NaN or an infinite value comes back as an empty
  // comment instead of a number.
  const double fDays = Str_To_Float_Def(AComments, NaN);
  return std::isfinite(fDays) ? FloatToStr(fDays) : std::string();
}

// Empty when the type is not in the cached structure, so an unknown type shows as a blank column
// rather than failing.
std::string Object_Type_Name(int32_t AID_Object_Type) {
  TS_Object_Type* pType = Find_Cached_Object_Type(AID_Object_Type);
  return pType ? pType->Get_Name() : std::string();
}

// Days as a time of day; a number no date can hold shows nothing.
std::string Days_As_Time(const std::string& AComments) {
  // An empty comment returns at once; unparseable text takes the NaN path just below and also
  // shows nothing.
  if (AComments.empty()) return "";
  const double fDays = Str_To_Float_Def(AComments, NaN);
  if (!std::isfinite(fDays)) return "";
  try {
    // The days are formatted as a time, so half a day, 0.5, reads as twelve hours.
    return Format_DateTime(FormatSettings().LongTimeFormat, fDays);
  } catch (const EConvertError&) {
    return "";
  }
}
}  // namespace

// A new action is stamped with the active user's object and the current time. It starts as a
// modification with no context and no object.
TMD_Action::TMD_Action()
    : ID_Log(0),
      iType(latModif),
      ID_Object_Owner(Get_Active_User_ID_Object()),
      TD_Object(0),
      ID_Object(0),
      iContext(lacNone),
      fDate(Now()),
      ID_OT(0),
      bObject_Name_Read(false) {
  // TD is a base-class member, which cannot be set in this class's initializer list, so it is
  // assigned in the body.
  TD = iTD_Action;
}

// Missing attributes fall back to zero or empty. The date tries "fDate", then "fVal", then NaN.
// bObject_Name_Read reads sObject_Name, so sObject_Name must be declared before it, and a name
// carried in the XML is never replaced by a lookup.
TMD_Action::TMD_Action(const TXML_Node& ANode, const std::string& ADir_Files)
    : TID_Object(ANode, ADir_Files),
      ID_Log(Get_XML_Attribute_Int(ANode, "ID_Log", 0)),
      iType(static_cast<TLog_Action_Type>(Get_XML_Attribute_Int(ANode, "iType", latModif))),
      ID_Object_Owner(Get_XML_Attribute_Int(ANode, "ID_Obj_Owner", 0)),
      sSystem(Get_XML_Attribute_Str(ANode, "sSystem", "")),
      TD_Object(Get_XML_Attribute_Int(ANode, "TD_Obj", 0)),
      ID_Object(Get_XML_Attribute_Int(ANode, "ID_Obj", 0)),
      iContext(static_cast<TLog_Action_Context>(Get_XML_Attribute_Int(ANode, "iContext", lacNone))),
      // "fVal" is how earlier writers named the date.
      fDate(Get_XML_Attribute_Float(ANode, "fDate", Get_XML_Attribute_Float(ANode, "fVal", NaN))),
      sComments(Get_XML_Attribute_Str(ANode, "sComments", "")),
      sObject_Name(Get_XML_Attribute_Str(ANode, "sObj_Name", "")),
      ID_OT(Get_XML_Attribute_Int(ANode, "ID_OT", 0)),
      sOwner(Get_XML_Attribute_Str(ANode, "sOwner", "")),
      bObject_Name_Read(!sObject_Name.empty()) {
  TD = iTD_Action;
  if (iType == latClosing) sComments = Normalized_Days(sComments);
}

TMD_Action::TMD_Action(const TMD_Action& AAction) = default;

// The constructor delegates to the default one, then clears the owner and the date. A query at Eof
// therefore yields owner 0 and a NaN date, not the active user and the current time.
TMD_Action::TMD_Action(const TADOQuery& AQuery, bool AOuter_Join) : TMD_Action() {
  ID_Object_Owner = 0;
  fDate = NaN;
  if (AQuery.Eof()) return;
  // Columns 0 to 10 have a fixed order: id, log, type, owner, system, table kind, object, context,
  // date, comments, owner name.
  ID = AQuery.Fields(0).AsInteger();
  ID_Log = AQuery.Fields(1).AsInteger();
  iType = static_cast<TLog_Action_Type>(AQuery.Fields(2).AsInteger());
  ID_Object_Owner = AQuery.Fields(3).AsInteger();
  sSystem = AQuery.Fields(4).AsString();
  TD_Object = AQuery.Fields(5).AsInteger();
  ID_Object = AQuery.Fields(6).AsInteger();
  iContext = static_cast<TLog_Action_Context>(AQuery.Fields(7).AsInteger());
  fDate = AQuery.Fields(8).IsNull() ? NaN : AQuery.Fields(8).AsDateTime();
  sComments = AQuery.Fields(9).AsString();
  sOwner = Field_Trimmed(AQuery.Fields(10));
  // Columns 11 and 12 are read only for actions on plain objects in an outer-join read. For other
  // actions the name stays unread and Get_Text(4) looks it up later.
  if (AOuter_Join && TD_Object == iTD_Object) {
    sObject_Name = Field_Trimmed(AQuery.Fields(11));
    ID_OT = AQuery.Fields(12).AsInteger();
    bObject_Name_Read = true;
  }
  if (iType == latClosing) sComments = Normalized_Days(sComments);
  // The row has just come from the database, so nothing is pending on it.
  iAction = dbaNone;
}

TMD_Action::~TMD_Action() = default;

TXML_Node TMD_Action::Add_XML_Node(const IXML_Document& ADocument, const TXML_Node& ANode_Parent,
                                   TXML_Verbosity AVerbosity, const std::string& ADir_Files, bool AUse_RPath,
                                   const std::string& AName) {
  TXML_Node Element = TID_Object::Add_XML_Node(ADocument, ANode_Parent, AVerbosity, ADir_Files, AUse_RPath, AName);
  Set_XML_Attribute_Int(ADocument, Element, "ID_Log", false, ID_Log);
  Set_XML_Attribute_Int(ADocument, Element, "iType", true, iType);
  Set_XML_Attribute_Int(ADocument, Element, "ID_Obj_Owner", false, ID_Object_Owner);
  Set_XML_Attribute_Str(ADocument, Element, "sSystem", false, sSystem);
  Set_XML_Attribute_Int(ADocument, Element, "ID_Obj", false, ID_Object);
  Set_XML_Attribute_Int(ADocument, Element, "TD_Obj", false, TD_Object);
  Set_XML_Attribute_Int(ADocument, Element, "iContext", false, iContext);
  // Under the name the reader takes, so that the date reads back.
  Set_XML_Attribute_Float(ADocument, Element, "fDate", false, fDate);
  Set_XML_Attribute_Str(ADocument, Element, "sComments", false, sComments);
  return Element;
}

TID_Object* TMD_Action::Copy() { return new TMD_Action(*this); }

// The columns are: 0 date, 1 owner, 2 type, 3 table kind, 4 object name, 5 context, 6 comment, 7
// object type. Any other column is empty.
std::string TMD_Action::Get_Text(int32_t AColumn) {
  switch (AColumn) {
    case 0: return DateTimeToStr2(fDate);
    case 1: return sOwner;
    case 2: return LATToStr(iType);
    case 3: return TDToStr(TD_Object);
    case 4:
      // The lookup runs at most once per action. Only requirement lists and object types are
      // looked up, and every other kind keeps the name it was read with, possibly empty.
      if (!bObject_Name_Read) {
        if (TD_Object == iTD_Requirement_List) {
          sObject_Name = Data_Upward_Calls().Get_Requirement_List_Name(ID_Object);
        } else if (TD_Object == iTD_Object_Type) {
          sObject_Name = Object_Type_Name(ID_Object);
        }
        bObject_Name_Read = true;
      }
      return sObject_Name;
    case 5: return LACToStr(iContext);
    case 6: return iType == latClosing ? Days_As_Time(sComments) : sComments;
    // The type name comes from ID_OT, which only the outer-join read fills.
    case 7: return TD_Object == iTD_Object ? Object_Type_Name(ID_OT) : std::string();
    default: return "";
  }
}

TLog_Action_Type TMD_Action::Get_Type() { return iType; }
int32_t TMD_Action::Get_ID_Object_Owner() { return ID_Object_Owner; }
std::string TMD_Action::Get_System() { return sSystem; }
int32_t TMD_Action::Get_TD_Object() { return TD_Object; }
int32_t TMD_Action::Get_ID_Object() { return ID_Object; }
TLog_Action_Context TMD_Action::Get_Context() { return iContext; }
TDateTime TMD_Action::Get_Date() { return fDate; }
// Returns the date, the same value as Get_Date.
TDateTime TMD_Action::Get_Value() { return fDate; }
std::string TMD_Action::Get_Comments() { return sComments; }

// With ";" as separator the line has eight fields and seven separators. Building it can trigger
// the name lookup of column 4.
std::string Get_Action_Line(TMD_Action& AAction, const std::string& ASeparator) {
  std::string sLine = AAction.Get_Text(0);
  for (int32_t iColumn = 1; iColumn <= 7; ++iColumn) sLine += ASeparator + AAction.Get_Text(iColumn);
  return sLine;
}
