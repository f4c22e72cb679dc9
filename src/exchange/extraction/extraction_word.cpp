// Word reports: the fixed bookmarks, then each bookmark bound to an attribute
// receives the object's values as text, pictures, file icons, embedded
// documents, tables with their graphs, linked objects' names, or one
// sub-document instance per linked object. Sub-documents travel through
// files of the user's private temporary folder, never the clipboard.
#include <algorithm>
#include <cctype>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "exchange/extraction/extraction_reports.h"
#include "foundation/helpers/coded_error.h"
#include "foundation/helpers/file_helpers.h"
#include "foundation/login/translation.h"
#include "foundation/objects/sort_codes.h"
#include "foundation/objects/type_code_sets.h"
#include "foundation/office/office_automation.h"
#include "lumden/archived_files.h"
#include "lumden/attributes.h"
#include "lumden/bitmap.h"
#include "lumden/data_files.h"
#include "lumden/data_reader.h"
#include "lumden/data_tables.h"
#include "lumden/data_values.h"
#include "lumden/extractions.h"
#include "lumden/login.h"
#include "lumden/objects.h"
#include "lumden/paths.h"
#include "lumden/preferences.h"
#include "lumden/requirement_lists.h"
#include "lumden/sort_codes.h"
#include "lumden/startup.h"
#include "lumden/structure_cache.h"
#include "lumden/type_codes.h"
#include "platform/exception.h"
#include "platform/sys_utils.h"
#include "platform/text/date_time.h"
#include "platform/text/format.h"

namespace {
// Returns the text from the last dot on, lowercased, so that "Report.DOC" gives ".doc". It returns
// "" when there is no dot or the last dot comes before the last '/', so "v1.2/readme" gives "".
// Only '/' counts as a separator.
std::string Lower_Extension(const std::string& AName) {
  const size_t iSlash = AName.find_last_of('/');
  const size_t iDot = AName.find_last_of('.');
  if (iDot == std::string::npos || (iSlash != std::string::npos && iDot < iSlash)) return "";
  std::string s = AName.substr(iDot);
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return s;
}


// A 24-bit Windows bitmap file of the picture.
void Save_Bitmap(const TBitmap& ABitmap, const std::string& APath) {
  const int iWidth = ABitmap.Width(), iHeight = ABitmap.Height();
  // Each pixel row takes 3 bytes and is padded up to a multiple of 4. A width of 5 gives 15 bytes,
  // and (15 + 3) & ~3 gives 18 & ~3, which is 16.
  const uint32_t iRow_Size = (static_cast<uint32_t>(iWidth) * 3 + 3) & ~3u;
  const uint32_t iData = iRow_Size * static_cast<uint32_t>(iHeight);
  // The 54 header bytes are a 14-byte file header followed by a 40-byte info header. Offsets that
  // are not written stay zero.
  std::string s(54, '\0');
  auto Put = [&s](size_t AAt, uint32_t AValue, int ABytes) {
    for (int i = 0; i < ABytes; ++i) s[AAt + static_cast<size_t>(i)] = static_cast<char>((AValue >> (8 * i)) & 0xFF);
  };
  s[0] = 'B', s[1] = 'M';
  // The total file size goes here, and the offset of the pixel data (54) goes at byte 10.
  Put(2, 54 + iData, 4);
  Put(10, 54, 4);
  Put(14, 40, 4);
  Put(18, static_cast<uint32_t>(iWidth), 4);
  Put(22, static_cast<uint32_t>(iHeight), 4);
  Put(26, 1, 2);
  Put(28, 24, 2);
  Put(34, iData, 4);
  // The height is stored positive, so rows are written bottom-up, with the last row of the picture
  // first.
  for (int y = iHeight - 1; y >= 0; --y) {
    std::string Row(iRow_Size, '\0');
    for (int x = 0; x < iWidth; ++x) {
      const uint32_t c = ABitmap.Pixel(x, y);
      // The lowest byte of the pixel value is written first, and the format reads it as blue; the
      // next bytes are read as green and then red.
      Row[static_cast<size_t>(x) * 3] = static_cast<char>(c & 0xFF);
      Row[static_cast<size_t>(x) * 3 + 1] = static_cast<char>((c >> 8) & 0xFF);
      Row[static_cast<size_t>(x) * 3 + 2] = static_cast<char>((c >> 16) & 0xFF);
    }
    s += Row;
  }
  std::ofstream Out(APath, std::ios::binary | std::ios::trunc);
  Out.write(s.data(), static_cast<std::streamsize>(s.size()));
  if (!Out) throw Exception(Fmt("The file %s could not be written.", APath));
}

// A folder of its own in the user's private temporary folder, gone with the
// object: pictures of icons and sub-document files never share a name.
class TTemp_Folder {
 public:
  TTemp_Folder() : sPath(Get_Dir_KORVAL_Temp(true)) {}
  // Copying is deleted so that only one object owns the folder and deletes it. Any file handed out
  // by File() must be used before this object goes out of scope.
  ~TTemp_Folder() { Delete_Dir(sPath); }
  TTemp_Folder(const TTemp_Folder&) = delete;
  TTemp_Folder& operator=(const TTemp_Folder&) = delete;
  std::string File(const std::string& AName) const {
    // Adds a '/' only when the path doesn't already end with one.
    return sPath + (sPath.empty() || sPath.back() == '/' ? "" : "/") + AName;
  }
  const std::string& Path() const { return sPath; }

