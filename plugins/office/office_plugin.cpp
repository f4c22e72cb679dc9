// Office plug-in: the entry points over the suite's component bridge. Each
// entry point turns every failure into a code and a message.
#include "office/office_plugin.h"

#include <com/sun/star/awt/FontWeight.hpp>
#include <com/sun/star/awt/Point.hpp>
#include <com/sun/star/awt/Size.hpp>
#include <com/sun/star/container/XIndexAccess.hpp>
#include <com/sun/star/container/XNamed.hpp>
#include <com/sun/star/document/XDocumentInsertable.hpp>
#include <com/sun/star/drawing/XDrawPageSupplier.hpp>
#include <com/sun/star/drawing/XShapes.hpp>
#include <com/sun/star/drawing/XShape.hpp>
#include <com/sun/star/graphic/GraphicProvider.hpp>
#include <com/sun/star/graphic/XGraphic.hpp>
#include <com/sun/star/graphic/XGraphicProvider.hpp>
#include <com/sun/star/lang/XMultiServiceFactory.hpp>
#include <com/sun/star/style/ParagraphAdjust.hpp>
#include <com/sun/star/table/BorderLine2.hpp>
#include <com/sun/star/table/BorderLineStyle.hpp>
#include <com/sun/star/table/TableBorder2.hpp>
#include <com/sun/star/table/XColumnRowRange.hpp>
#include <com/sun/star/table/XTableColumns.hpp>
#include <com/sun/star/table/XTableRows.hpp>
#include <com/sun/star/text/ControlCharacter.hpp>
#include <com/sun/star/text/TextContentAnchorType.hpp>
#include <com/sun/star/text/XText.hpp>
#include <com/sun/star/text/XTextCursor.hpp>
#include <com/sun/star/text/XTextTable.hpp>
#include <com/sun/star/beans/PropertyValue.hpp>
#include <com/sun/star/beans/XPropertySet.hpp>
#include <com/sun/star/bridge/UnoUrlResolver.hpp>
#include <com/sun/star/bridge/XUnoUrlResolver.hpp>
#include <com/sun/star/connection/NoConnectException.hpp>
#include <com/sun/star/container/XNameAccess.hpp>
#include <com/sun/star/document/MacroExecMode.hpp>
#include <com/sun/star/frame/Desktop.hpp>
#include <com/sun/star/frame/XController.hpp>
#include <com/sun/star/frame/XFrame.hpp>
#include <com/sun/star/frame/XStorable.hpp>
#include <com/sun/star/lang/DisposedException.hpp>
#include <com/sun/star/lang/XServiceInfo.hpp>
#include <com/sun/star/lang/WrappedTargetException.hpp>
#include <com/sun/star/sheet/CellFlags.hpp>
#include <com/sun/star/sheet/FormulaResult.hpp>
#include <com/sun/star/sheet/XCellRangeAddressable.hpp>
#include <com/sun/star/sheet/XCellRangeData.hpp>
#include <com/sun/star/sheet/XCellRangeFormula.hpp>
#include <com/sun/star/sheet/XCellRangesQuery.hpp>
#include <com/sun/star/sheet/XSheetCellRanges.hpp>
#include <com/sun/star/sheet/XSheetOperation.hpp>
#include <com/sun/star/sheet/XSpreadsheetDocument.hpp>
#include <com/sun/star/table/XCell.hpp>
#include <com/sun/star/table/XCellRange.hpp>
#include <com/sun/star/text/XBookmarksSupplier.hpp>
#include <com/sun/star/text/XTextContent.hpp>
#include <com/sun/star/text/XTextRange.hpp>
#include <com/sun/star/util/XCloseable.hpp>
#include <com/sun/star/util/XModifiable.hpp>
#include <cppuhelper/bootstrap.hxx>
#include <rtl/bootstrap.hxx>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string_view>
#include <system_error>

#include "office/office_objects.h"

using namespace office;
using css::uno::Any;
using css::uno::Sequence;
using css::uno::UNO_QUERY;
using css::uno::UNO_QUERY_THROW;

