/*
 * Support for the office tests. It loads the office plug-in when the build defines its path, and
 * starts one spreadsheet application and one word-processor application on first request. Both are
 * kept in a gtest global environment whose TearDown quits them once after all tests. The file also
 * writes the flat ODF fixture documents, with their Basic macros, into each test's temporary
 * folder. Office_Test::SetUp checks for the plug-in before it makes that folder;
 * Open_Workbook_Fixture then writes a fresh workbook there and opens it through Shared_Excel.
 */
#include "office_suite.h"

#include <signal.h>

#include <cerrno>
#include <fstream>

#include "foundation/office/office_library.h"
#include "support/built_paths.h"
#include "support/environment.h"
#include "support/flat_odf.h"
#include "platform/exception.h"

// Only ECoded_Error is caught, so any other exception reaches the caller; a call that returns
// normally gives 0.
int Office_Code_Of(const std::function<void()>& ACall) {
  try {
    ACall();
  } catch (const ECoded_Error& e) {
    return e.iError_Code;
  }
  return 0;
}

// The answer is fixed at compile time by whether the build defined LUMDEN_OFFICE_PLUGIN_PATH.
bool Office_Plugin_Built() {
#ifdef LUMDEN_OFFICE_PLUGIN_PATH
  return true;
#else
  return false;
#endif
}

void Load_Built_Office_Plugin() {
#ifdef LUMDEN_OFFICE_PLUGIN_PATH
  Load_Office_Library(LUMDEN_OFFICE_PLUGIN_PATH);
#endif
}

namespace {
// Quits the shared applications when the program ends.
class TShared_Applications : public ::testing::Environment {
 public:
  // Runs once after the last test; an application is quit only if some test started it.
  void TearDown() override {
    if (!Excel.Is_Empty()) Quit_Excel(Excel, false, false);
    if (!Word.Is_Empty()) Quit_Word(Word, false, false);
  }
  Variant Excel;
  Variant Word;
};

// gtest owns the registered environment; the pointer is kept so that Shared_Excel and Shared_Word
// can store the applications in it. Registration happens during static initialization, before the
// tests run.
TShared_Applications* pShared =
    static_cast<TShared_Applications*>(::testing::AddGlobalTestEnvironment(new TShared_Applications()));

void Write(const std::string& APath, const std::string& AText) {
  std::ofstream f(APath, std::ios::binary);
  f << AText;
  // A write that fails raises here, instead of leaving a broken fixture for the office application
  // to reject later.
  if (!f) throw Exception("Cannot write " + APath);
}

// Namespace declarations put on the office:document root by both fixture writers.
constexpr const char* kNamespaces =
    R"( xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0")"
    R"( xmlns:table="urn:oasis:names:tc:opendocument:xmlns:table:1.0")"
    R"( xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0")"
    R"( xmlns:script="urn:oasis:names:tc:opendocument:xmlns:script:1.0")"
    R"( xmlns:ooo="http://openoffice.org/2004/office")"
    R"( xmlns:of="urn:oasis:names:tc:opendocument:xmlns:of:1.2")"
    R"( xmlns:xlink="http://www.w3.org/1999/xlink" office:version="1.3")";

}  // namespace

Variant& Shared_Excel() {
  // An empty Variant means the application has not been started; once started, it is reused for
  // the rest of the program.
  if (pShared->Excel.Is_Empty()) {
    Load_Built_Office_Plugin();
    Start_Excel("", false, false, pShared->Excel);
  }
  return pShared->Excel;
}

Variant& Shared_Word() {
  if (pShared->Word.Is_Empty()) {
    Load_Built_Office_Plugin();
    Start_Word("", false, false, pShared->Word);
  }
  return pShared->Word;
}

void Write_Workbook_Fixture(const std::string& APath) {
  // Weighted sum of two inputs; the total of column A written into C1; a
  // macro that fails.
  std::string sMacros = Flat_ODF_Basic(R"(Function Weighted(a, b)
  Weighted = a * 10 + b
End Function

Function Fill_Total()
  Dim oSheet As Object, n As Long, t As Double
  oSheet = ThisComponent.Sheets.getByName("Data")
  n = 0
  t = 0
  Do While oSheet.getCellByPosition(0, n).getType() = com.sun.star.table.CellContentType.VALUE
    t = t + oSheet.getCellByPosition(0, n).getValue()
    n = n + 1
  Loop
  oSheet.getCellByPosition(2, 0).setValue(t)
  Fill_Total = t
End Function

Function Fails()
  Fails = ThisComponent.Sheets.getByName("Nowhere").Name
End Function
)");
  // B1 holds both its formula and the cached value 20. "Empty" has a single blank cell.
  // Fill_Total's loop stops at the missing A2, so it totals 2.
  Write(APath, std::string(R"(<?xml version="1.0" encoding="UTF-8"?>)") + "\n<office:document" + kNamespaces +
                   R"( office:mimetype="application/vnd.oasis.opendocument.spreadsheet">)" + sMacros +
                   R"(<office:body><office:spreadsheet>)"
                   R"(<table:table table:name="Data"><table:table-row>)"
                   R"(<table:table-cell office:value-type="float" office:value="2"/>)"
                   R"(<table:table-cell table:formula="of:=[.A1]*10" office:value-type="float" office:value="20"/>)"
                   R"(</table:table-row></table:table>)"
                   R"(<table:table table:name="Empty"><table:table-row><table:table-cell/></table:table-row></table:table>)"
                   R"(</office:spreadsheet></office:body></office:document>)");
}

void Write_Document_Fixture(const std::string& APath) {
  // Inside the XML, &amp; is the escaped & that Basic uses to join strings; Decorate appends the
  // length of the document's text.
  std::string sMacros = Flat_ODF_Basic(R"(Function Decorate(s)
  Decorate = "[" &amp; s &amp; "] " &amp; Len(ThisComponent.Text.getString())
End Function
)");
  // The bookmark "Price" spans "12 EUR", so the document text "Price: 12 EUR only" has 18
  // characters.
  Write(APath, std::string(R"(<?xml version="1.0" encoding="UTF-8"?>)") + "\n<office:document" + kNamespaces +
                   R"( office:mimetype="application/vnd.oasis.opendocument.text">)" + sMacros +
                   R"(<office:body><office:text><text:p>Price: <text:bookmark-start text:name="Price"/>12 EUR)"
                   R"(<text:bookmark-end text:name="Price"/> only</text:p></office:text></office:body>)"
                   R"(</office:document>)");
}

// Signal 0 only probes. Success, or EPERM (the process exists but cannot be signalled), both count
// as alive. Pids of 0 or below are refused, because kill would address a process group.
bool Process_Alive(pid_t APid) { return APid > 0 && (kill(APid, 0) == 0 || errno == EPERM); }

void Office_Test::SetUp() {
  // Without a built plug-in, LUMDEN_SKIP_WITHOUT_SERVER handles the test before any folder is
  // made.
  if (!Office_Plugin_Built()) LUMDEN_SKIP_WITHOUT_SERVER("the office plug-in was not built");
  Folder = std::make_unique<TTemp_Folder>("lumden-office");
  Dir = Folder->Path();
}

// The fixture is rewritten on every call, so each opened copy is untouched by earlier changes.
Variant Office_Test::Open_Workbook_Fixture(const std::string& AName) {
  Write_Workbook_Fixture(Path(AName));
  return Open_XLS_Workbook(Shared_Excel(), Path(AName));
}
