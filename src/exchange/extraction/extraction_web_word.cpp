// The Word part of the web extraction script: one document instance for one
// object, its bookmarks written by value kind, sub-documents built in the
// user's Word and pasted in, tables built cell by cell.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "exchange/extraction/extraction_web.h"
#include "foundation/objects/sort_codes.h"
#include "foundation/objects/type_code_sets.h"
#include "lumden/attributes.h"
#include "lumden/data_files.h"
#include "lumden/data_values.h"
#include "lumden/login.h"
#include "lumden/objects.h"
#include "lumden/preferences.h"
#include "lumden/requirement_lists.h"
#include "lumden/sort_codes.h"
#include "platform/text/date_time.h"

namespace {
// A text between quotes of a Word line: its line breaks become Word's paragraph marks.
std::string Word_Literal(std::string_view AText) { return VBScript_Literal_Body(AText, web_script::WJ); }

// The texts of the values, each between quotes, joined by WJ.
std::string Joined_Values(TObjectList& AValues, bool ADisplay_Unit) {
  using namespace web_script;
  std::string s;
  for (int i = 0; i < AValues.Count(); ++i) {
    // The join goes before every value but the first, so one value gives its body alone and no
    // values give "", for which Write_Selection writes no text.
    if (i) s.append(WJ);
    s += Word_Literal(static_cast<TD_Data*>(AValues.Items(i))->ToString(true, ADisplay_Unit, nullptr));
  }
  return s;
}

void Write_Selection(std::string& AScript, const std::string& ABody) {
  using namespace web_script;
  if (!ABody.empty()) AScript.append(WD).append(ABody).append(Q).append("\n");
  // Runs even for an empty body; Extend false keeps the selection from growing.
  Line(AScript, "OLE_Word.Selection.Moveright 1,1,false");
}

// Linked objects' names, or the instances of the bookmark's sub-document.
void Script_Links(TDonnee_Extraction& ARun, TE_Bookmark& ABookmark, TObjectList* AValues, bool AInline_Links,
                  TStringList* ASL_Log, const std::string& AURL_Root, const std::string& AReserved_Text,
                  std::string& AScript) {
  using namespace web_script;
  std::unique_ptr<TObjectList> Linked = ARun.Create_OL_Linked_Objects(AValues);
  // Names and sub-document instances both follow the linked objects' name order.
  Sort_OL(Linked.get(), iSort_Name_Asc);
  if (ABookmark.ID_Extraction_Lkd > 0) {
    // A bookmark tied to a sub-document whose nested run state is missing writes nothing, not even
    // the names.
    TDonnee_Extraction* pNested = ARun.Nested_Of(&ABookmark);
    if (!pNested) return;
    if (Is_Excel_Extraction(pNested->rDocument_Extraction->iExtraction_Type)) {
      int32_t iRows = 1, iCols = 1;
      // An Excel sub-document is one workbook for all the linked objects. AID_RL 0 leaves out its
      // requirement list place, and its last row and column go to locals that are never read
      // again.
      Script_Excel_Document(*pNested, Linked.get(), AInline_Links, 0, ASL_Log, iRows, iCols, AURL_Root,
                            AReserved_Text, true, AScript);
      // The sub-document's script ends with its block copied to the clipboard, so it is pasted
      // here at the bookmark's selection.
      Line(AScript, "OLE_Word.Selection.Paste");
      Line(AScript, "OLE_Word.Selection.MoveLeft 1,1,false");
      Line(AScript, "OLE_Word.selection.Delete 1,1");
    } else {
      // A Word sub-document gets one instance per linked object, at index j; the nested call
      // writes nothing once j passes the nested run state's objects.
      for (int j = 0; j < Linked->Count(); ++j) {
        Script_Word_Object(*pNested, Linked.get(), true, AInline_Links, 0, ASL_Log, j, AURL_Root, AReserved_Text,
                           AScript);
        // Each instance closed its own document after copying it, so Word is activated again
        // before the copy is pasted into the parent.
        Line(AScript, "OLE_Word.Activate");
        Line(AScript, "OLE_Word.Selection.Paste");
      }
    }
    return;
  }
  // For names A, B and C, the plain case writes each name followed by a new paragraph; with inline
  // links the lines write "A ; ", "B ; " and then "C". The last name never gets a separator or a
  // paragraph.
  for (int i = 0; i < Linked->Count(); ++i) {
    const std::string sName = Word_Literal(static_cast<TS_Object*>(Linked->Items(i))->sName);
    if (i + 1 == Linked->Count()) {
      AScript.append(WL1).append(sName).append(Q).append("\n");
    } else if (AInline_Links) {
      AScript.append(WL2).append(sName).append(WL3).append("\n");
    } else {
      AScript.append(WL1).append(sName).append(Q).append("\n");
      Line(AScript, "OLE_Word.Selection.InsertParagraphAfter");
      Line(AScript, "OLE_Word.Selection.MoveRight 1,1,false");
    }
  }
}

// The texts of the file values not viewed, joined by CR: the files
// themselves stay on the server.
std::string Files_Not_Viewed(TObjectList& AValues) {
  std::string s;
  bool bFirst = true;
  for (TObject* p : AValues) {
    auto* pFile = dynamic_cast<TD_Data_File*>(p);
    // Values that are not files, and files that are viewed, are skipped, so the result is empty
    // when every file is viewed.
    if (!pFile || pFile->Get_View()) continue;
    if (!bFirst) s += "\r";
    s += pFile->ToString(true, true, nullptr);
    bFirst = false;
  }
  return s;
}
}  // namespace