namespace {

// A wrapped failure (a macro's run-time error) also tells the inner one.
std::string Describe(const css::uno::Exception& AError, const Any* AInner = nullptr) {
  // Starts from the outer exception's message.
  std::string s = To_UTF8(AError.Message);
  css::uno::Exception Inner;
  // The inner message is added on a new line, and only when it is nonempty and differs from the
  // outer one. When the outer message is empty, the inner one replaces it.
  if (AInner && (*AInner >>= Inner)) {
    std::string sInner = To_UTF8(Inner.Message);
    if (!sInner.empty() && sInner != s) s = s.empty() ? sInner : s + "\n" + sInner;
  }
  // Gives the caller some text even when both messages are empty.
  if (s.empty()) s = "The office suite failed without a message.";
  return s;
}

void Set_Message(char** AMessage, const std::string& AText) {
  // A null AMessage means the caller wants no text. Copy_Text can give null when memory runs out,
  // and then the message is null while the error code is still returned.
  if (AMessage) *AMessage = Copy_Text(AText);
}

template <class F>
int Guarded(char** AMessage, F AFunction) {
  // Cleared first, so that a success leaves *AMessage null and the caller has nothing to free.
  if (AMessage) *AMessage = nullptr;
  // No exception crosses into the C caller: each one becomes a code and a message, and success
  // returns 0.
  try {
    AFunction();
    return 0;
  } catch (const TFailure& e) {
    Set_Message(AMessage, e.what());
    return e.iCode;
  } catch (const css::lang::WrappedTargetException& e) {
    Set_Message(AMessage, Describe(e, &e.TargetException));
    return OFFICE_FAILED;
  } catch (const css::uno::Exception& e) {
    Set_Message(AMessage, Describe(e));
    return OFFICE_FAILED;
  } catch (const std::exception& e) {
    Set_Message(AMessage, e.what());
    return OFFICE_FAILED;
  } catch (...) {
    Set_Message(AMessage, "Unknown failure of the office suite.");
    return OFFICE_FAILED;
  }
}

template <class T>
void Check_Out(T* AOut) {
  // Out pointers are checked inside Guarded, so a missing one gives OFFICE_ARGUMENT and a message
  // instead of a crash.
  if (!AOut) throw TFailure(OFFICE_ARGUMENT, "An out argument is missing.");
}

// The plug-in's own component context, made once and kept for the life of
// the process: the bridges to every started process hang on it.
const Reference<css::uno::XComponentContext>& Local_Context() {
  // The context is created on the first call only. It is held through a pointer that is never
  // deleted, so it is not released while static objects are destroyed at exit.
  static Reference<css::uno::XComponentContext>* pContext = [] {
    // Must come before the bootstrap call on the next line, which reads URE_BOOTSTRAP to find the
    // fundamentalrc file in the program folder.
    rtl::Bootstrap::set("URE_BOOTSTRAP", "vnd.sun.star.pathname:" LUMDEN_OFFICE_PROGRAM_DIR "/fundamentalrc");
    return new Reference<css::uno::XComponentContext>(cppu::defaultBootstrap_InitialComponentContext());
  }();
  return *pContext;
}

css::beans::PropertyValue Property(const char* AName, const Any& AValue) {
  css::beans::PropertyValue p;
  // The name must be ASCII, because createFromAscii reads it byte by byte.
  p.Name = OUString::createFromAscii(AName);
  p.Value = AValue;
  return p;
}

Sequence<css::beans::PropertyValue> Properties(std::initializer_list<css::beans::PropertyValue> AItems) {
  return Sequence<css::beans::PropertyValue>(AItems.begin(), static_cast<sal_Int32>(AItems.size()));
}

bool Is_Spreadsheet(const Reference<css::frame::XModel>& AModel) {
  Reference<css::lang::XServiceInfo> Info(AModel, UNO_QUERY);
  // A model without service information counts as a text document, so Filter_For then looks up the
  // text filters.
  return Info.is() && Info->supportsService("com.sun.star.sheet.SpreadsheetDocument");
}

// One row per extension. A row with both filters, such as html or pdf, serves both kinds of
// document.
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

std::string Extension(const std::string& APath) {
  // Only '/' is taken as a folder separator.
  size_t iSlash = APath.find_last_of('/');
  size_t iDot = APath.find_last_of('.');
  // A dot before the last slash belongs to a folder, so "/a.b/c" has no extension. "file." gives
  // an empty extension as well.
  if (iDot == std::string::npos || (iSlash != std::string::npos && iDot < iSlash)) return "";
  std::string s = APath.substr(iDot + 1);
  // The extension is lowercased, so "Report.XLSX" is looked up as "xlsx".
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return s;
}

const char* Filter_For(const Reference<css::frame::XModel>& AModel, const std::string& APath) {
  std::string sExtension = Extension(APath);
  bool bSheet = Is_Spreadsheet(AModel);
  // The first row whose extension matches and that has a filter for this kind of document wins.
  // For example, a spreadsheet saved as "out.pdf" gets calc_pdf_Export, while a text document
  // saved as "x.xlsx" finds no filter and ends in the throw below.
  for (const TFormat& f : Formats)
    if (f.sExtension == sExtension) {
      const char* s = bSheet ? f.sSheet_Filter : f.sText_Filter;
      if (s) return s;
    }
  throw TFailure(OFFICE_ARGUMENT, "The document cannot be saved in the format of \"" + APath + "\".");
}

std::vector<Reference<css::frame::XModel>>& Documents_Of(TOffice_Object* AApplication) {
  // Throws OFFICE_ARGUMENT when the handle is not an application.
  TApplication& Application = Object_Of<TApplication>(AApplication, "an application");
  // Refreshed first, so counts, numbers and the active document reflect what the suite has open
  // now. The reference returned points into the process's list and changes with the next refresh.
  Application.Process->Refresh_Documents();
  return Application.Process->Documents;
}

void Forget_Document(TProcess& AProcess, const Reference<css::frame::XModel>& AModel) {
  auto& v = AProcess.Documents;
  // Erase-remove drops every equal entry. A model that is not in the list leaves the list
  // unchanged.
  v.erase(std::remove(v.begin(), v.end(), AModel), v.end());
}

// Excel's cell values: numbers, texts, or nothing; a formula gives its result
// and an error result gives Null.
void Cell_Value(const Reference<css::table::XCell>& ACell, TOffice_Value& AValue) {
  // Reset, so an empty cell returns the zeroed value.
  AValue = TOffice_Value{};
  auto Text = [&] {
    Reference<css::text::XTextRange> Range(ACell, UNO_QUERY_THROW);
    AValue.iKind = OFFICE_VALUE_TEXT;
    AValue.sText = Copy_Text(To_UTF8(Range->getString()));
  };
  switch (ACell->getType()) {
    case css::table::CellContentType_EMPTY:
      return;
    case css::table::CellContentType_VALUE:
      AValue.iKind = OFFICE_VALUE_DOUBLE;
      // Dates and times are also VALUE cells and come back as their serial numbers.
      AValue.dDouble = ACell->getValue();
      return;
    case css::table::CellContentType_TEXT:
      Text();
      return;
    // Formula cells: the type of the result decides how the cell is read.
    default: {
      Reference<css::beans::XPropertySet> Properties(ACell, UNO_QUERY_THROW);
      sal_Int32 iResult = 0;
      Properties->getPropertyValue("FormulaResultType2") >>= iResult;
      // A cell error or an error result gives NULL, whatever the result type.
      if (ACell->getError() != 0 || iResult == css::sheet::FormulaResult::ERROR) {
        AValue.iKind = OFFICE_VALUE_NULL;
      } else if (iResult == css::sheet::FormulaResult::STRING) {
        Text();
      } else {
        AValue.iKind = OFFICE_VALUE_DOUBLE;
        AValue.dDouble = ACell->getValue();
      }
    }
  }
}

Reference<css::table::XCellRange> Range_Of(TOffice_Object* ASheet, const char* ARange) {
  TSheet& Sheet = Object_Of<TSheet>(ASheet, "a worksheet");
  if (!ARange || !*ARange) throw TFailure(OFFICE_ARGUMENT, "The range name is empty.");
  Reference<css::table::XCellRange> Cells(Sheet.Sheet, UNO_QUERY_THROW);
  // The name is read in the sheet's own notation, for example "B2" or "A1:C3". An exception raised
  // by the suite reaches Guarded and becomes OFFICE_FAILED.
  Reference<css::table::XCellRange> Range = Cells->getCellRangeByName(To_OUString(ARange));
  if (!Range.is()) throw TFailure(OFFICE_ARGUMENT, std::string("\"") + ARange + "\" names no range.");
  return Range;
}

Reference<css::frame::XModel> Find_Document(TOffice_Object* AApplication, const char* AName) {
  std::string sName = AName ? AName : "";
  // Strips one pair of single quotes, so "'Book 1.ods'" is looked up as "Book 1.ods".
  if (sName.size() >= 2 && sName.front() == '\'' && sName.back() == '\'') sName = sName.substr(1, sName.size() - 2);
  OUString sWanted = To_OUString(sName.c_str());
  const auto& Documents = Documents_Of(AApplication);
  // The file name as shown, else the name without its extension.
  for (int iPass = 0; iPass < 2; ++iPass)
    for (auto it = Documents.rbegin(); it != Documents.rend(); ++it) {
      // The first pass compares full names and the second compares names without their extension,
      // each pass going from the newest document to the oldest. A full match in any document beats
      // a match without the extension, and between two equal names the more recently active
      // document wins.
      OUString sShown = To_OUString(Document_Name(*it).c_str());
      if (iPass == 1) {
        // iDot > 0 keeps a name that only starts with a dot, such as ".notes", whole. "Report.ods"
        // becomes "Report".
        sal_Int32 iDot = sShown.lastIndexOf('.');
        if (iDot > 0) sShown = sShown.copy(0, iDot);
      }
      if (sShown.equalsIgnoreAsciiCase(sWanted)) return *it;
    }
  throw TFailure(OFFICE_NOT_FOUND, "No open document is named \"" + sName + "\".");
}

Reference<css::text::XTextRange> Bookmark_Range(TOffice_Object* ADocument, const char* AName) {
  // Throws OFFICE_ARGUMENT when the handle is not a document.
  TDocument& Document = Object_Of<TDocument>(ADocument, "a document");
  Reference<css::text::XBookmarksSupplier> Supplier(Document.Model, UNO_QUERY);
  if (!Supplier.is()) throw TFailure(OFFICE_ARGUMENT, "The document is not a text document.");
  Reference<css::container::XNameAccess> Bookmarks = Supplier->getBookmarks();
  OUString sWanted = To_OUString(AName);
  // Scans every name, because the match ignores ASCII case, which getByName does not. The first
  // match in the suite's order is used.
  for (const OUString& s : Bookmarks->getElementNames())
    if (s.equalsIgnoreAsciiCase(sWanted)) {
      Reference<css::text::XTextContent> Content(Bookmarks->getByName(s), UNO_QUERY_THROW);
      // The anchor is the text range the bookmark marks. For a point bookmark it is empty.
      return Content->getAnchor();
    }
  throw TFailure(OFFICE_NOT_FOUND, std::string("The document has no bookmark \"") + (AName ? AName : "") + "\".");
}

}  // namespace

