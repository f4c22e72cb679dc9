// Office plug-in: the entry points over the suite's component bridge. Each
// entry point turns every failure into a code and a message.
#include "office/office_plugin.h"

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
#include <cstdlib>
#include <string_view>

#include "office/office_objects.h"

using namespace office;
using css::uno::Any;
using css::uno::Sequence;
using css::uno::UNO_QUERY;
using css::uno::UNO_QUERY_THROW;

namespace {

// A wrapped failure (a macro's run-time error) also tells the inner one.
std::string Describe(const css::uno::Exception& AError, const Any* AInner = nullptr) {
  std::string s = To_UTF8(AError.Message);
  css::uno::Exception Inner;
  if (AInner && (*AInner >>= Inner)) {
    std::string sInner = To_UTF8(Inner.Message);
    if (!sInner.empty() && sInner != s) s = s.empty() ? sInner : s + "\n" + sInner;
  }
  if (s.empty()) s = "The office suite failed without a message.";
  return s;
}

void Set_Message(char** AMessage, const std::string& AText) {
  if (AMessage) *AMessage = Copy_Text(AText);
}

template <class F>
int Guarded(char** AMessage, F AFunction) {
  if (AMessage) *AMessage = nullptr;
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
  if (!AOut) throw TFailure(OFFICE_ARGUMENT, "An out argument is missing.");
}

// The plug-in's own component context, made once and kept for the life of
// the process: the bridges to every started process hang on it.
const Reference<css::uno::XComponentContext>& Local_Context() {
  static Reference<css::uno::XComponentContext>* pContext = [] {
    rtl::Bootstrap::set("URE_BOOTSTRAP", "vnd.sun.star.pathname:" LUMDEN_OFFICE_PROGRAM_DIR "/fundamentalrc");
    return new Reference<css::uno::XComponentContext>(cppu::defaultBootstrap_InitialComponentContext());
  }();
  return *pContext;
}

css::beans::PropertyValue Property(const char* AName, const Any& AValue) {
  css::beans::PropertyValue p;
  p.Name = OUString::createFromAscii(AName);
  p.Value = AValue;
  return p;
}

Sequence<css::beans::PropertyValue> Properties(std::initializer_list<css::beans::PropertyValue> AItems) {
  return Sequence<css::beans::PropertyValue>(AItems.begin(), static_cast<sal_Int32>(AItems.size()));
}

bool Is_Spreadsheet(const Reference<css::frame::XModel>& AModel) {
  Reference<css::lang::XServiceInfo> Info(AModel, UNO_QUERY);
  return Info.is() && Info->supportsService("com.sun.star.sheet.SpreadsheetDocument");
}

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
  size_t iSlash = APath.find_last_of('/');
  size_t iDot = APath.find_last_of('.');
  if (iDot == std::string::npos || (iSlash != std::string::npos && iDot < iSlash)) return "";
  std::string s = APath.substr(iDot + 1);
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return s;
}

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

std::vector<Reference<css::frame::XModel>>& Documents_Of(TOffice_Object* AApplication) {
  TApplication& Application = Object_Of<TApplication>(AApplication, "an application");
  Application.Process->Refresh_Documents();
  return Application.Process->Documents;
}

void Forget_Document(TProcess& AProcess, const Reference<css::frame::XModel>& AModel) {
  auto& v = AProcess.Documents;
  v.erase(std::remove(v.begin(), v.end(), AModel), v.end());
}

