// Applications, workbooks, documents and bookmarks.
#include <functional>

#include "foundation/office/office_automation.h"
#include "foundation/office/office_process.h"
#include "platform/exception.h"
#include "platform/sys_utils.h"

namespace {

// Chooses the exception family, EExcel or EWord, in which failures are reported.
enum class TApplication_Kind { Excel, Word };

[[noreturn]] void Raise_Application_Error(TApplication_Kind AKind, const std::string& AMessage) {
  if (AKind == TApplication_Kind::Excel) throw EExcel(AMessage);
  throw EWord(AMessage);
}

// Every call starts a new process. The application reference holds no object of its own, so it
// stands for the process's application. A path that is empty or names no existing file is skipped
// without error. An opened document is released at once, because only the application is returned.
void Start(TApplication_Kind AKind, const std::string& APath_File, Variant& AApplication) {
  try {
    std::shared_ptr<TOffice_Process> pProcess = TOffice_Process::Start();
    Variant Application = New_Office_Reference(pProcess, nullptr);
    if (!APath_File.empty() && FileExists(APath_File)) {
      TOffice_Object* pDocument = nullptr;
      Office_Call(Office_Reference_Of(Application, "an application"), pProcess->Library().Open_Document,
                  APath_File.c_str(), &pDocument);
      pProcess->Library().Release(pDocument);
    }
    AApplication = Application;
  } catch (const ECoded_Error&) {
    throw;
  } catch (const Exception& e) {
    // The process (when it started) ends with its last reference.
    if (AKind == TApplication_Kind::Excel) throw EXLS_Not_Openable(e.Message());
    throw EWord(e.Message());
  }
}

void Quit(TApplication_Kind AKind, Variant& AApplication, bool ARaise, bool ASave_Changes) {
  // The caller's variant is emptied first, so it is cleared even when closing fails.
  Variant Application = AApplication;
  AApplication = Variant();
  std::string sFailure;
  try {
    const TOffice_Reference& Reference = Office_Reference_Of(Application, "an application");
    TOffice_Library& Library = Reference.Process().Library();
    // The loop always closes document 1 until the count reaches zero, because closing renumbers
    // the rest. Each First reference is released at the end of its pass.
    for (;;) {
      int32_t iCount = 0;
      Office_Call(Reference, Library.Document_Count, &iCount);
      if (iCount <= 0) break;
      TOffice_Object* pFirst = nullptr;
      Office_Call(Reference, Library.Get_Document, 1, &pFirst);
      Variant First = New_Office_Reference(Reference.Shared_Process(), pFirst);
      Office_Call(Office_Reference_Of(First, "a document"), Library.Close_Document, ASave_Changes ? 1 : 0);
    }
    // A non-empty text returned by End counts as a failure.
    sFailure = Reference.Process().End();
  } catch (const Exception& e) {
    sFailure = e.Message();
  }
  // The process ends even when closing failed, so that none stays behind.
  if (auto* p = dynamic_cast<TOffice_Reference*>(Application.As_Dispatch().get())) p->Process().End();
  // Failures are swallowed unless ARaise is set, and are then raised in the kind's family.
  if (ARaise && !sFailure.empty()) Raise_Application_Error(AKind, sFailure);
}

// Runs an operation on a workbook or document with the raise rules: nothing
// without the flag; with it, the missing-reference error or the application's.
void With_Document(TApplication_Kind AKind, const Variant& ADocument, bool ARaise,
                   const std::function<void()>& AMissing, const std::function<void(const TOffice_Reference&)>& AWork) {
  try {
    // An empty document goes to AMissing only when one was given. Clear_Word_Bookmark gives none,
    // so an empty document fails in Office_Reference_Of instead.
    if (ADocument.Is_Empty() && AMissing) {
      if (ARaise) AMissing();
      return;
    }
    AWork(Office_Reference_Of(ADocument, "a document"));
  } catch (const ECoded_Error&) {
    throw;
  } catch (const Exception& e) {
    if (ARaise) Raise_Application_Error(AKind, e.Message());
  }
}

void Save(TApplication_Kind AKind, const Variant& ADocument, const std::string& APath_File, bool ARaise,
          const std::function<void()>& AMissing) {
  With_Document(AKind, ADocument, ARaise, AMissing, [&](const TOffice_Reference& ARef) {
    Office_Call(ARef, ARef.Process().Library().Save_Document, APath_File.c_str());
  });
}

void Close(TApplication_Kind AKind, const Variant& ADocument, bool ASave_Changes, bool ARaise,
           const std::function<void()>& AMissing) {
  With_Document(AKind, ADocument, ARaise, AMissing, [&](const TOffice_Reference& ARef) {
    // The plug-in receives 1 to save changes and 0 to discard them.
    Office_Call(ARef, ARef.Process().Library().Close_Document, ASave_Changes ? 1 : 0);
  });
}

// Calls the library member with the given arguments followed by the out-pointer, then wraps the
// object in a reference sharing the application's process. Raise_Application_Error never returns,
// so the catch needs no return value.
template <class TFunction, class... TArgs>
Variant Document_Of(TApplication_Kind AKind, const Variant& AApplication, TFunction TOffice_Library::*AMember,
                    TArgs... AArgs) {
  try {
    const TOffice_Reference& Reference = Office_Reference_Of(AApplication, "an application");
    TOffice_Object* pDocument = nullptr;
    Office_Call(Reference, Reference.Process().Library().*AMember, AArgs..., &pDocument);
    return New_Office_Reference(Reference.Shared_Process(), pDocument);
  } catch (const ECoded_Error&) {
    throw;
  } catch (const Exception& e) {
    Raise_Application_Error(AKind, e.Message());
  }
}

}  // namespace