 private:
  std::string sPath;
};

// The icon of the file type of AName as a picture at the selection (errors
// ignored), in AFolder.
void Insert_Icon(const Variant& ASelection, const std::string& AIcon_Path) {
  try {
    Insert_Word_Picture(ASelection, AIcon_Path);
  } catch (const Exception&) {
  }
}

std::string Icon_File(const TTemp_Folder& AFolder, const std::string& AName, int AIndex) {
  // Names the file after AIndex, so that icons made in the same folder don't overwrite each other.
  // The path is returned whether or not a bitmap was saved there.
  const std::string sPath = AFolder.File(Fmt("icon_%d.bmp", AIndex));
  std::unique_ptr<TBitmap> Icon = Get_File_Icon_Bitmap(AName);
  if (Icon) Save_Bitmap(*Icon, sPath);
  return sPath;
}

// Replaces the selection and moves past it.
void Write(const Variant& ASelection, const std::string& AText) {
  Set_Word_Selection_Text(ASelection, AText);
  Move_Word_Selection(ASelection, 1, false);
}

void Write_Files(const Variant& ASelection, TObjectList& AValues) {
  // Values the user may not view go into this list and are written together as plain text after
  // every other value.
  std::vector<std::string> Not_Viewed;
  TTemp_Folder Folder;
  for (int i = 0; i < AValues.Count(); ++i) {
    auto* pFile = dynamic_cast<TD_Data_File*>(AValues.Items(i));
    if (!pFile) continue;
    if (!pFile->Get_View()) {
      Not_Viewed.push_back(pFile->ToString(true, true, nullptr));
      continue;
    }
    const std::string sName = pFile->Get_Filename();
    TD_Archived_File* pArchived = pFile->Get_Archived_File();
    // An .rtf or .doc file with an archive is inserted as a document. An image with an archive has
    // the extracted image itself inserted. Any other file gets its type icon followed by its text,
    // and every value except the last ends with a paragraph mark.
    if (Is_Embedded_Word_File(sName) && pArchived) {
      Insert_Word_File(ASelection, pArchived->Extract_File(""));
    } else if (Is_Image_File(sName) && pArchived) {
      Insert_Icon(ASelection, pArchived->Extract_File(""));
    } else {
      // The list index i keeps each icon file name unique within this call's folder.
      Insert_Icon(ASelection, Icon_File(Folder, sName, i));
      Type_Word_Text(ASelection, "  " + pFile->ToString(true, true, nullptr) + (i + 1 < AValues.Count() ? "\r" : ""));
    }
  }
  const std::string s = Joined(Not_Viewed, "\r");
  if (!s.empty()) Write(ASelection, s);
}

void Write_Addresses(const Variant& ASelection, TObjectList& AValues, const std::string& AIcon_Of) {
  TTemp_Folder Folder;
  // One icon serves every value. It comes from a pattern such as "*.msg", which the function
  // resolves through its extension, and it is inserted again in front of each address.
  const std::string sIcon = Icon_File(Folder, AIcon_Of, 0);
  for (int i = 0; i < AValues.Count(); ++i) {
    Insert_Icon(ASelection, sIcon);
    Type_Word_Text(ASelection, "  " + static_cast<TD_Data*>(AValues.Items(i))->ToString(true, true, nullptr) +
                                   (i + 1 < AValues.Count() ? "\r" : ""));
  }
}

// An Excel sub-document's block as a table of what its cells show: each
// value through its cell's number format (a date as a date, not its serial
// number), whatever the width of its column.
void Insert_Excel_Block(const Variant& ASelection, const Variant& ASheet, int32_t ARows, int32_t ACols) {
  std::vector<std::string> Cells;
  // Excel cells are numbered from 1. The cells are collected row by row, in the row-major order
  // that Insert_Word_Table_Cells takes.
  for (int32_t r = 1; r <= ARows; ++r)
    for (int32_t c = 1; c <= ACols; ++c) Cells.push_back(Get_XLS_Cell_Text(ASheet, r, c));
  Insert_Word_Table_Cells(ASelection, ARows, ACols, Cells, 0);
}

void Write_Links(const Variant& AOLE_Application, const Variant& AOLE_Excel, TDonnee_Extraction& ARun,
                 TE_Bookmark& ABookmark, TObjectList& AValues, bool AInline_Links, bool AReserved,
                 TStringList* ASL_Log, const Variant& ASelection) {
  std::unique_ptr<TObjectList> Linked = ARun.Create_OL_Linked_Objects(&AValues);
  // Linked objects are sorted by name in ascending order, so the names and the sub-document
  // instances appear alphabetically.
  Sort_OL(Linked.get(), iSort_Name_Asc);
  // When the bookmark has no linked extraction, only the objects' names are written.
  if (ABookmark.ID_Extraction_Lkd <= 0) {
    if (Linked->Empty()) return;
    std::vector<std::string> Names;
    for (TObject* p : *Linked) Names.push_back(static_cast<TS_Object*>(p)->sName);
    if (AInline_Links) {
      Set_Word_Selection_Text(ASelection, Joined(Names, " ; "));
      return;
    }
    // Each name except the last is followed by a paragraph. The last one replaces the selection
    // without a paragraph after it, so no empty paragraph is left behind. Calling Names.back() is
    // reached only when the list is not empty.
    for (size_t i = 0; i + 1 < Names.size(); ++i) {
      Write(ASelection, Names[i]);
      Type_Word_Paragraph(ASelection);
    }
    Set_Word_Selection_Text(ASelection, Names.back());
    return;
  }
  TDonnee_Extraction* pNested = ARun.Nested_Of(&ABookmark);
  if (!pNested) return;
  if (Is_Excel_Extraction(pNested->rDocument_Extraction->iExtraction_Type)) {
    int32_t iRows = 1, iCols = 1;
    Variant Sheet;
    // An Excel nested extraction gets every linked object in one call and fills a single sheet.
    // iRows and iCols come back as the block's size.
    Extract_Excel_Document(AOLE_Excel, *pNested, Linked.get(), AInline_Links, 0, ASL_Log, iRows, iCols, Sheet);
    if (!Sheet.Is_Empty()) Insert_Excel_Block(ASelection, Sheet, iRows, iCols);
    return;
  }
  TTemp_Folder Folder;
  for (int j = 0; j < Linked->Count(); ++j) {
    // ASub_Document is true, so the nested run keeps its OLE_Document. That document is saved as
    // sub_document_j and inserted once for each linked object j.
    Extract_Word_Object(AOLE_Application, AOLE_Excel, *pNested, Linked.get(), true, AInline_Links, 0, AReserved,
                        ASL_Log, j);
    const std::string sPath = Folder.File(Fmt("sub_document_%d.odt", j));
    Save_Word_Document(pNested->OLE_Document, sPath, true);
    Insert_Word_File(ASelection, sPath);
  }
}

}  // namespace