extern "C" {

int Office_Connect(const char* APipe_Name, TOffice_Object** AApplication, char** AMessage) {
  // Cleared before Guarded, so the caller sees null after any failure, including a missing message
  // pointer.
  if (AApplication) *AApplication = nullptr;
  return Guarded(AMessage, [&] {
    Check_Out(AApplication);
    if (!APipe_Name || !*APipe_Name) throw TFailure(OFFICE_ARGUMENT, "The pipe name is empty.");
    Reference<css::bridge::XUnoUrlResolver> Resolver = css::bridge::UnoUrlResolver::create(Local_Context());
    Reference<css::uno::XInterface> Remote;
    try {
      // Connects over a named pipe with the URP protocol and asks for the remote process's
      // component context.
      Remote = Resolver->resolve("uno:pipe,name=" + To_OUString(APipe_Name) + ";urp;StarOffice.ComponentContext");
    } catch (const css::connection::NoConnectException& e) {
      // Only a failed connection gets its own code. Every other failure of the bridge becomes
      // OFFICE_FAILED in Guarded.
      throw TFailure(OFFICE_NOT_REACHED, Describe(e));
    }
    // Each connection gets its own process record. Every handle made from it shares the record
    // through the shared_ptr.
    auto pProcess = std::make_shared<TProcess>();
    pProcess->Context.set(Remote, UNO_QUERY_THROW);
    // The desktop is created in the remote context, so it is the remote process's desktop.
    pProcess->Desktop = css::frame::Desktop::create(pProcess->Context);
    auto* p = new TApplication();
    p->Process = pProcess;
    *AApplication = p;
  });
}

int Office_Terminate(TOffice_Object* AApplication, char** AMessage) {
  return Guarded(AMessage, [&] {
    TApplication& Application = Object_Of<TApplication>(AApplication, "an application");
    // Starts at true, so a DisposedException counts as the process having ended.
    bool bEnded = true;
    try {
      // The suite returns false when one of its listeners refuses to end.
      bEnded = Application.Process->Desktop->terminate();
    } catch (const css::lang::DisposedException&) {
      // The process went while answering: it has ended.
    }
    // Cleared whether or not the suite agreed to end, before the refusal is reported.
    Application.Process->Documents.clear();
    if (!bEnded) throw TFailure(OFFICE_FAILED, "The office suite refused to end.");
  });
}

void Office_Release(TOffice_Object* AObject) {
  try {
    // A null pointer is allowed. Deleting the last handle of a process also releases the process's
    // references to the remote suite.
    delete AObject;
  } catch (...) {
  }
}

}  // extern "C"

namespace {
// Loads hidden (a shown document ends the headless suite), macros allowed.
void Load_Document(TOffice_Object* AApplication, const char* APath, bool AAs_Template, TOffice_Object** ADocument) {
  // The out pointer and the application handle are both checked before the file is touched.
  Check_Out(ADocument);
  TApplication& Application = Object_Of<TApplication>(AApplication, "an application");
  if (!APath || !*APath) throw TFailure(OFFICE_ARGUMENT, "The document path is empty.");
  Reference<css::frame::XComponentLoader> Loader(Application.Process->Desktop, UNO_QUERY_THROW);
  // "_blank" opens the document in a new frame. With AsTemplate true, a template opens as a new
  // untitled document based on it.
  Reference<css::lang::XComponent> Component = Loader->loadComponentFromURL(
      Path_To_URL(APath), "_blank", 0,
      Properties({Property("Hidden", Any(true)), Property("AsTemplate", Any(AAs_Template)),
                  Property("MacroExecutionMode", Any(css::document::MacroExecMode::ALWAYS_EXECUTE_NO_WARN))}));
  Reference<css::frame::XModel> Model(Component, UNO_QUERY);
  if (!Model.is()) throw TFailure(OFFICE_FAILED, std::string("The file \"") + APath + "\" could not be opened.");
  // The refresh may append other documents that the suite opened on its own. Moving the new model
  // to the end afterwards makes sure it is the last entry, even if the desktop listed it before
  // them.
  Application.Process->Refresh_Documents();
  // The document just opened is the active one.
  Forget_Document(*Application.Process, Model);
  Application.Process->Documents.push_back(Model);
  *ADocument = New_Document(Application.Process, Model);
}

// The documents a macro is looked for in: the one named, else every open one, the newest first.
std::vector<Reference<css::frame::XModel>> Macro_Candidates(TOffice_Object* AApplication, const char* ADocument_Name) {
  // A named document that is not open throws NOT_FOUND from Find_Document, rather than falling
  // back to the other documents.
  if (ADocument_Name && *ADocument_Name) return {Find_Document(AApplication, ADocument_Name)};
  const auto& Documents = Documents_Of(AApplication);
  // A reversed copy, so the newest document comes first and later changes to the process's list do
  // not affect the callers' loops.
  return std::vector<Reference<css::frame::XModel>>(Documents.rbegin(), Documents.rend());
}

}  // namespace