void Start_Excel(const std::string& APath_File, bool AVisible, bool ADisplay_Alerts, Variant& AApplication) {
  Start(TApplication_Kind::Excel, APath_File, AApplication);
}

void Quit_Excel(Variant& AApplication, bool ARaise, bool ASave_Changes) {
  Quit(TApplication_Kind::Excel, AApplication, ARaise, ASave_Changes);
}

void Start_Word(const std::string& APath_File, bool AVisible, bool ADisplay_Alerts, Variant& AApplication) {
  Start(TApplication_Kind::Word, APath_File, AApplication);
}

void Quit_Word(Variant& AApplication, bool ARaise, bool ASave_Changes) {
  Quit(TApplication_Kind::Word, AApplication, ARaise, ASave_Changes);
}

void Save_XLS_Workbook(const Variant& AWorkbook, const std::string& APath_File, bool ARaise) {
  // The missing-workbook error names the path that was to be written.
  Save(TApplication_Kind::Excel, AWorkbook, APath_File, ARaise, [&] { throw EXLS_No_WB_To_Save(APath_File); });
}

void Close_XLS_Workbook(const Variant& AWorkbook, bool ASave_Changes, bool ARaise) {
  Close(TApplication_Kind::Excel, AWorkbook, ASave_Changes, ARaise, [] { throw EXLS_No_WB_To_Close(); });
}

void Save_Word_Document(const Variant& ADocument, const std::string& APath_File, bool ARaise) {
  Save(TApplication_Kind::Word, ADocument, APath_File, ARaise, [&] { throw EWord_No_Document_To_Save(APath_File); });
}

void Close_Word_Document(const Variant& ADocument, bool ASave_Changes, bool ARaise) {
  Close(TApplication_Kind::Word, ADocument, ASave_Changes, ARaise, [] { throw EWord_No_Document_To_Close(); });
}

void Clear_Word_Bookmark(const Variant& ADocument, const std::string& ABookmark, bool ARaise) {
  // Writing empty text to the bookmark clears it. With no missing handler, an empty document is
  // not treated specially.
  With_Document(TApplication_Kind::Word, ADocument, ARaise, nullptr, [&](const TOffice_Reference& ARef) {
    Office_Call(ARef, ARef.Process().Library().Set_Bookmark_Text, ABookmark.c_str(), "");
  });
}

Variant Open_XLS_Workbook(const Variant& AApplication, const std::string& APath_File) {
  return Document_Of(TApplication_Kind::Excel, AApplication, &TOffice_Library::Open_Document, APath_File.c_str());
}

Variant Get_XLS_Active_Workbook(const Variant& AApplication) {
  return Document_Of(TApplication_Kind::Excel, AApplication, &TOffice_Library::Active_Document);
}

Variant Open_Word_Document(const Variant& AApplication, const std::string& APath_File) {
  return Document_Of(TApplication_Kind::Word, AApplication, &TOffice_Library::Open_Document, APath_File.c_str());
}

Variant Get_Word_Active_Document(const Variant& AApplication) {
  return Document_Of(TApplication_Kind::Word, AApplication, &TOffice_Library::Active_Document);
}

Variant Get_Office_Application(const Variant& ADocument) {
  // The new reference holds no object, so it stands for the process's application. The document's
  // own object is not held.
  return New_Office_Reference(Office_Reference_Of(ADocument, "a document").Shared_Process(), nullptr);
}

std::string Get_Office_Document_Name(const Variant& ADocument) {
  const TOffice_Reference& Reference = Office_Reference_Of(ADocument, "a document");
  char* pName = nullptr;
  Office_Call(Reference, Reference.Process().Library().Document_Name, &pName);
  // The plug-in's string is copied before it is freed with the library's Free; a null name gives
  // "".
  std::string s = pName ? pName : "";
  Reference.Process().Library().Free(pName);
  return s;
}

std::string Get_Word_Bookmark_Text(const Variant& ADocument, const std::string& ABookmark) {
  try {
    const TOffice_Reference& Reference = Office_Reference_Of(ADocument, "a document");
    char* pText = nullptr;
    Office_Call(Reference, Reference.Process().Library().Get_Bookmark_Text, ABookmark.c_str(), &pText);
    std::string s = pText ? pText : "";
    Reference.Process().Library().Free(pText);
    return s;
  } catch (const ECoded_Error&) {
    throw;
  } catch (const Exception& e) {
    throw EWord(e.Message());
  }
}

Variant Add_XLS_Workbook(const Variant& AApplication, const std::string& APath_Template) {
  return Document_Of(TApplication_Kind::Excel, AApplication, &TOffice_Library::New_Document, APath_Template.c_str());
}

Variant Add_Word_Document(const Variant& AApplication, const std::string& APath_Template) {
  return Document_Of(TApplication_Kind::Word, AApplication, &TOffice_Library::New_Document, APath_Template.c_str());
}

Variant Get_Office_Document(const Variant& AApplication, int32_t AIndex) {
  // Failures are reported as EExcel for either kind of application, as with activation below.
  return Document_Of(TApplication_Kind::Excel, AApplication, &TOffice_Library::Get_Document, AIndex);
}

void Activate_Office_Document(const Variant& ADocument) {
  try {
    const TOffice_Reference& Reference = Office_Reference_Of(ADocument, "a document");
    Office_Call(Reference, Reference.Process().Library().Activate_Document);
  } catch (const ECoded_Error&) {
    throw;
  } catch (const Exception& e) {
    throw EExcel(e.Message());
  }
}