bool Is_Embedded_Word_File(const std::string& AName) {
  const std::string s = Lower_Extension(AName);
  // The extension is compared in lowercase, so "Notes.RTF" counts as embedded.
  return s == ".rtf" || s == ".doc";
}

void Set_Word_Bookmarks_Text(const Variant& AOLE_Document, const std::string& ABookmarks, const std::string& AText) {
  if (ABookmarks.empty()) return;
  // ABookmarks is a list separated by ';'. "Title;Title2" fills both bookmarks, and the empty
  // entries of "A;;B" are skipped.
  for (const std::string& sName : Split(ABookmarks, ";")) {
    if (sName.empty()) continue;
    try {
      Set_Word_Selection_Text(Select_Word_Bookmark(AOLE_Document, sName), AText);
    } catch (const Exception&) {
      // Not a bookmark of this template.
    }
  }
}

void Insert_Word_Table(const Variant& AOLE_Application, const Variant& AOLE_Document, TS_Table_Type* ATable_Type,
                       TObjectList* AOL_Data, const Variant& ASelection) {
  if (!AOL_Data) return;
  for (int i = 0; i < AOL_Data->Count(); ++i) {
    auto* pTable = dynamic_cast<TD_Data_Table*>(AOL_Data->Items(i));
    if (!pTable) continue;
    std::string sText = pTable->ToString(true, true, nullptr);
    // Carriage returns are removed first, so rows that end in "\r\n" split on "\n" just like rows
    // that end in "\n" alone.
    sText.erase(std::remove(sText.begin(), sText.end(), '\r'), sText.end());
    std::vector<std::string> Lines = Split(sText, "\n");
    while (!Lines.empty() && Lines.back().empty()) Lines.pop_back();
    if (!Lines.empty()) {
      const int32_t iRows = static_cast<int32_t>(Lines.size());
      // The column count comes from the first line. Shorter rows leave empty cells, and a row's
      // extra items are dropped. For example, "a\tb\nc" gives 2x2 cells: a, b, c, "".
      const int32_t iCols = static_cast<int32_t>(Split(Lines[0], "\t").size());
      std::vector<std::string> Cells(static_cast<size_t>(iRows) * static_cast<size_t>(iCols));
      for (int32_t r = 0; r < iRows; ++r) {
        std::vector<std::string> Items = Split(Lines[static_cast<size_t>(r)], "\t");
        for (int32_t c = 0; c < iCols && c < static_cast<int32_t>(Items.size()); ++c)
          Cells[static_cast<size_t>(r) * static_cast<size_t>(iCols) + static_cast<size_t>(c)] =
              Items[static_cast<size_t>(c)];
      }
      // The third column on is centred.
      Insert_Word_Table_Cells(ASelection, iRows, iCols, Cells, 3);
    }
    // Graphs are extracted only for table types whose grapher is Excel. They go into a folder that
    // is deleted at the end of this block, after the pictures have been inserted.
    if (ATable_Type && ATable_Type->Get_Grapher() == gExcel) {
      TTemp_Folder Folder;
      Extract_Data_Table_Graphics(pTable->ID, Folder.Path());
      std::vector<std::string> Pictures;
      for (const char* sPattern : {".jpg", "png"}) {
        std::vector<std::string> Found;
        std::error_code e;
        for (const auto& f : std::filesystem::directory_iterator(Folder.Path(), e)) {
          const std::string sName = f.path().filename().string();
          if (sName.size() >= std::string(sPattern).size() &&
              sName.compare(sName.size() - std::string(sPattern).size(), std::string::npos, sPattern) == 0)
            Found.push_back(f.path().string());
        }
        // Each pattern's files are sorted by full path before they are appended, so all matches
        // for the first pattern come before those for the second.
        std::sort(Found.begin(), Found.end());
        Pictures.insert(Pictures.end(), Found.begin(), Found.end());
      }
      for (const std::string& sPicture : Pictures) {
        Type_Word_Paragraph(ASelection);
        Insert_Word_Picture(ASelection, sPicture);
        Type_Word_Paragraph(ASelection);
      }
    }
    // A paragraph separates one table value from the next, with none after the last.
    if (i + 1 < AOL_Data->Count()) Type_Word_Paragraph(ASelection);
  }
}