void Script_Word_Table(TObjectList* AOL_Data, std::string& AScript) {
  using namespace web_script;
  if (!AOL_Data) return;
  const int n = AOL_Data->Count();
  // For three tables, two paragraphs are typed and the caret is moved up two lines, so each table
  // is built on its own paragraph, starting at the top.
  for (int i = 1; i < n; ++i) Line(AScript, "OLE_Word.Selection.TypeParagraph");
  if (n > 1) Line(AScript, "OLE_Word.Selection.MoveUp wdLine," + std::to_string(n - 1));
  for (TObject* p : *AOL_Data) {
    const std::vector<std::string> Rows = Split(static_cast<TD_Data*>(p)->ToString(true, true, nullptr), "\r\n");
    // The first row's tab count fixes the columns: items past it in later rows are dropped, and
    // shorter rows leave cells empty.
    const int iColumns = static_cast<int>(Split(Rows.front(), "\t").size());
    Line(AScript, "SET OLE_Tableau = OLE_Word.ActiveDocument.Tables.Add(OLE_Word.Selection.Range," +
                      std::to_string(Rows.size()) + "," + std::to_string(iColumns) + ")");
    for (std::string_view sBorder : Table_Borders) Line(AScript, sBorder);
    for (size_t r = 0; r < Rows.size(); ++r) {
      const std::vector<std::string> Items = Split(Rows[r], "\t");
      for (int c = 0; c < iColumns && c < static_cast<int>(Items.size()); ++c) {
        AScript.append(WT).append(Word_Literal(Items[static_cast<size_t>(c)])).append(Q).append("\n");
        if (c >= 2) Line(AScript, "OLE_Word.Selection.ParagraphFormat.Alignment = wdAlignParagraphCenter");
        if (c != iColumns - 1) Line(AScript, "OLE_Word.Selection.MoveRight 1");
      }
      if (r + 1 < Rows.size()) Line(AScript, "OLE_Word.Selection.MoveRight 1");
    }
    // Then one line down, toward the next of the paragraphs typed above.
    Line(AScript, "OLE_Word.Selection.MoveDown unit=1, count=1");
  }
}