// Excel's cell values: numbers, texts, or nothing; a formula gives its result
// and an error result gives Null.
void Cell_Value(const Reference<css::table::XCell>& ACell, TOffice_Value& AValue) {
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
      AValue.dDouble = ACell->getValue();
      return;
    case css::table::CellContentType_TEXT:
      Text();
      return;
    default: {
      Reference<css::beans::XPropertySet> Properties(ACell, UNO_QUERY_THROW);
      sal_Int32 iResult = 0;
      Properties->getPropertyValue("FormulaResultType2") >>= iResult;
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
  Reference<css::table::XCellRange> Range = Cells->getCellRangeByName(To_OUString(ARange));
  if (!Range.is()) throw TFailure(OFFICE_ARGUMENT, std::string("\"") + ARange + "\" names no range.");
  return Range;
}

Reference<css::frame::XModel> Find_Document(TOffice_Object* AApplication, const char* AName) {
  std::string sName = AName ? AName : "";
  if (sName.size() >= 2 && sName.front() == '\'' && sName.back() == '\'') sName = sName.substr(1, sName.size() - 2);
  OUString sWanted = To_OUString(sName.c_str());
  const auto& Documents = Documents_Of(AApplication);
  // The file name as shown, else the name without its extension.
  for (int iPass = 0; iPass < 2; ++iPass)
    for (auto it = Documents.rbegin(); it != Documents.rend(); ++it) {
      OUString sShown = To_OUString(Document_Name(*it).c_str());
      if (iPass == 1) {
        sal_Int32 iDot = sShown.lastIndexOf('.');
        if (iDot > 0) sShown = sShown.copy(0, iDot);
      }
      if (sShown.equalsIgnoreAsciiCase(sWanted)) return *it;
    }
  throw TFailure(OFFICE_NOT_FOUND, "No open document is named \"" + sName + "\".");
}

Reference<css::text::XTextRange> Bookmark_Range(TOffice_Object* ADocument, const char* AName) {
  TDocument& Document = Object_Of<TDocument>(ADocument, "a document");
  Reference<css::text::XBookmarksSupplier> Supplier(Document.Model, UNO_QUERY);
  if (!Supplier.is()) throw TFailure(OFFICE_ARGUMENT, "The document is not a text document.");
  Reference<css::container::XNameAccess> Bookmarks = Supplier->getBookmarks();
  OUString sWanted = To_OUString(AName);
  for (const OUString& s : Bookmarks->getElementNames())
    if (s.equalsIgnoreAsciiCase(sWanted)) {
      Reference<css::text::XTextContent> Content(Bookmarks->getByName(s), UNO_QUERY_THROW);
      return Content->getAnchor();
    }
  throw TFailure(OFFICE_NOT_FOUND, std::string("The document has no bookmark \"") + (AName ? AName : "") + "\".");
}

}  // namespace

extern "C" {

int Office_Connect(const char* APipe_Name, TOffice_Object** AApplication, char** AMessage) {
  if (AApplication) *AApplication = nullptr;
  return Guarded(AMessage, [&] {
    Check_Out(AApplication);
    if (!APipe_Name || !*APipe_Name) throw TFailure(OFFICE_ARGUMENT, "The pipe name is empty.");
    Reference<css::bridge::XUnoUrlResolver> Resolver = css::bridge::UnoUrlResolver::create(Local_Context());
    Reference<css::uno::XInterface> Remote;
    try {
      Remote = Resolver->resolve("uno:pipe,name=" + To_OUString(APipe_Name) + ";urp;StarOffice.ComponentContext");
    } catch (const css::connection::NoConnectException& e) {
      throw TFailure(OFFICE_NOT_REACHED, Describe(e));
    }
    auto pProcess = std::make_shared<TProcess>();
    pProcess->Context.set(Remote, UNO_QUERY_THROW);
    pProcess->Desktop = css::frame::Desktop::create(pProcess->Context);
    auto* p = new TApplication();
    p->Process = pProcess;
    *AApplication = p;
  });
}

int Office_Terminate(TOffice_Object* AApplication, char** AMessage) {
  return Guarded(AMessage, [&] {
    TApplication& Application = Object_Of<TApplication>(AApplication, "an application");
    bool bEnded = true;
    try {
      bEnded = Application.Process->Desktop->terminate();
    } catch (const css::lang::DisposedException&) {
      // The process went while answering: it has ended.
    }
    Application.Process->Documents.clear();
    if (!bEnded) throw TFailure(OFFICE_FAILED, "The office suite refused to end.");
  });
}

void Office_Release(TOffice_Object* AObject) {
  try {
    delete AObject;
  } catch (...) {
  }
}

}  // extern "C"

