// Office plug-in: the application's documents, opened, listed, made active,
// saved and closed.
#include "office/office_plugin.h"

#include <com/sun/star/beans/PropertyValue.hpp>
#include <com/sun/star/document/MacroExecMode.hpp>
#include <com/sun/star/frame/XComponentLoader.hpp>
#include <com/sun/star/frame/XController.hpp>
#include <com/sun/star/frame/XFrame.hpp>
#include <com/sun/star/frame/XStorable.hpp>
#include <com/sun/star/lang/XServiceInfo.hpp>
#include <com/sun/star/util/XCloseable.hpp>
#include <com/sun/star/util/XModifiable.hpp>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "office/office_guard.h"
#include "office/office_objects.h"

using namespace office;

namespace {

// True only when the model reports the spreadsheet service. A model without service information is
// treated as a text document by Filter_For.
bool Is_Spreadsheet(const Reference<css::frame::XModel>& AModel) {
  Reference<css::lang::XServiceInfo> Info(AModel, UNO_QUERY);
  return Info.is() && Info->supportsService("com.sun.star.sheet.SpreadsheetDocument");
}

// One row per extension. A null filter means that kind of document cannot be saved under this
// extension.
struct TFormat {
  std::string_view sExtension;
  const char* sSheet_Filter;  // nullptr: not for workbooks
  const char* sText_Filter;   // nullptr: not for text documents
};

// The formats a document is saved in, by the extension of the path.
constexpr TFormat Formats[] = {
    {"xlsx", "Calc MS Excel 2007 XML", nullptr},
    {"xlsm", "Calc MS Excel 2007 VBA XML", nullptr},
    {"xls", "MS Excel 97", nullptr},
    {"xlt", "MS Excel 97 Vorlage/Template", nullptr},
    {"ods", "calc8", nullptr},
    {"ots", "calc8_template", nullptr},
    {"fods", "OpenDocument Spreadsheet Flat XML", nullptr},
    {"csv", "Text - txt - csv (StarCalc)", nullptr},
    {"docx", nullptr, "MS Word 2007 XML"},
    {"docm", nullptr, "MS Word 2007 XML VBA"},
    {"doc", nullptr, "MS Word 97"},
    {"dot", nullptr, "MS Word 97 Vorlage"},
    {"dotx", nullptr, "MS Word 2007 XML Template"},
    {"odt", nullptr, "writer8"},
    {"ott", nullptr, "writer8_template"},
    {"fodt", nullptr, "OpenDocument Text Flat XML"},
    {"rtf", nullptr, "Rich Text Format"},
    {"txt", nullptr, "Text"},
    {"html", "HTML (StarCalc)", "HTML (StarWriter)"},
    {"pdf", "calc_pdf_Export", "writer_pdf_Export"},
};

// Takes the lower-cased text after the last dot of the last path component. "/a/b.v2/Report.XLSX"
// gives "xlsx", while "/a/b.v2/Report" gives "" because its only dot lies before the last slash.
std::string Extension(const std::string& APath) {
  size_t iSlash = APath.find_last_of('/');
  size_t iDot = APath.find_last_of('.');
  if (iDot == std::string::npos || (iSlash != std::string::npos && iDot < iSlash)) return "";
  std::string s = APath.substr(iDot + 1);
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return s;
}

// Returns the filter of the first row whose extension matches and whose column for this kind of
// document is set. For "out.html" a workbook gets "HTML (StarCalc)" and a text document "HTML
// (StarWriter)". "out.docx" asked of a workbook finds a null filter and throws OFFICE_ARGUMENT, as
// do unknown or missing extensions.
const char* Filter_For(const Reference<css::frame::XModel>& AModel, const std::string& APath) {
  std::string sExtension = Extension(APath);
  bool bSheet = Is_Spreadsheet(AModel);
  for (const TFormat& f : Formats)
    if (f.sExtension == sExtension) {
      const char* s = bSheet ? f.sSheet_Filter : f.sText_Filter;
      if (s) return s;
    }
  throw TFailure(OFFICE_ARGUMENT, "The document cannot be saved in the format of \"" + APath + "\".");
}

void Forget_Document(TProcess& AProcess, const Reference<css::frame::XModel>& AModel) {
  auto& v = AProcess.Documents;
  // Erase-remove drops every entry for this model, so pushing it back afterwards leaves exactly
  // one, at the end.
  v.erase(std::remove(v.begin(), v.end(), AModel), v.end());
}

// Loads hidden (a shown document ends the headless suite), macros allowed.
void Load_Document(TOffice_Object* AApplication, const char* APath, bool AAs_Template, TOffice_Object** ADocument) {
  // The out argument is checked before anything is loaded, so a missing one fails without opening
  // a document.
  Check_Out(ADocument);
  TApplication& Application = Object_Of<TApplication>(AApplication, "an application");
  if (!APath || !*APath) throw TFailure(OFFICE_ARGUMENT, "The document path is empty.");
  // A desktop that cannot load components throws here; Guarded reports that as OFFICE_FAILED.
  Reference<css::frame::XComponentLoader> Loader(Application.Process->Desktop, UNO_QUERY_THROW);
  // "_blank" asks for a new frame. With AsTemplate set, the file is opened as an untitled copy,
  // which is how Office_New_Document creates from a template.
  Reference<css::lang::XComponent> Component = Loader->loadComponentFromURL(
      Path_To_URL(APath), "_blank", 0,
      Properties({Property("Hidden", Any(true)), Property("AsTemplate", Any(AAs_Template)),
                  Property("MacroExecutionMode", Any(css::document::MacroExecMode::ALWAYS_EXECUTE_NO_WARN))}));
  Reference<css::frame::XModel> Model(Component, UNO_QUERY);
  // An empty or non-model component is turned into an error, just as a thrown load failure is.
  if (!Model.is()) throw TFailure(OFFICE_FAILED, std::string("The file \"") + APath + "\" could not be opened.");
  // The list is refreshed first, so it matches the suite before the new model is moved to the end,
  // the place of the active document.
  Application.Process->Refresh_Documents();
  // The document just opened is the active one.
  Forget_Document(*Application.Process, Model);
  Application.Process->Documents.push_back(Model);
  *ADocument = New_Document(Application.Process, Model);
}

}  // namespace

