/*
 * Loads the office plug-in once into the shared foundation state, resolving each export into a
 * function pointer of TOffice_Library. It also implements the references and the value marshalling
 * that the office functions use. A TOffice_Reference pairs a shared process with a plug-in object,
 * which it releases when destroyed; a null object stands for the process's application. Values
 * cross the boundary as TOffice_Value: TOffice_Value_In builds one from a Variant, and
 * Take_Office_Value turns a plug-in result back into a Variant and then frees it. Strings that the
 * plug-in returns are copied and then released with its Free.
 */
#include "foundation/office/office_library.h"

#include "foundation/helpers/coded_error.h"
#include "foundation/office/office_process.h"
#include "foundation/startup/plugin_loaders.h"
#include "foundation/startup/session_state.h"
#include "foundation/login/translation.h"
#include "platform/exception.h"
#include "platform/text/format.h"
#include "platform/sys_utils.h"

namespace {
template <class TFunction>
void Resolve(const TDynamic_Library& ALibrary, const char* AName, TFunction& AFunction) {
  // Each pointer is cast to the member's own type, so that member's declared signature must match
  // the export's.
  AFunction = reinterpret_cast<TFunction>(Plugin_Entry_Point(ALibrary, AName));
}

std::string Take_Message(const TOffice_Library& ALibrary, char* AMessage) {
  std::string s = AMessage ? AMessage : "";
  ALibrary.Free(AMessage);
  return s;
}
}  // namespace

// The message is freed on every path, before any throw. A non-zero code without a message gives
// "Office error N."; for example, code 3 gives "Office error 3.".
void TOffice_Library::Check(int ACode, char* AMessage) const {
  std::string s = Take_Message(*this, AMessage);
  if (ACode != 0) throw EOleException(s.empty() ? Fmt("Office error %d.", ACode) : s);
}

void Load_Office_Library(const std::string& APath) {
  TOffice_State& State = Foundation_State().Office;
  // Once a library is loaded, later calls keep it, even when they pass a different path.
  if (State.Library) return;
  auto p = std::make_shared<TOffice_Library>();
  p->Library = Open_Plugin(APath);
  const TDynamic_Library& l = *p->Library;
  Resolve(l, "Office_Connect", p->Connect);
  Resolve(l, "Office_Terminate", p->Terminate);
  Resolve(l, "Office_Release", p->Release);
  Resolve(l, "Office_Open_Document", p->Open_Document);
  Resolve(l, "Office_New_Document", p->New_Document);
  Resolve(l, "Office_Activate_Document", p->Activate_Document);
  Resolve(l, "Office_Document_Count", p->Document_Count);
  Resolve(l, "Office_Get_Document", p->Get_Document);
  Resolve(l, "Office_Active_Document", p->Active_Document);
  Resolve(l, "Office_Document_Name", p->Document_Name);
  Resolve(l, "Office_Save_Document", p->Save_Document);
  Resolve(l, "Office_Close_Document", p->Close_Document);
  Resolve(l, "Office_Get_Sheet", p->Get_Sheet);
  Resolve(l, "Office_Get_Cell", p->Get_Cell);
  Resolve(l, "Office_Get_Range", p->Get_Range);
  Resolve(l, "Office_Set_Range", p->Set_Range);
  Resolve(l, "Office_Used_Area", p->Used_Area);
  Resolve(l, "Office_Run_Macro", p->Run_Macro);
  Resolve(l, "Office_Set_Bookmark_Text", p->Set_Bookmark_Text);
  Resolve(l, "Office_Get_Bookmark_Text", p->Get_Bookmark_Text);
  Resolve(l, "Office_Set_Cell", p->Set_Cell);
  Resolve(l, "Office_Set_Cell_Bold", p->Set_Cell_Bold);
  Resolve(l, "Office_Set_Column_Width", p->Set_Column_Width);
  Resolve(l, "Office_Get_Cell_Size", p->Get_Cell_Size);
  Resolve(l, "Office_Insert_Cell_Picture", p->Insert_Cell_Picture);
  Resolve(l, "Office_Copy_Values", p->Copy_Values);
  Resolve(l, "Office_Get_Cell_Text", p->Get_Cell_Text);
  Resolve(l, "Office_Run_Macro_By_Reference", p->Run_Macro_By_Reference);
  Resolve(l, "Office_Select_Bookmark", p->Select_Bookmark);
  Resolve(l, "Office_Selection_Set_Text", p->Selection_Set_Text);
  Resolve(l, "Office_Selection_Move", p->Selection_Move);
  Resolve(l, "Office_Selection_Type_Text", p->Selection_Type_Text);
  Resolve(l, "Office_Selection_Type_Paragraph", p->Selection_Type_Paragraph);
  Resolve(l, "Office_Selection_Insert_Table", p->Selection_Insert_Table);
  Resolve(l, "Office_Selection_Insert_Picture", p->Selection_Insert_Picture);
  Resolve(l, "Office_Selection_Insert_File", p->Selection_Insert_File);
  Resolve(l, "Office_Free", p->Free);
  Resolve(l, "Office_Free_Value", p->Free_Value);
  // The state takes the library only after every lookup has run, so Office_Library_Loaded stays
  // false until then.
  State.Library = std::move(p);
}