void Script_Word_Object(TDonnee_Extraction& ADonnee_Extraction, TObjectList* AOL_Object, bool ASub_Document,
                        bool AInline_Links, int32_t AID_RL, TStringList* ASL_Log, int32_t AIndex,
                        const std::string& AURL_Root, const std::string& AReserved_Text, std::string& AScript) {
  using namespace web_script;
  TDonnee_Extraction& R = ADonnee_Extraction;
  // Nothing is written when either list is missing or when AIndex falls outside AOL_Object or the
  // run state's objects.
  if (!AOL_Object || !R.OL_Object || AIndex < 0 || AIndex >= R.OL_Object->Count() || AIndex >= AOL_Object->Count())
    return;
  const TE_Extraction& D = *R.rDocument_Extraction;
  auto* pObject = static_cast<TS_Object*>(AOL_Object->Items(AIndex));

  if (!ASub_Document) {
    std::string sHeader(WH);
    // WH holds one "%s", inside the name of the activation page it opens when Word cannot start;
    // "en-US" gives "../activation_activex_en-US.htm".
    sHeader.replace(sHeader.find("%s"), 2, Web_Language_Code());
    AScript += sHeader;
  }
  Line(AScript, "OLE_Word.Visible = false");
  AScript.append(WA1).append(Word_Literal(Web_Template_URL(D, AURL_Root))).append(WA2).append("\n");

  // Each fixed place goes to every bookmark named in its ";" list. The date is DateToStr2's text,
  // unlike the Excel date place, which is written as a number.
  Script_Word_Bookmarks_Text(D.sBookmark_OT, R.rOT ? R.rOT->sName : "", AScript);
  Script_Word_Bookmarks_Text(D.sBookmark_Object, pObject->sName, AScript);
  Script_Word_Bookmarks_Text(D.sBookmark_Author, Get_Active_User_Name(), AScript);
  Script_Word_Bookmarks_Text(D.sBookmark_Date, DateToStr2(Date()), AScript);
  // Only with a bookmark name and a positive ID; sub-documents are passed 0 and never get it.
  if (!D.sBookmark_RL.empty() && AID_RL > 0) {
    std::unique_ptr<TMCS_Requirement_List> List(Create_Requirement_List(AID_RL));
    Script_Word_Bookmarks_Text(D.sBookmark_RL, List->Get_Expression_Litteraire("", false, true, false), AScript);
  }

  For_Each_Bookmark_Values(R, pObject->ID, [&](TE_Bookmark& B, TS_Attribute& A, TObjectList& V) {
    // The bookmark's range is selected first, so every branch below writes at the selection.
    AScript.append(WB1).append(Word_Literal(B.sName)).append(WB3).append("\n");
    const int32_t iTD = A.TD;
    if (TD_In(iTD, Arr_TD_Link_Attribute)) {
      Script_Links(R, B, &V, AInline_Links, ASL_Log, AURL_Root, AReserved_Text, AScript);
    } else if (TD_In(iTD, Arr_TD_Numerical)) {
      // Units show only when the extraction preference says so, while the last branch always shows
      // them.
      Write_Selection(AScript, Joined_Values(V, Get_Display_Unit_In_Extractions()));
    } else if (iTD == iTD_Table) {
      Script_Word_Table(&V, AScript);
    } else if (iTD == iTD_Text) {
      // Every long-text bookmark of every object makes a new file, inserted from its address under
      // AURL_Root's "temp/".
      const std::string sFile = Write_Web_Long_Text_File(A.ID, &V);
      AScript.append(WF).append(Word_Literal(AURL_Root + "temp/" + sFile)).append(Q).append("\n");
    } else if (iTD == iTD_File) {
      const std::string sTexts = Files_Not_Viewed(V);
      if (!sTexts.empty()) Write_Selection(AScript, Word_Literal(sTexts));
    } else if (iTD == iTD_Email || iTD == iTD_URL) {
      // One line and one step right per value; these lines end in CR LF, where the rest end in LF.
      for (TObject* p : V) {
        AScript.append(WE).append(Word_Literal(static_cast<TD_Data*>(p)->ToString(true, true, nullptr))).append(Q);
        AScript.append("\r\n");
        Line(AScript, "OLE_Word.Selection.moveright 1,1,false");
      }
    } else {
      Write_Selection(AScript, Joined_Values(V, true));
    }
  });

  Line(AScript, "On Error Resume Next");
  // The document's "Treat_File" macro runs under On Error Resume Next, so a template without it
  // does not stop the script.
  AScript.append(WR).append("Treat_File").append(Q).append("\n");
  Line(AScript, "If Err.Number <> 0 Then");
  Line(AScript, "End If");
  // A sub-document copies its whole content and closes unsaved, leaving the copy for Script_Links
  // to paste.
  if (ASub_Document) {
    for (std::string_view s : Word_Sub_Document_End) Line(AScript, s);
  } else {
    for (std::string_view s : Word_Report_End) Line(AScript, s);
    AScript += "</script>";
  }
}
