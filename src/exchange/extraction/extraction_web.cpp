// The web extraction script's entry and the lines shared by its Word and
// Excel builders.
#include "exchange/extraction/extraction_web.h"

#include <cctype>
#include <memory>
#include <string>

#include "foundation/helpers/coded_error.h"
#include "foundation/helpers/text_helpers.h"
#include "lumden/action_log.h"
#include "lumden/attributes.h"
#include "lumden/data_reader.h"
#include "lumden/extractions.h"
#include "lumden/login.h"
#include "lumden/paths.h"
#include "lumden/type_codes.h"

namespace {
// Each check casts to unsigned char first, since a negative char passed to the <cctype> functions
// is undefined.
bool Is_ASCII_Letter(char c) { return std::isalpha(static_cast<unsigned char>(c)) != 0; }
bool Is_ASCII_Letter_Or_Digit(char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; }
}  // namespace

// Takes a run of letters, then at most one "-" or "_" followed by letters or digits that must
// reach the end. For example, "en-US" gives i = 2, passes the "-", and j runs from 3 to 5, the
// size, so the code is returned. "de" is returned whole. "en-", "-US" and "en-US-x" fall back to
// "fr".
std::string Web_Language_Code() {
  const std::string sCode = Get_Active_Language_Code();
  size_t i = 0;
  while (i < sCode.size() && Is_ASCII_Letter(sCode[i])) ++i;
  // No leading letter, which includes an empty code.
  if (i == 0) return "fr";
  if (i < sCode.size()) {
    if (sCode[i] != '-' && sCode[i] != '_') return "fr";
    size_t j = ++i;
    while (j < sCode.size() && Is_ASCII_Letter_Or_Digit(sCode[j])) ++j;
    // j == i rejects a separator with nothing after it; j short of the size rejects any later
    // character, such as a second separator.
    if (j == i || j < sCode.size()) return "fr";
  }
  return sCode;
}

std::string Web_Template_URL(const TE_Extraction& ADocument, const std::string& AURL_Root) {
  return AURL_Root + Path_To_URL(Get_Dir_CR_Extractions(), Get_Dir_KORVAL(), "", false) + ADocument.sPath_File;
}

void For_Each_Bookmark_Values(TDonnee_Extraction& ARun, int32_t AID_Object,
                              const std::function<void(TE_Bookmark&, TS_Attribute&, TObjectList&)>& AWrite) {
  // The object's filtered data is built once and freed on return, and every bookmark's values are
  // picked from it.
  std::unique_ptr<TObjectList> Object_Data(
      Create_OL_Data_Filtered(ARun.OL_Data_Ordered.get(), 0, AID_Object, true, false));
  for (int k = 0; k < ARun.OL_Bookmark_Filtered->Count(); ++k) {
    // OL_Bookmark_Filtered and OL_Attribute_Bookmark are read at the same index k, so the two
    // lists must stay parallel; each values list is freed after its call.
    std::unique_ptr<TObjectList> Values = ARun.Create_OL_Values(k, Object_Data.get());
    // A bookmark with no values for the object gets no call, so nothing is written at it.
    if (!Values->Empty())
      AWrite(*static_cast<TE_Bookmark*>(ARun.OL_Bookmark_Filtered->Items(k)),
             *static_cast<TS_Attribute*>(ARun.OL_Attribute_Bookmark->Items(k)), *Values);
  }
}

void Script_Word_Bookmarks_Text(const std::string& ABookmarks, const std::string& AText, std::string& AScript) {
  using namespace web_script;
  if (ABookmarks.empty()) return;
  const std::string sText = VBScript_Literal_Body(AText, WJ);
  const int iCount = Count_Tokens(ABookmarks, ";");
  // Tokens are counted and fetched from 1, hence the inclusive loop.
  for (int i = 1; i <= iCount; ++i) {
    const std::string sName = Get_Token(ABookmarks, i, ";");
    // A token that comes back empty writes no line.
    if (!sName.empty())
      AScript.append(WB1).append(VBScript_Literal_Body(sName, WJ)).append(WB2).append(sText).append(Q).append("\n");
  }
}

namespace {
void Excel_Cell_Line(const std::string& AWorksheet, int32_t ARow, int32_t ACol, std::string_view APrefix,
                     const std::string& AText, std::string& AScript) {
  using namespace web_script;
  // A place at row or column 0 or below writes no line.
  if (ARow < 1 || ACol < 1) return;
  // For sheet S, row 3 and column 2 the line reads Worksheets("S").Cells(3,2) ="<prefix><text>",
  // with the sheet and text bodies encoded for Excel.
  AScript.append(XW1)
      .append(VBScript_Literal_Body(AWorksheet, XJ))
      .append(XW2)
      .append(std::to_string(ARow) + "," + std::to_string(ACol))
      .append(XW3)
      .append(APrefix)
      .append(VBScript_Literal_Body(AText, XJ))
      .append(Q)
      .append("\n");
}
}  // namespace

void Script_Excel_Cell(const std::string& AWorksheet, int32_t ARow, int32_t ACol, const std::string& AText,
                       std::string& AScript) {
  Excel_Cell_Line(AWorksheet, ARow, ACol, web_script::Excel_Text_Prefix_Of(AText), AText, AScript);
}

void Script_Excel_Number_Cell(const std::string& AWorksheet, int32_t ARow, int32_t ACol, const std::string& AText,
                              std::string& AScript) {
  Excel_Cell_Line(AWorksheet, ARow, ACol, "", AText, AScript);
}

void WEB_Extraire_Entites(std::string& AScript, TE_Extraction* AExtraction_Document,
                          TObjectList* AOL_Bookmark_Selected, TObjectList* AOL_Object, TStringList* ASL_ID_Object,
                          int32_t, bool AInline_Links, int32_t AID_RL, TStringList* ASL_Log,
                          const std::string& AURL_Root, const std::string& AReserved_Text) {
  // Cleared first, so a throw or an early return leaves the caller an empty script.
  AScript.clear();
  if (!AExtraction_Document) throw ENil_Input_Value("WEB_Extraire_Entites", "AExtraction_Document");
  // Objects come either as a list or as IDs; with both missing or empty there is nothing to
  // extract and no action is logged.
  if ((!AOL_Object || AOL_Object->Empty()) && (!ASL_ID_Object || ASL_ID_Object->Empty())) return;
  Handle_Action(latExtraction, iTD_Extraction_Model, AExtraction_Document->ID, lacNone, "");
  auto Run = std::make_unique<TDonnee_Extraction>(AExtraction_Document, AOL_Bookmark_Selected, ASL_Log);
  // Both inputs go to the run state, which returns the object list the builders walk.
  TObjectList* pObjects = Run->Initialize_Run_Objects(AOL_Object, ASL_ID_Object);
  // The builders write into a local string that is moved out only at the end, so a throw part way
  // leaves AScript empty rather than half-built.
  std::string sScript;
  if (Is_Excel_Extraction(AExtraction_Document->iExtraction_Type)) {
    // The last row and column only matter for a sub-document's scan and are discarded here.
    int32_t iLast_Row = 1, iLast_Col = 1;
    Script_Excel_Document(*Run, pObjects, AInline_Links, AID_RL, ASL_Log, iLast_Row, iLast_Col, AURL_Root,
                          AReserved_Text, false, sScript);
  } else {
    // A Word report holds the first object only.
    Script_Word_Object(*Run, pObjects, false, AInline_Links, AID_RL, ASL_Log, 0, AURL_Root, AReserved_Text, sScript);
  }
  AScript = std::move(sScript);
}