namespace office {

// Refreshes the process's list on every call and returns that member itself. Its contents can
// change at the next refresh, Load_Document or Office_Close_Document.
std::vector<Reference<css::frame::XModel>>& Documents_Of(TOffice_Object* AApplication) {
  TApplication& Application = Object_Of<TApplication>(AApplication, "an application");
  Application.Process->Refresh_Documents();
  return Application.Process->Documents;
}

// Looks a document up by its shown name, ignoring ASCII case. Pass 0 compares whole names; pass 1
// compares names without their extension, so "budget" finds "Budget.ods". A whole-name match
// anywhere beats any stem match.
Reference<css::frame::XModel> Find_Document(TOffice_Object* AApplication, const char* AName) {
  std::string sName = AName ? AName : "";
  // Quotes are stripped only when both ends have one: "'Q1.ods'" becomes "Q1.ods", while a lone
  // "'" is kept.
  if (sName.size() >= 2 && sName.front() == '\'' && sName.back() == '\'') sName = sName.substr(1, sName.size() - 2);
  OUString sWanted = To_OUString(sName.c_str());
  const auto& Documents = Documents_Of(AApplication);
  // The file name as shown, else the name without its extension.
  for (int iPass = 0; iPass < 2; ++iPass)
    for (auto it = Documents.rbegin(); it != Documents.rend(); ++it) {
      OUString sShown = To_OUString(Document_Name(*it).c_str());
      if (iPass == 1) {
        sal_Int32 iDot = sShown.lastIndexOf('.');
        // iDot > 0 keeps a name that only starts with a dot, such as ".draft", whole.
        if (iDot > 0) sShown = sShown.copy(0, iDot);
      }
      if (sShown.equalsIgnoreAsciiCase(sWanted)) return *it;
    }
  throw TFailure(OFFICE_NOT_FOUND, "No open document is named \"" + sName + "\".");
}

}  // namespace office