void Extract_Word_Object(const Variant& AOLE_Application, const Variant& AOLE_Excel,
                         TDonnee_Extraction& ADonnee_Extraction, TObjectList* AOL_Object, bool ASub_Document,
                         bool AInline_Links, int32_t AID_RL, bool AReserved, TStringList* ASL_Log, int32_t AIndex) {
  TDonnee_Extraction& Run = ADonnee_Extraction;
  // A missing list or an index outside it returns without writing anything.
  if (!AOL_Object || AIndex < 0 || AIndex >= AOL_Object->Count()) return;
  auto* pObject = static_cast<TS_Object*>(AOL_Object->Items(AIndex));
  const TE_Extraction& D = *Run.rDocument_Extraction;
  Variant W = Run.Get_OLE_Document(AOLE_Application);

  // The fixed bookmarks are filled before the attribute bookmarks. A bookmark name the template
  // lacks is skipped by Set_Word_Bookmarks_Text.
  Set_Word_Bookmarks_Text(W, D.sBookmark_OT, Run.rOT ? Run.rOT->sName : "");
  Set_Word_Bookmarks_Text(W, D.sBookmark_Object, pObject->sName);
  Set_Word_Bookmarks_Text(W, D.sBookmark_Author, Get_Active_User_Name());
  Set_Word_Bookmarks_Text(W, D.sBookmark_Date, DateToStr2(Date()));
  // The requirement-list text is written only when the extraction names such a bookmark and a list
  // ID above 0 is given.
  if (!D.sBookmark_RL.empty() && AID_RL > 0) {
    std::unique_ptr<TMCS_Requirement_List> List(Create_Requirement_List(AID_RL));
    Set_Word_Bookmarks_Text(W, D.sBookmark_RL, List->Get_Expression_Litteraire("", false, true, false));
  }

  std::unique_ptr<TObjectList> Object_Data(
      Create_OL_Data_Filtered(Run.OL_Data_Ordered.get(), 0, pObject->ID, true, false));
  for (int k = 0; k < Run.OL_Bookmark_Filtered->Count(); ++k) {
    auto* pBookmark = static_cast<TE_Bookmark*>(Run.OL_Bookmark_Filtered->Items(k));
    // Bookmarks and their attributes are read from two lists at the same index k, so those lists
    // must stay in step.
    auto* pAttribute = static_cast<TS_Attribute*>(Run.OL_Attribute_Bookmark->Items(k));
    std::unique_ptr<TObjectList> Values = Run.Create_OL_Values(k, Object_Data.get());
    Variant Selection;
    try {
      // A bookmark missing from the template is logged, when there is a log, and skipped.
      Selection = Select_Word_Bookmark(W, pBookmark->sName);
    } catch (const Exception&) {
      if (ASL_Log)
        ASL_Log->Add(Fmt(Tr("Le signet %s n'a pas été trouvé dans le fichier modèle d'Extraction."), pBookmark->sName));
      continue;
    }
    if (Values->Empty()) {
      // An absent value also takes its caption away.
      Clear_Word_Bookmark(W, pBookmark->sName, false);
      Clear_Word_Bookmark(W, pBookmark->sName + "_label", false);
      continue;
    }
    const int32_t iTD = pAttribute->TD;
    // The attribute's type code chooses how the values are written. Links, tables, files and
    // e-mail or URL addresses each get their own writer, and any other type is written as text,
    // one value per paragraph.
    if (TD_In(iTD, Arr_TD_Link_Attribute)) {
      Write_Links(AOLE_Application, AOLE_Excel, Run, *pBookmark, *Values, AInline_Links, AReserved, ASL_Log,
                  Selection);
    } else if (iTD == iTD_Table) {
      Insert_Word_Table(AOLE_Application, W, Get_Table_Type(pAttribute->Get_ID_Table_Type()), Values.get(), Selection);
    } else if (iTD == iTD_File) {
      Write_Files(Selection, *Values);
    } else if (iTD == iTD_Email || iTD == iTD_URL) {
      // E-mail values get the icon of a .msg file, and URL values get the icon of an .html file.
      Write_Addresses(Selection, *Values, iTD == iTD_Email ? "*.msg" : "*.html");
    } else {
      std::vector<std::string> Texts;
      const bool bUnit = Get_Display_Unit_In_Extractions();
      for (TObject* p : *Values) Texts.push_back(static_cast<TD_Data*>(p)->ToString(true, bUnit, nullptr));
      const std::string s = Joined(Texts, "\r");
      if (!s.empty()) Write(Selection, s);
    }
  }

  try {
    std::vector<Variant> None;
    // The document's "Treat_File" macro runs last, after every bookmark has been filled. Any
    // failure of the macro is ignored.
    Execute_Macro_By_Reference(AOLE_Application, Get_Office_Document_Name(W), "Treat_File", None);
  } catch (const Exception&) {
  }
  // The report stays open for its caller; the print-layout view of the
  // desktop suite means nothing to a headless one.
  if (!ASub_Document) Run.OLE_Document = Variant();
}

void Print_PDF_From_Word_Document(const Variant& AOLE_Document, const std::string& APath_File) {
  // The installation's own printer document prints through its macro, which
  // is given the document and the path.
  const std::string sPrinter = Get_Dir_Extractions() + "PDF_Printer.doc";
  if (FileExists(sPrinter)) {
    const Variant Application = Get_Office_Application(AOLE_Document);
    // The printer document is closed whether the macro succeeds or throws, and the exception is
    // then raised again.
    const Variant Printer = Open_Word_Document(Application, sPrinter);
    Variant Result;
    try {
      Execute_Word_Macro(Application, "Print_PDF", {TVarRec(AOLE_Document), TVarRec(APath_File)}, Result, true);
    } catch (...) {
      Close_Word_Document(Printer, false, false);
      throw;
    }
    Close_Word_Document(Printer, false, false);
    return;
  }
  // Without one, the PDF filter: the format follows the extension, and any
  // other would write no PDF.
  if (Lower_Extension(APath_File) != ".pdf") throw EInvalid_Filename(APath_File);
  Save_Word_Document(AOLE_Document, APath_File, true);
}