extern "C" {

int Office_Open_Document(TOffice_Object* AApplication, const char* APath, TOffice_Object** ADocument,
                         char** AMessage) {
  if (ADocument) *ADocument = nullptr;
  // Opens the file itself: the last argument is false, so the document opens as it is and not as a
  // template.
  return Guarded(AMessage, [&] { Load_Document(AApplication, APath, false, ADocument); });
}

int Office_New_Document(TOffice_Object* AApplication, const char* ATemplate_Path, TOffice_Object** ADocument,
                        char** AMessage) {
  if (ADocument) *ADocument = nullptr;
  // The file is opened as a template, so the suite creates a new untitled document from it.
  return Guarded(AMessage, [&] { Load_Document(AApplication, ATemplate_Path, true, ADocument); });
}

int Office_Activate_Document(TOffice_Object* ADocument, char** AMessage) {
  return Guarded(AMessage, [&] {
    TDocument& Document = Object_Of<TDocument>(ADocument, "a document");
    Document.Process->Refresh_Documents();
    Reference<css::frame::XController> Controller = Document.Model->getCurrentController();
    // A document without a controller or frame skips the activation but still becomes the last
    // entry, which this plug-in treats as the active document.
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

int Office_Get_Document(TOffice_Object* AApplication, int32_t AIndex, TOffice_Object** ADocument, char** AMessage) {
  if (ADocument) *ADocument = nullptr;
  return Guarded(AMessage, [&] {
    Check_Out(ADocument);
    const auto& Documents = Documents_Of(AApplication);
    // Numbers run from 1 for the oldest document to the count for the active one. For example,
    // with three documents, 3 gives the last entry, index 2.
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
    // Without a path, the document is stored where it was loaded or last saved.
    if (!APath || !*APath) {
      if (!Storable->hasLocation()) throw TFailure(OFFICE_NO_LOCATION, "The document was never saved.");
      Storable->store();
      return;
    }
    std::string sPath = APath;
    // The filter is chosen before anything is written, so an unknown extension fails without a
    // file being created.
    const char* sFilter = Filter_For(Document.Model, sPath);
    if (Extension(sPath) == "pdf") {
      // storeToURL exports a copy, so the document keeps its location and its name.
      Storable->storeToURL(Path_To_URL(sPath),
                           Properties({Property("FilterName", Any(OUString::createFromAscii(sFilter)))}));
    } else {
      // storeAsURL moves the document to the new path, so later plain saves and Document_Name use
      // that path. Overwrite replaces a file that already exists.
      Storable->storeAsURL(Path_To_URL(sPath),
                           Properties({Property("FilterName", Any(OUString::createFromAscii(sFilter))),
                                       Property("Overwrite", Any(true))}));
    }
  });
}

int Office_Close_Document(TOffice_Object* ADocument, int32_t ASave, char** AMessage) {
  return Guarded(AMessage, [&] {
    TDocument& Document = Object_Of<TDocument>(ADocument, "a document");
    if (ASave) {
      Reference<css::util::XModifiable> Modifiable(Document.Model, UNO_QUERY);
      Reference<css::frame::XStorable> Storable(Document.Model, UNO_QUERY);
      // Saves only a modified document that already has a location. A document that has never been
      // saved closes without saving and without an error.
      if (Modifiable.is() && Modifiable->isModified() && Storable.is() && Storable->hasLocation()) Storable->store();
    }
    Reference<css::util::XCloseable> Closeable(Document.Model, UNO_QUERY_THROW);
    // With true, a close listener that refuses the close takes over the task of closing the
    // document later.
    Closeable->close(true);
    // Removed from the list at once, without waiting for the next refresh.
    Forget_Document(*Document.Process, Document.Model);
  });
}

int Office_Get_Sheet(TOffice_Object* ADocument, const char* AName, TOffice_Object** ASheet, char** AMessage) {
  if (ASheet) *ASheet = nullptr;
  return Guarded(AMessage, [&] {
    Check_Out(ASheet);
    TDocument& Document = Object_Of<TDocument>(ADocument, "a document");
    Reference<css::sheet::XSpreadsheetDocument> Workbook(Document.Model, UNO_QUERY);
    if (!Workbook.is()) throw TFailure(OFFICE_ARGUMENT, "The document is not a workbook.");
    Reference<css::container::XNameAccess> Sheets(Workbook->getSheets(), UNO_QUERY_THROW);
    // A null or empty name matches the first sheet in the order the suite lists them. Otherwise
    // the first sheet whose name matches, ignoring ASCII case, is chosen.
    OUString sWanted = To_OUString(AName);
    // No name: the first sheet.
    for (const OUString& s : Sheets->getElementNames())
      if (sWanted.isEmpty() || s.equalsIgnoreAsciiCase(sWanted)) {
        auto* p = new TSheet();
        p->Process = Document.Process;
        p->Sheet.set(Sheets->getByName(s), UNO_QUERY_THROW);
        // The workbook is recorded here, unlike for a sheet a macro returned, so
        // Office_Insert_Cell_Picture can create shapes without searching for it.
        p->Model = Document.Model;
        *ASheet = p;
        return;
      }
    throw TFailure(OFFICE_NOT_FOUND, std::string("The workbook has no sheet \"") + (AName ? AName : "") + "\".");
  });
}

int Office_Get_Cell(TOffice_Object* ASheet, int32_t ARow, int32_t AColumn, TOffice_Value* AValue, char** AMessage) {
  if (AValue) *AValue = TOffice_Value{};
  return Guarded(AMessage, [&] {
    Check_Out(AValue);
    TSheet& Sheet = Object_Of<TSheet>(ASheet, "a worksheet");
    if (ARow < 1 || AColumn < 1) throw TFailure(OFFICE_ARGUMENT, "Rows and columns are numbered from 1.");
    // getCellByPosition takes the column first and counts from 0, so row 1, column 1 is position
    // (0, 0).
    Cell_Value(Sheet.Sheet->getCellByPosition(AColumn - 1, ARow - 1), *AValue);
  });
}

int Office_Get_Range(TOffice_Object* ASheet, const char* ARange, TOffice_Value* AValue, char** AMessage) {
  if (AValue) *AValue = TOffice_Value{};
  return Guarded(AMessage, [&] {
    Check_Out(AValue);
    Reference<css::table::XCellRange> Range = Range_Of(ASheet, ARange);
    Reference<css::sheet::XCellRangeAddressable> Address(Range, UNO_QUERY_THROW);
    css::table::CellRangeAddress a = Address->getRangeAddress();
    // Only a single cell is read. "B2" passes and "B2:C3" is rejected.
    if (a.StartRow != a.EndRow || a.StartColumn != a.EndColumn)
      throw TFailure(OFFICE_ARGUMENT, std::string("The range \"") + ARange + "\" holds several cells.");
    Cell_Value(Range->getCellByPosition(0, 0), *AValue);
  });
}

int Office_Set_Range(TOffice_Object* ASheet, const char* ARange, const TOffice_Value* AValue, char** AMessage) {
  return Guarded(AMessage, [&] {
    if (!AValue) throw TFailure(OFFICE_ARGUMENT, "The value is missing.");
    Reference<css::table::XCellRange> Range = Range_Of(ASheet, ARange);
    Reference<css::sheet::XCellRangeAddressable> Address(Range, UNO_QUERY_THROW);
    css::table::CellRangeAddress a = Address->getRangeAddress();
    // The size comes from the range's address: "A1:C2" gives 2 rows and 3 columns.
    sal_Int32 iRows = a.EndRow - a.StartRow + 1;
    sal_Int32 iColumns = a.EndColumn - a.StartColumn + 1;
    switch (AValue->iKind) {
      case OFFICE_VALUE_EMPTY:
      case OFFICE_VALUE_NULL: {
        using namespace css::sheet::CellFlags;
        // Clears values, dates, texts and formulas, but keeps formats and notes.
        Reference<css::sheet::XSheetOperation>(Range, UNO_QUERY_THROW)->clearContents(VALUE | DATETIME | STRING | FORMULA);
        return;
      }
      case OFFICE_VALUE_TEXT: {
        // Typed input: numbers and formulas are read as such.
        Sequence<OUString> Row(iColumns);
        std::fill(Row.getArray(), Row.getArray() + iColumns, To_OUString(AValue->sText));
        Sequence<Sequence<OUString>> Rows(iRows);
        std::fill(Rows.getArray(), Rows.getArray() + iRows, Row);
        Reference<css::sheet::XCellRangeFormula>(Range, UNO_QUERY_THROW)->setFormulaArray(Rows);
        return;
      }
      case OFFICE_VALUE_BOOLEAN:
      case OFFICE_VALUE_INTEGER:
      case OFFICE_VALUE_DOUBLE: {
        // All three kinds are written as doubles: an integer is converted, and a boolean gives 1
        // or 0.
        double d = AValue->iKind == OFFICE_VALUE_DOUBLE    ? AValue->dDouble
                   : AValue->iKind == OFFICE_VALUE_INTEGER ? static_cast<double>(AValue->iInteger)
                                                           : (AValue->iInteger ? 1.0 : 0.0);
        Sequence<Any> Row(iColumns);
        std::fill(Row.getArray(), Row.getArray() + iColumns, Any(d));
        Sequence<Sequence<Any>> Rows(iRows);
        std::fill(Rows.getArray(), Rows.getArray() + iRows, Row);
        Reference<css::sheet::XCellRangeData>(Range, UNO_QUERY_THROW)->setDataArray(Rows);
        return;
      }
      default:
        throw TFailure(OFFICE_ARGUMENT, "A cell cannot hold an object.");
    }
  });
}

int Office_Used_Area(TOffice_Object* ASheet, int32_t* ALast_Row, int32_t* ALast_Column, char** AMessage) {
  if (ALast_Row) *ALast_Row = -1;
  if (ALast_Column) *ALast_Column = -1;
  return Guarded(AMessage, [&] {
    Check_Out(ALast_Row);
    Check_Out(ALast_Column);
    TSheet& Sheet = Object_Of<TSheet>(ASheet, "a worksheet");
    using namespace css::sheet::CellFlags;
    Reference<css::sheet::XCellRangesQuery> Query(Sheet.Sheet, UNO_QUERY_THROW);
    // Only cells with content count. Formats alone do not.
    Reference<css::sheet::XSheetCellRanges> Found = Query->queryContentCells(VALUE | DATETIME | STRING | FORMULA);
    // The result is the 1-based last row and last column over every block found, even when they
    // lie apart. For example, content at B2 and D10 gives row 10 and column 4. An empty sheet
    // leaves both at -1.
    for (const css::table::CellRangeAddress& a : Found->getRangeAddresses()) {
      *ALast_Row = std::max(*ALast_Row, a.EndRow + 1);
      *ALast_Column = std::max(*ALast_Column, a.EndColumn + 1);
    }
  });
}

int Office_Run_Macro(TOffice_Object* AApplication, const char* ADocument_Name, const char* AMacro,
                     const TOffice_Value* AInputs, int32_t ACount, TOffice_Value* AResult, char** AMessage) {
  if (AResult) *AResult = TOffice_Value{};
  return Guarded(AMessage, [&] {
    Check_Out(AResult);
    if (!AMacro || !*AMacro) throw TFailure(OFFICE_ARGUMENT, "The macro name is empty.");
    // A positive count needs an input array. Zero inputs may come with a null pointer.
    if (ACount < 0 || (ACount > 0 && !AInputs)) throw TFailure(OFFICE_ARGUMENT, "The inputs are missing.");
    const std::vector<Reference<css::frame::XModel>> Candidates = Macro_Candidates(AApplication, ADocument_Name);
    Sequence<Any> Inputs(ACount);
    // Converted once, and the same inputs go to whichever document is found to have the macro.
    for (int32_t i = 0; i < ACount; ++i) Inputs.getArray()[i] = Value_To_Any(AInputs[i]);
    for (const auto& Model : Candidates) {
      TMacro Macro;
      // Documents without the macro are skipped. The first one that has it runs it, and a failure
      // of the macro is reported at once, without trying the other documents.
      if (!Find_Macro(Model, AMacro, Macro)) continue;
      Any Result = Run_Macro(Model, Macro, Inputs);
      // Objects in the result become new handles of the application's process, which the caller
      // releases.
      Any_To_Value(Result, AApplication->Process, *AResult);
      return;
    }
    throw TFailure(OFFICE_NOT_FOUND, std::string("The macro \"") + AMacro + "\" was not found.");
  });
}

int Office_Set_Bookmark_Text(TOffice_Object* ADocument, const char* AName, const char* AText, char** AMessage) {
  // Replaces the text the bookmark marks. A null text writes an empty one.
  return Guarded(AMessage, [&] { Bookmark_Range(ADocument, AName)->setString(To_OUString(AText)); });
}

int Office_Get_Bookmark_Text(TOffice_Object* ADocument, const char* AName, char** AText, char** AMessage) {
  if (AText) *AText = nullptr;
  return Guarded(AMessage, [&] {
    Check_Out(AText);
    *AText = Copy_Text(To_UTF8(Bookmark_Range(ADocument, AName)->getString()));
  });
}

// std::free ignores a null pointer.
void Office_Free(char* AText) { std::free(AText); }

void Office_Free_Value(TOffice_Value* AValue) {
  if (!AValue) return;
  // Both pointers are freed whatever the kind. This works because every value this plug-in
  // produces starts zeroed, so a field that is not used is null.
  std::free(AValue->sText);
  Office_Release(AValue->pObject);
  *AValue = TOffice_Value{};
}

}  // extern "C"

// Reports: cells, pictures and blocks of workbooks; selections of text
// documents.
namespace {

// A range of a text document's text that report writers move along.
struct TSelection : TOffice_Object {
  // The document that works as the service factory for the tables and pictures inserted at the
  // selection.
  Reference<css::frame::XModel> Model;
  // The selection's range. Moves and writes change it.
  Reference<css::text::XTextCursor> Cursor;
};

Reference<css::table::XCell> Cell_Of(TOffice_Object* ASheet, int32_t ARow, int32_t AColumn) {
  TSheet& Sheet = Object_Of<TSheet>(ASheet, "a worksheet");
  // Counting starts at 1 for callers and at 0 for the suite, so the position passed is (AColumn -
  // 1, ARow - 1).
  if (ARow < 1 || AColumn < 1) throw TFailure(OFFICE_ARGUMENT, "Rows and columns are numbered from 1.");
  return Sheet.Sheet->getCellByPosition(AColumn - 1, ARow - 1);
}

Reference<css::beans::XPropertySet> Row_Of(TOffice_Object* ASheet, int32_t ARow) {
  TSheet& Sheet = Object_Of<TSheet>(ASheet, "a worksheet");
  Reference<css::table::XColumnRowRange> Range(Sheet.Sheet, UNO_QUERY_THROW);
  // There is no check of ARow here: Office_Get_Cell_Size and Office_Insert_Cell_Picture pass the
  // row through Cell_Of first, which rejects rows below 1.
  return Reference<css::beans::XPropertySet>(Range->getRows()->getByIndex(ARow - 1), UNO_QUERY_THROW);
}

Reference<css::beans::XPropertySet> Column_Of(TOffice_Object* ASheet, int32_t AColumn) {
  TSheet& Sheet = Object_Of<TSheet>(ASheet, "a worksheet");
  if (AColumn < 1) throw TFailure(OFFICE_ARGUMENT, "Columns are numbered from 1.");
  Reference<css::table::XColumnRowRange> Range(Sheet.Sheet, UNO_QUERY_THROW);
  return Reference<css::beans::XPropertySet>(Range->getColumns()->getByIndex(AColumn - 1), UNO_QUERY_THROW);
}

// The widest or tallest picture placed, in 1/100 mm (10 m): beyond it a
// size is an error of the file, not a picture.
constexpr int64_t iLargest_Picture = 1000000;
// A sheet keeps a row height below 65535 (1/100 mm) and wraps a larger one
// to a small or zero height.
constexpr double dTallest_Row = 65000;

// The picture of a file and its size in 1/100 mm (from its pixels at 96 dpi
// when it tells no size of its own).
Reference<css::graphic::XGraphic> Load_Graphic(const std::shared_ptr<TProcess>& AProcess, const char* APath,
                                               css::awt::Size& ASize) {
  // A null path and an empty path are both rejected before the file system is asked.
  if (!APath || !*APath) throw TFailure(OFFICE_ARGUMENT, "The picture path is empty.");
  // Only a plain file: the suite would wait forever on a pipe and read a
  // folder or a device as a picture.
  std::error_code Error;
  if (!std::filesystem::is_regular_file(APath, Error))
    throw TFailure(OFFICE_NOT_FOUND, std::string("\"") + APath + "\" is not a picture file.");
  Reference<css::graphic::XGraphicProvider> Provider = css::graphic::GraphicProvider::create(AProcess->Context);
  Reference<css::graphic::XGraphic> Graphic =
      Provider->queryGraphic(Properties({Property("URL", Any(Path_To_URL(APath)))}));
  if (!Graphic.is()) throw TFailure(OFFICE_FAILED, std::string("\"") + APath + "\" holds no picture.");
  Reference<css::beans::XPropertySet> Info(Graphic, UNO_QUERY_THROW);
  css::awt::Size Stated;
  Info->getPropertyValue("Size100thMM") >>= Stated;
  int64_t iWidth = Stated.Width, iHeight = Stated.Height;
  if (iWidth <= 0 || iHeight <= 0) {
    css::awt::Size Pixels;
    Info->getPropertyValue("SizePixel") >>= Pixels;
    iWidth = int64_t{Pixels.Width} * 2540 / 96;
    iHeight = int64_t{Pixels.Height} * 2540 / 96;
  }
  // Reached when neither the stated size nor the pixel size is positive.
  if (iWidth <= 0 || iHeight <= 0) throw TFailure(OFFICE_FAILED, std::string("\"") + APath + "\" has no size.");
  if (iWidth > iLargest_Picture || iHeight > iLargest_Picture)
    throw TFailure(OFFICE_FAILED, std::string("\"") + APath + "\" is too large to be placed.");
  // The check above keeps both sides at or below 1000000, so they fit in sal_Int32.
  ASize = css::awt::Size(static_cast<sal_Int32>(iWidth), static_cast<sal_Int32>(iHeight));
  return Graphic;
}

// Throws OFFICE_ARGUMENT when the handle is not a selection.
TSelection& Selection_Of(TOffice_Object* ASelection) { return Object_Of<TSelection>(ASelection, "a selection"); }

// The cursor itself serves as the insertion range for the text calls.
Reference<css::text::XTextRange> Here(const Reference<css::text::XTextCursor>& ACursor) {
  return Reference<css::text::XTextRange>(ACursor, UNO_QUERY_THROW);
}

// A text where CR, LF and CR LF each end a paragraph, inserted at the
// collapsed cursor, which ends after it.
void Insert_Text(const Reference<css::text::XTextCursor>& ACursor, const std::string& AText) {
  Reference<css::text::XText> Text = ACursor->getText();
  size_t iStart = 0;
  // The loop runs one step past the end so the last piece is written. For "a\r\nb\n" it inserts
  // "a", a break (and skips the '\n' of the CR LF), then "b" and a break, with nothing after. An
  // empty text inserts nothing.
  for (size_t i = 0; i <= AText.size(); ++i) {
    if (i < AText.size() && AText[i] != '\r' && AText[i] != '\n') continue;
    // i > iStart skips empty pieces, so two line ends in a row give two breaks and no empty
    // string.
    if (i > iStart) Text->insertString(Here(ACursor), To_OUString(AText.substr(iStart, i - iStart).c_str()), false);
    if (i < AText.size()) {
      Text->insertControlCharacter(Here(ACursor), css::text::ControlCharacter::PARAGRAPH_BREAK, false);
      if (AText[i] == '\r' && i + 1 < AText.size() && AText[i + 1] == '\n') ++i;
    }
    iStart = i + 1;
  }
}

// Replaces the selection by nothing and collapses it.
void Clear_Selection(TSelection& ASelection) {
  // Writing an empty string deletes the selected text, and collapsing leaves the cursor where that
  // text was.
  ASelection.Cursor->setString(OUString());
  ASelection.Cursor->collapseToEnd();
}

Reference<css::lang::XMultiServiceFactory> Factory_Of(const TSelection& ASelection) {
  // Throws when the model cannot create services.
  return Reference<css::lang::XMultiServiceFactory>(ASelection.Model, UNO_QUERY_THROW);
}

css::table::BorderLine2 Line(sal_Int16 AStyle, sal_uInt32 AWidth) {
  css::table::BorderLine2 b;
  b.LineStyle = AStyle;
  b.LineWidth = AWidth;
  // A single line: the outer width equals the whole width, in 1/100 mm. Colour 0 is black.
  b.OuterLineWidth = static_cast<sal_Int16>(AWidth);
  b.Color = 0;
  return b;
}

}  // namespace

extern "C" {

int Office_Set_Cell(TOffice_Object* ASheet, int32_t ARow, int32_t AColumn, const TOffice_Value* AValue,
                    char** AMessage) {
  return Guarded(AMessage, [&] {
    if (!AValue) throw TFailure(OFFICE_ARGUMENT, "The value is missing.");
    Reference<css::table::XCell> Cell = Cell_Of(ASheet, ARow, AColumn);
    switch (AValue->iKind) {
      case OFFICE_VALUE_EMPTY:
      case OFFICE_VALUE_NULL:
        // An empty formula empties the cell.
        Cell->setFormula(OUString());
        return;
      case OFFICE_VALUE_TEXT:
        // As a text, whatever it looks like.
        Reference<css::text::XTextRange>(Cell, UNO_QUERY_THROW)->setString(To_OUString(AValue->sText));
        return;
      case OFFICE_VALUE_BOOLEAN:
      case OFFICE_VALUE_INTEGER:
        // A boolean is stored as 1 or 0.
        Cell->setValue(AValue->iKind == OFFICE_VALUE_INTEGER ? static_cast<double>(AValue->iInteger)
                                                             : (AValue->iInteger ? 1.0 : 0.0));
        return;
      case OFFICE_VALUE_DOUBLE:
        Cell->setValue(AValue->dDouble);
        return;
      default:
        throw TFailure(OFFICE_ARGUMENT, "A cell cannot hold an object.");
    }
  });
}

int Office_Set_Cell_Bold(TOffice_Object* ASheet, int32_t ARow, int32_t AColumn, int32_t ABold, char** AMessage) {
  return Guarded(AMessage, [&] {
    Reference<css::beans::XPropertySet> Cell(Cell_Of(ASheet, ARow, AColumn), UNO_QUERY_THROW);
    // The weight applies to the whole cell's text.
    Cell->setPropertyValue("CharWeight", Any(ABold ? css::awt::FontWeight::BOLD : css::awt::FontWeight::NORMAL));
  });
}

int Office_Set_Column_Width(TOffice_Object* ASheet, int32_t AColumn, double AChars, char** AMessage) {
  return Guarded(AMessage, [&] {
    // The test also rejects NaN, for which every comparison is false.
    if (!(AChars >= 0 && AChars <= 255)) throw TFailure(OFFICE_ARGUMENT, "A column is 0 to 255 characters wide.");
    // The width of one character of the default font, about 1.9 mm, and
    // the margins of the cell.
    Column_Of(ASheet, AColumn)->setPropertyValue("Width", Any(static_cast<sal_Int32>(AChars * 190 + 50)));
  });
}

int Office_Get_Cell_Size(TOffice_Object* ASheet, int32_t ARow, int32_t AColumn, int32_t* AWidth, int32_t* AHeight,
                         char** AMessage) {
  if (AWidth) *AWidth = 0;
  if (AHeight) *AHeight = 0;
  return Guarded(AMessage, [&] {
    Check_Out(AWidth);
    Check_Out(AHeight);
    // Called only to check the row and column before they are used as indices, so a bad one gives
    // OFFICE_ARGUMENT.
    Cell_Of(ASheet, ARow, AColumn);
    sal_Int32 iWidth = 0, iHeight = 0;
    // Both sizes are in 1/100 mm.
    Column_Of(ASheet, AColumn)->getPropertyValue("Width") >>= iWidth;
    Row_Of(ASheet, ARow)->getPropertyValue("Height") >>= iHeight;
    *AWidth = iWidth;
    *AHeight = iHeight;
  });
}

int Office_Insert_Cell_Picture(TOffice_Object* ASheet, int32_t ARow, int32_t AColumn, const char* APath,
                               char** AMessage) {
  return Guarded(AMessage, [&] {
    TSheet& Sheet = Object_Of<TSheet>(ASheet, "a worksheet");
    Reference<css::table::XCell> Cell = Cell_Of(ASheet, ARow, AColumn);
    css::awt::Size Size;
    // The picture is loaded and checked before anything is added to the sheet, so a bad file
    // changes nothing.
    Reference<css::graphic::XGraphic> Graphic = Load_Graphic(Sheet.Process, APath, Size);
    Reference<css::beans::XPropertySet> Column = Column_Of(ASheet, AColumn);
    Reference<css::beans::XPropertySet> Row = Row_Of(ASheet, ARow);
    sal_Int32 iCell_Width = 0, iCell_Height = 0;
    Column->getPropertyValue("Width") >>= iCell_Width;
    Row->getPropertyValue("Height") >>= iCell_Height;
    // The picture fills the column's width and keeps its proportions. For example, a 4000 × 3000
    // picture in a 2000-wide column is 1500 tall.
    const double dHeight = static_cast<double>(Size.Height) / Size.Width * iCell_Width;
    // The negated test also rejects NaN and infinity.
    if (!(dHeight <= dTallest_Row))
      throw TFailure(OFFICE_FAILED, std::string("\"") + APath + "\" is too tall for a row at this column's width.");
    const auto iHeight = static_cast<sal_Int32>(dHeight);
    // A sheet a macro returned: the first open workbook with a sheet of its name.
    Reference<css::lang::XMultiServiceFactory> Factory(Sheet.Model, UNO_QUERY);
    const OUString sName = Reference<css::container::XNamed>(Sheet.Sheet, UNO_QUERY_THROW)->getName();
    if (!Factory.is()) {
      Sheet.Process->Refresh_Documents();
      // The first workbook in list order that has a sheet of that name is used.
      for (const auto& Model : Sheet.Process->Documents) {
        Reference<css::sheet::XSpreadsheetDocument> w(Model, UNO_QUERY);
        if (w.is() && w->getSheets()->hasByName(sName)) {
          Factory.set(Model, UNO_QUERY_THROW);
          break;
        }
      }
    }
    if (!Factory.is()) throw TFailure(OFFICE_NOT_FOUND, "The worksheet's workbook is not open.");
    Reference<css::drawing::XShape> Shape(Factory->createInstance("com.sun.star.drawing.GraphicObjectShape"),
                                          UNO_QUERY_THROW);
    // The sheet's only way to its draw page, deprecated or not.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
    Reference<css::drawing::XShapes> Page(
        Reference<css::drawing::XDrawPageSupplier>(Sheet.Sheet, UNO_QUERY_THROW)->getDrawPage(), UNO_QUERY_THROW);
#pragma GCC diagnostic pop
    // The shape joins the page first, and its picture, position and size are set afterwards.
    Page->add(Shape);
    // Placed on the sheet at the cell, not anchored to it: a picture
    // anchored to a cell through the API makes this suite save the sheet as
    // rows nested without end (a file of tens of gigabytes, never finished).
    Reference<css::beans::XPropertySet> Shape_Properties(Shape, UNO_QUERY_THROW);
    Shape_Properties->setPropertyValue("Graphic", Any(Graphic));
    css::awt::Point Position;
    // The cell's position on the sheet, in 1/100 mm.
    Reference<css::beans::XPropertySet>(Cell, UNO_QUERY_THROW)->getPropertyValue("Position") >>= Position;
    Shape->setPosition(Position);
    Shape->setSize(css::awt::Size(iCell_Width, iHeight));
    // The row only grows to fit the picture. A taller row keeps its height.
    if (iHeight > iCell_Height) Row->setPropertyValue("Height", Any(iHeight));
  });
}

int Office_Copy_Values(TOffice_Object* ASource, int32_t ARows, int32_t AColumns, TOffice_Object* ATarget, int32_t ARow,
                       int32_t AColumn, char** AMessage) {
  return Guarded(AMessage, [&] {
    TSheet& Source = Object_Of<TSheet>(ASource, "a worksheet");
    TSheet& Target = Object_Of<TSheet>(ATarget, "a worksheet");
    // The copy needs at least one row and one column, and the target cell is numbered from 1.
    if (ARows < 1 || AColumns < 1 || ARow < 1 || AColumn < 1)
      throw TFailure(OFFICE_ARGUMENT, "Rows and columns are numbered from 1.");
    Reference<css::table::XCellRange> From(Source.Sheet, UNO_QUERY_THROW);
    Reference<css::table::XCellRange> To(Target.Sheet, UNO_QUERY_THROW);
    // The source block always starts at A1. getDataArray gives values and texts only, with
    // formulas replaced by their results and formats left behind.
    Sequence<Sequence<Any>> Data =
        Reference<css::sheet::XCellRangeData>(From->getCellRangeByPosition(0, 0, AColumns - 1, ARows - 1),
                                              UNO_QUERY_THROW)
            ->getDataArray();
    // Example: 2 rows by 3 columns copied to row 5, column 2 reads A1:C2 and writes to columns 1
    // to 3 and rows 4 to 5 counted from 0, that is B5:D6.
    Reference<css::sheet::XCellRangeData>(
        To->getCellRangeByPosition(AColumn - 1, ARow - 1, AColumn + AColumns - 2, ARow + ARows - 2), UNO_QUERY_THROW)
        ->setDataArray(Data);
  });
}

int Office_Get_Cell_Text(TOffice_Object* ASheet, int32_t ARow, int32_t AColumn, char** AText, char** AMessage) {
  if (AText) *AText = nullptr;
  return Guarded(AMessage, [&] {
    Check_Out(AText);
    // A cell's text is its value through its number format; the width of
    // the column only changes how it is drawn.
    *AText = Copy_Text(To_UTF8(Reference<css::text::XTextRange>(Cell_Of(ASheet, ARow, AColumn), UNO_QUERY_THROW)
                                   ->getString()));
  });
}

int Office_Run_Macro_By_Reference(TOffice_Object* AApplication, const char* ADocument_Name, const char* AMacro,
                                  const TOffice_Value* AInputs, int32_t ACount, TOffice_Value* AOutputs,
                                  TOffice_Value* AResult, char** AMessage) {
  if (AResult) *AResult = TOffice_Value{};
  // Outputs are cleared only when given, and only for a count that is not negative.
  if (AOutputs)
    for (int32_t i = 0; i < ACount; ++i) AOutputs[i] = TOffice_Value{};
  return Guarded(AMessage, [&] {
    Check_Out(AResult);
    if (!AMacro || !*AMacro) throw TFailure(OFFICE_ARGUMENT, "The macro name is empty.");
    // With inputs to pass, an output array of the same length is required.
    if (ACount < 0 || (ACount > 0 && (!AInputs || !AOutputs))) throw TFailure(OFFICE_ARGUMENT, "The inputs are missing.");
    const std::vector<Reference<css::frame::XModel>> Candidates = Macro_Candidates(AApplication, ADocument_Name);
    Sequence<Any> Inputs(ACount);
    for (int32_t i = 0; i < ACount; ++i) Inputs.getArray()[i] = Value_To_Any(AInputs[i]);
    for (const auto& Model : Candidates) {
      TMacro Macro;
      if (!Find_Macro(Model, AMacro, Macro)) continue;
      Sequence<Any> After;
      Any Result = Run_Macro(Model, Macro, Inputs, &After);
      Any_To_Value(Result, AApplication->Process, *AResult);
      // Outputs past the length the macro returned stay empty. Objects become new handles of the
      // application's process.
      for (int32_t i = 0; i < ACount && i < After.getLength(); ++i)
        Any_To_Value(After[i], AApplication->Process, AOutputs[i]);
      return;
    }
    throw TFailure(OFFICE_NOT_FOUND, std::string("The macro \"") + AMacro + "\" was not found.");
  });
}

int Office_Select_Bookmark(TOffice_Object* ADocument, const char* AName, TOffice_Object** ASelection,
                           char** AMessage) {
  if (ASelection) *ASelection = nullptr;
  return Guarded(AMessage, [&] {
    Check_Out(ASelection);
    // Called before Object_Of, so it also checks that the handle is a document and that the
    // bookmark exists.
    Reference<css::text::XTextRange> Range = Bookmark_Range(ADocument, AName);
    TDocument& Document = Object_Of<TDocument>(ADocument, "a document");
    // Held by unique_ptr until the end, so an exception while the cursor is made does not leave
    // the new handle behind.
    auto p = std::make_unique<TSelection>();
    p->Process = Document.Process;
    p->Model = Document.Model;
    // The cursor spans the bookmark's text, so the new selection starts as exactly that text.
    p->Cursor = Range->getText()->createTextCursorByRange(Range);
    *ASelection = p.release();
  });
}

int Office_Selection_Set_Text(TOffice_Object* ASelection, const char* AText, char** AMessage) {
  return Guarded(AMessage, [&] {
    TSelection& Selection = Selection_Of(ASelection);
    Reference<css::text::XText> Text = Selection.Cursor->getText();
    Clear_Selection(Selection);
    // The start of the cleared spot, which is where the new text begins.
    Reference<css::text::XTextRange> Start = Selection.Cursor->getStart();
    Insert_Text(Selection.Cursor, AText ? AText : "");
    // The new text is the selection.
    Reference<css::text::XTextRange> End = Selection.Cursor->getEnd();
    // Selects from the old start to the end of the inserted text, so a later write replaces it.
    // Office_Selection_Type_Text instead leaves the cursor collapsed after the text.
    Selection.Cursor->gotoRange(Start, false);
    Selection.Cursor->gotoRange(End, true);
  });
}

int Office_Selection_Move(TOffice_Object* ASelection, int32_t ACount, int32_t AExtend, char** AMessage) {
  return Guarded(AMessage, [&] {
    TSelection& Selection = Selection_Of(ASelection);
    int32_t iCount = ACount < 0 ? -ACount : ACount;
    // When not extending, collapsing a selection counts as the first step. Moving a selection
    // right by 1 only collapses it to its end, and by 3 collapses it and then moves 2.
    if (!AExtend && !Selection.Cursor->isCollapsed() && iCount > 0) {
      if (ACount > 0) Selection.Cursor->collapseToEnd();
      else Selection.Cursor->collapseToStart();
      --iCount;
    }
    // A count of 0 changes nothing, not even a selection.
    if (iCount == 0) return;
    // Negative counts move left.
    if (ACount > 0) Selection.Cursor->goRight(static_cast<sal_Int16>(iCount), AExtend != 0);
    else Selection.Cursor->goLeft(static_cast<sal_Int16>(iCount), AExtend != 0);
  });
}

int Office_Selection_Type_Text(TOffice_Object* ASelection, const char* AText, char** AMessage) {
  return Guarded(AMessage, [&] {
    TSelection& Selection = Selection_Of(ASelection);
    // The typed text replaces the selection, and the cursor ends collapsed after it.
    Clear_Selection(Selection);
    Insert_Text(Selection.Cursor, AText ? AText : "");
  });
}

int Office_Selection_Type_Paragraph(TOffice_Object* ASelection, char** AMessage) {
  return Guarded(AMessage, [&] {
    TSelection& Selection = Selection_Of(ASelection);
    Clear_Selection(Selection);
    // The break replaces the selection, and the cursor ends after it.
    Selection.Cursor->getText()->insertControlCharacter(Here(Selection.Cursor),
                                                        css::text::ControlCharacter::PARAGRAPH_BREAK, false);
  });
}

int Office_Selection_Insert_Table(TOffice_Object* ASelection, int32_t ARows, int32_t AColumns,
                                  const char* const* ACells, int32_t ACentre_From, char** AMessage) {
  return Guarded(AMessage, [&] {
    TSelection& Selection = Selection_Of(ASelection);
    if (ARows < 1 || AColumns < 1 || ARows > 10000 || AColumns > 63)
      throw TFailure(OFFICE_ARGUMENT, "A table has 1 to 10000 rows and 1 to 63 columns.");
    Reference<css::text::XTextTable> Table(Factory_Of(Selection)->createInstance("com.sun.star.text.TextTable"),
                                           UNO_QUERY_THROW);
    // The size is set before insertion.
    Table->initialize(ARows, AColumns);
    // The table replaces the selection.
    Clear_Selection(Selection);
    Selection.Cursor->getText()->insertTextContent(Here(Selection.Cursor), Reference<css::text::XTextContent>(Table, UNO_QUERY_THROW), false);
    css::table::TableBorder2 Border;
    // There are no outer lines: only the lines between rows and between columns are drawn.
    Border.TopLine = Border.LeftLine = Border.BottomLine = Border.RightLine = Line(css::table::BorderLineStyle::NONE, 0);
    // 1.5 pt between rows, 0.5 pt between columns.
    Border.HorizontalLine = Line(css::table::BorderLineStyle::SOLID, 53);
    Border.VerticalLine = Line(css::table::BorderLineStyle::SOLID, 18);
    Border.IsTopLineValid = Border.IsLeftLineValid = Border.IsBottomLineValid = Border.IsRightLineValid = true;
    Border.IsHorizontalLineValid = Border.IsVerticalLineValid = true;
    Reference<css::beans::XPropertySet>(Table, UNO_QUERY_THROW)->setPropertyValue("TableBorder2", Any(Border));
    Reference<css::table::XCellRange> Cells(Table, UNO_QUERY_THROW);
    for (int32_t r = 0; r < ARows; ++r)
      for (int32_t c = 0; c < AColumns; ++c) {
        Reference<css::text::XText> Cell(Cells->getCellByPosition(c, r), UNO_QUERY_THROW);
        // Cells are read row by row: cell (r, c) is entry r * AColumns + c, so in a 2 × 3 table
        // row 1, column 2 is entry 5. A null array, a null entry or an empty text leaves the cell
        // empty.
        const char* s = ACells ? ACells[static_cast<size_t>(r) * static_cast<size_t>(AColumns) + static_cast<size_t>(c)] : nullptr;
        Reference<css::text::XTextCursor> Cursor = Cell->createTextCursor();
        if (s && *s) Insert_Text(Cursor, s);
        // ACentre_From is a column counted from 1. Cells from that column on are centred, so 2
        // centres every column but the first, and 0 or less centres none.
        if (ACentre_From > 0 && c + 1 >= ACentre_From) {
          Cursor->gotoStart(false);
          Cursor->gotoEnd(true);
          Reference<css::beans::XPropertySet>(Cursor, UNO_QUERY_THROW)
              ->setPropertyValue("ParaAdjust", Any(static_cast<sal_Int16>(css::style::ParagraphAdjust_CENTER)));
        }
      }
  });
}

int Office_Selection_Insert_Picture(TOffice_Object* ASelection, const char* APath, char** AMessage) {
  return Guarded(AMessage, [&] {
    TSelection& Selection = Selection_Of(ASelection);
    css::awt::Size Size;
    // The picture is loaded and checked before the selection is cleared, so a bad file leaves the
    // text unchanged.
    Reference<css::graphic::XGraphic> Graphic = Load_Graphic(Selection.Process, APath, Size);
    Reference<css::text::XTextContent> Picture(
        Factory_Of(Selection)->createInstance("com.sun.star.text.TextGraphicObject"), UNO_QUERY_THROW);
    Reference<css::beans::XPropertySet> Properties_Of_Picture(Picture, UNO_QUERY_THROW);
    Properties_Of_Picture->setPropertyValue("Graphic", Any(Graphic));
    // Anchored as a character, so the picture moves with the text around it.
    Properties_Of_Picture->setPropertyValue("AnchorType", Any(css::text::TextContentAnchorType_AS_CHARACTER));
    // The size comes from Load_Graphic, in 1/100 mm.
    Properties_Of_Picture->setPropertyValue("Width", Any(Size.Width));
    Properties_Of_Picture->setPropertyValue("Height", Any(Size.Height));
    Clear_Selection(Selection);
    Selection.Cursor->getText()->insertTextContent(Here(Selection.Cursor), Picture, false);
  });
}

int Office_Selection_Insert_File(TOffice_Object* ASelection, const char* APath, char** AMessage) {
  return Guarded(AMessage, [&] {
    TSelection& Selection = Selection_Of(ASelection);
    if (!APath || !*APath) throw TFailure(OFFICE_ARGUMENT, "The document path is empty.");
    // The inserted file's content replaces the selection.
    Clear_Selection(Selection);
    Reference<css::document::XDocumentInsertable>(Selection.Cursor, UNO_QUERY_THROW)
        ->insertDocumentFromURL(Path_To_URL(APath), Sequence<css::beans::PropertyValue>());
    // The next write goes after the inserted content, not over it.
    Selection.Cursor->collapseToEnd();
  });
}

}  // extern "C"