namespace {
// Loads hidden (a shown document ends the headless suite), macros allowed.
void Load_Document(TOffice_Object* AApplication, const char* APath, bool AAs_Template, TOffice_Object** ADocument) {
  Check_Out(ADocument);
  TApplication& Application = Object_Of<TApplication>(AApplication, "an application");
  if (!APath || !*APath) throw TFailure(OFFICE_ARGUMENT, "The document path is empty.");
  Reference<css::frame::XComponentLoader> Loader(Application.Process->Desktop, UNO_QUERY_THROW);
  Reference<css::lang::XComponent> Component = Loader->loadComponentFromURL(
      Path_To_URL(APath), "_blank", 0,
      Properties({Property("Hidden", Any(true)), Property("AsTemplate", Any(AAs_Template)),
                  Property("MacroExecutionMode", Any(css::document::MacroExecMode::ALWAYS_EXECUTE_NO_WARN))}));
  Reference<css::frame::XModel> Model(Component, UNO_QUERY);
  if (!Model.is()) throw TFailure(OFFICE_FAILED, std::string("The file \"") + APath + "\" could not be opened.");
  Application.Process->Refresh_Documents();
  // The document just opened is the active one.
  Forget_Document(*Application.Process, Model);
  Application.Process->Documents.push_back(Model);
  *ADocument = New_Document(Application.Process, Model);
}
}  // namespace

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
    if (!APath || !*APath) {
      if (!Storable->hasLocation()) throw TFailure(OFFICE_NO_LOCATION, "The document was never saved.");
      Storable->store();
      return;
    }
    std::string sPath = APath;
    const char* sFilter = Filter_For(Document.Model, sPath);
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
    if (ASave) {
      Reference<css::util::XModifiable> Modifiable(Document.Model, UNO_QUERY);
      Reference<css::frame::XStorable> Storable(Document.Model, UNO_QUERY);
      if (Modifiable.is() && Modifiable->isModified() && Storable.is() && Storable->hasLocation()) Storable->store();
    }
    Reference<css::util::XCloseable> Closeable(Document.Model, UNO_QUERY_THROW);
    Closeable->close(true);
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
    OUString sWanted = To_OUString(AName);
    // No name: the first sheet.
    for (const OUString& s : Sheets->getElementNames())
      if (sWanted.isEmpty() || s.equalsIgnoreAsciiCase(sWanted)) {
        auto* p = new TSheet();
        p->Process = Document.Process;
        p->Sheet.set(Sheets->getByName(s), UNO_QUERY_THROW);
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
    sal_Int32 iRows = a.EndRow - a.StartRow + 1;
    sal_Int32 iColumns = a.EndColumn - a.StartColumn + 1;
    switch (AValue->iKind) {
      case OFFICE_VALUE_EMPTY:
      case OFFICE_VALUE_NULL: {
        using namespace css::sheet::CellFlags;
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
    Reference<css::sheet::XSheetCellRanges> Found = Query->queryContentCells(VALUE | DATETIME | STRING | FORMULA);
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
    if (ACount < 0 || (ACount > 0 && !AInputs)) throw TFailure(OFFICE_ARGUMENT, "The inputs are missing.");
    std::vector<Reference<css::frame::XModel>> Candidates;
    if (ADocument_Name && *ADocument_Name) {
      Candidates.push_back(Find_Document(AApplication, ADocument_Name));
    } else {
      const auto& Documents = Documents_Of(AApplication);
      Candidates.assign(Documents.rbegin(), Documents.rend());
    }
    Sequence<Any> Inputs(ACount);
    for (int32_t i = 0; i < ACount; ++i) Inputs.getArray()[i] = Value_To_Any(AInputs[i]);
    for (const auto& Model : Candidates) {
      TMacro Macro;
      if (!Find_Macro(Model, AMacro, Macro)) continue;
      Any Result = Run_Macro(Model, Macro, Inputs);
      Any_To_Value(Result, AApplication->Process, *AResult);
      return;
    }
    throw TFailure(OFFICE_NOT_FOUND, std::string("The macro \"") + AMacro + "\" was not found.");
  });
}

int Office_Set_Bookmark_Text(TOffice_Object* ADocument, const char* AName, const char* AText, char** AMessage) {
  return Guarded(AMessage, [&] { Bookmark_Range(ADocument, AName)->setString(To_OUString(AText)); });
}

int Office_Get_Bookmark_Text(TOffice_Object* ADocument, const char* AName, char** AText, char** AMessage) {
  if (AText) *AText = nullptr;
  return Guarded(AMessage, [&] {
    Check_Out(AText);
    *AText = Copy_Text(To_UTF8(Bookmark_Range(ADocument, AName)->getString()));
  });
}

void Office_Free(char* AText) { std::free(AText); }

void Office_Free_Value(TOffice_Value* AValue) {
  if (!AValue) return;
  std::free(AValue->sText);
  Office_Release(AValue->pObject);
  *AValue = TOffice_Value{};
}

}  // extern "C"