extern "C" {

int Office_Open_Document(TOffice_Object* AApplication, const char* APath, TOffice_Object** ADocument,
                         char** AMessage) {
  if (ADocument) *ADocument = nullptr;
  return Guarded(AMessage, [&] { Load_Document(AApplication, APath, false, ADocument); });
}

int Office_New_Document(TOffice_Object* AApplication, const char* ATemplate_Path, TOffice_Object** ADocument,
                        char** AMessage) {
  if (ADocument) *ADocument = nullptr;
  return Guarded(AMessage, [&] { Load_Document(AApplication, ATemplate_Path, true, ADocument); });
}

// The frame is activated only when the document has a controller with a frame. The list order is
// updated either way, so Office_Active_Document returns this document next.
int Office_Activate_Document(TOffice_Object* ADocument, char** AMessage) {
  return Guarded(AMessage, [&] {
    TDocument& Document = Object_Of<TDocument>(ADocument, "a document");
    Document.Process->Refresh_Documents();
    Reference<css::frame::XController> Controller = Document.Model->getCurrentController();
    if (Controller.is() && Controller->getFrame().is()) Controller->getFrame()->activate();
    Forget_Document(*Document.Process, Document.Model);
    Document.Process->Documents.push_back(Document.Model);
  });
}

int Office_Document_Count(TOffice_Object* AApplication, int32_t* ACount, char** AMessage) {
  if (ACount) *ACount = 0;
  return Guarded(AMessage, [&] {
    Check_Out(ACount);
    *ACount = static_cast<int32_t>(Documents_Of(AApplication).size());
  });
}

// AIndex is 1-based in list order: 1 is the entry nearest the front and Documents.size() the
// active one. 0, negatives or too large a number give OFFICE_NOT_FOUND. Documents_Of has already
// checked AApplication before its Process is read.
int Office_Get_Document(TOffice_Object* AApplication, int32_t AIndex, TOffice_Object** ADocument, char** AMessage) {
  if (ADocument) *ADocument = nullptr;
  return Guarded(AMessage, [&] {
    Check_Out(ADocument);
    const auto& Documents = Documents_Of(AApplication);
    if (AIndex < 1 || static_cast<size_t>(AIndex) > Documents.size())
      throw TFailure(OFFICE_NOT_FOUND, "There is no document number " + std::to_string(AIndex) + ".");
    *ADocument = New_Document(AApplication->Process, Documents[static_cast<size_t>(AIndex - 1)]);
  });
}

int Office_Active_Document(TOffice_Object* AApplication, TOffice_Object** ADocument, char** AMessage) {
  if (ADocument) *ADocument = nullptr;
  return Guarded(AMessage, [&] {
    Check_Out(ADocument);
    const auto& Documents = Documents_Of(AApplication);
    // The back of the list is the active document.
    if (Documents.empty()) throw TFailure(OFFICE_NOT_FOUND, "No document is open.");
    *ADocument = New_Document(AApplication->Process, Documents.back());
  });
}

int Office_Document_Name(TOffice_Object* ADocument, char** AName, char** AMessage) {
  if (AName) *AName = nullptr;
  return Guarded(AMessage, [&] {
    Check_Out(AName);
    *AName = Copy_Text(Document_Name(Object_Of<TDocument>(ADocument, "a document").Model));
  });
}

int Office_Save_Document(TOffice_Object* ADocument, const char* APath, char** AMessage) {
  return Guarded(AMessage, [&] {
    TDocument& Document = Object_Of<TDocument>(ADocument, "a document");
    Reference<css::frame::XStorable> Storable(Document.Model, UNO_QUERY_THROW);
    // With no path, the document is stored where it already lives. A document that never had a
    // location gives OFFICE_NO_LOCATION.
    if (!APath || !*APath) {
      if (!Storable->hasLocation()) throw TFailure(OFFICE_NO_LOCATION, "The document was never saved.");
      Storable->store();
      return;
    }
    std::string sPath = APath;
    const char* sFilter = Filter_For(Document.Model, sPath);
    // PDF uses storeToURL, which writes an export copy and leaves the document's location
    // unchanged. The other formats use storeAsURL, which makes the new path the document's
    // location, with Overwrite replacing an existing file.
    if (Extension(sPath) == "pdf") {
      Storable->storeToURL(Path_To_URL(sPath),
                           Properties({Property("FilterName", Any(OUString::createFromAscii(sFilter)))}));
    } else {
      Storable->storeAsURL(Path_To_URL(sPath),
                           Properties({Property("FilterName", Any(OUString::createFromAscii(sFilter))),
                                       Property("Overwrite", Any(true))}));
    }
  });
}

int Office_Close_Document(TOffice_Object* ADocument, int32_t ASave, char** AMessage) {
  return Guarded(AMessage, [&] {
    TDocument& Document = Object_Of<TDocument>(ADocument, "a document");
    // A non-zero ASave stores only a modified document that has a location. A never-saved document
    // is closed unsaved without an error.
    if (ASave) {
      Reference<css::util::XModifiable> Modifiable(Document.Model, UNO_QUERY);
      Reference<css::frame::XStorable> Storable(Document.Model, UNO_QUERY);
      if (Modifiable.is() && Modifiable->isModified() && Storable.is() && Storable->hasLocation()) Storable->store();
    }
    Reference<css::util::XCloseable> Closeable(Document.Model, UNO_QUERY_THROW);
    // If close throws, Guarded reports it and the model stays in the list, because Forget_Document
    // is not reached.
    Closeable->close(true);
    Forget_Document(*Document.Process, Document.Model);
  });
}

}  // extern "C"