// Resets only the state's shared pointer; any other copies keep the library.
void Unload_Office_Library() { Foundation_State().Office.Library.reset(); }
bool Office_Library_Loaded() { return Foundation_State().Office.Library != nullptr; }

TOffice_Reference::TOffice_Reference(std::shared_ptr<TOffice_Process> AProcess, TOffice_Object* AObject)
    : pProcess(std::move(AProcess)), pObject(AObject) {}

TOffice_Reference::~TOffice_Reference() {
  if (pObject) pProcess->Library().Release(pObject);
}

TOffice_Object* TOffice_Reference::Object() const { return pObject ? pObject : pProcess->Application(); }

TOffice_Reference& Office_Reference_Of(const Variant& AValue, const char* AWhat) {
  // A Variant that does not hold a TOffice_Reference, including an empty one, raises "The
  // reference is not <AWhat>.".
  auto* p = dynamic_cast<TOffice_Reference*>(AValue.As_Dispatch().get());
  if (!p) throw EOleException(Fmt("The reference is not %s.", AWhat));
  return *p;
}

Variant New_Office_Reference(const std::shared_ptr<TOffice_Process>& AProcess, TOffice_Object* AObject) {
  return Variant(std::shared_ptr<IDispatch>(std::make_shared<TOffice_Reference>(AProcess, AObject)));
}

// sText is a member, so vValue.sText points into storage that lives as long as this object. Types
// not listed here leave vValue as it was initialised.
TOffice_Value_In::TOffice_Value_In(const Variant& AValue) {
  switch (AValue.Type()) {
    case TVarType::Empty:
      vValue.iKind = OFFICE_VALUE_EMPTY;
      break;
    case TVarType::Null:
      vValue.iKind = OFFICE_VALUE_NULL;
      break;
    case TVarType::Boolean:
      vValue.iKind = OFFICE_VALUE_BOOLEAN;
      vValue.iInteger = AValue.As_Boolean() ? 1 : 0;
      break;
    case TVarType::Integer:
    case TVarType::Int64:
      vValue.iKind = OFFICE_VALUE_INTEGER;
      vValue.iInteger = AValue.As_Int64();
      break;
    case TVarType::Double:
    case TVarType::Currency:
    case TVarType::Date:
      vValue.iKind = OFFICE_VALUE_DOUBLE;
      vValue.dDouble = AValue.As_Double();
      break;
    case TVarType::String:
      sText = AValue.As_String();
      vValue.iKind = OFFICE_VALUE_TEXT;
      vValue.sText = sText.data();
      break;
    case TVarType::Dispatch:
      vValue.iKind = OFFICE_VALUE_OBJECT;
      // The object remains owned by the source reference and is only lent for the call.
      vValue.pObject = Office_Reference_Of(AValue, "an office object").Object();
      break;
  }
}

Variant Take_Office_Value(TOffice_Value& AValue, const std::shared_ptr<TOffice_Process>& AProcess) {
  Variant Result;
  switch (AValue.iKind) {
    case OFFICE_VALUE_NULL:
      Result = Variant::Null();
      break;
    case OFFICE_VALUE_BOOLEAN:
      Result = Variant(AValue.iInteger != 0);
      break;
    case OFFICE_VALUE_INTEGER:
      // Values that fit in 32 bits become int32 Variants and larger ones int64. For example, 5
      // gives an int32 and 3000000000 gives an int64.
      if (AValue.iInteger >= INT32_MIN && AValue.iInteger <= INT32_MAX)
        Result = Variant(static_cast<int32_t>(AValue.iInteger));
      else
        Result = Variant(static_cast<int64_t>(AValue.iInteger));
      break;
    case OFFICE_VALUE_DOUBLE:
      Result = Variant(AValue.dDouble);
      break;
    case OFFICE_VALUE_TEXT:
      Result = Variant(std::string(AValue.sText ? AValue.sText : ""));
      break;
    case OFFICE_VALUE_OBJECT:
      // A null object gives an empty Variant.
      if (AValue.pObject) {
        Result = New_Office_Reference(AProcess, AValue.pObject);
        // Free_Value then receives a null object, and the new reference owns the object and
        // releases it.
        AValue.pObject = nullptr;  // now the reference's
      }
      break;
    default:
      break;
  }
  // The value is freed for every kind. Unknown kinds give an empty Variant.
  AProcess->Library().Free_Value(&AValue);
  return Result;
}
