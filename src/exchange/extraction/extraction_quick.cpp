// The Excel quick mode's files: every place and value of every document
// instance as one tab-separated line, the lines of each run state in data
// files, and an index of the run states for the macro that builds the report.
#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "exchange/extraction/extraction_run.h"
#include "exchange/extraction/extractions.h"
#include "foundation/helpers/number_helpers.h"
#include "foundation/objects/type_code_sets.h"
#include "lumden/attributes.h"
#include "lumden/data_values.h"
#include "lumden/login.h"
#include "lumden/objects.h"
#include "lumden/requirement_lists.h"
#include "lumden/data_reader.h"
#include "lumden/startup.h"
#include "lumden/temp_folders.h"
#include "lumden/structure_cache.h"
#include "platform/exception.h"
#include "platform/files/text_file.h"
#include "platform/sys_utils.h"
#include "platform/text/date_time.h"
#include "platform/text/format.h"

namespace {
constexpr int Quick_Mode_Lines_Per_File = 60000;
}  // namespace

std::string Quick_Mode_Field(const std::string& AValue) {
  std::string s;
  s.reserve(AValue.size());
  for (char c : AValue) switch (c) {
      case '\\': s += "\\\\"; break;
      case '\t': s += "\\t"; break;
      case '\r': s += "\\r"; break;
      case '\n': s += "\\n"; break;
      default: s += c;
    }
  return s;
}

void TDonnee_Extraction::Update_Excel_Quick_Mode(int32_t AID_Extraction, const std::string& AWorksheet, int32_t ARow,
                                                 int32_t ACol, const std::string& AValue, int32_t AID_Sub_Extraction,
                                                 int32_t AID_Sub_Extraction_Document) {
  if (AWorksheet.empty() || ARow < 1 || ACol < 1) return;
  std::string sNumber = std::to_string(AID_Extraction);
  if (sNumber.size() < 8) sNumber.insert(0, 8 - sNumber.size(), '0');
  if (!AValue.empty())
    SL_EXCEL_Quick_Mode->Add(Fmt("%s\t%s\t%d\t%d\t%s", sNumber, AWorksheet, ARow, ACol, Quick_Mode_Field(AValue)));
  else if (AID_Sub_Extraction > 0)
    SL_EXCEL_Quick_Mode->Add(Fmt("%s\t%s\t%d\t%d\t\t%d\t%d", sNumber, AWorksheet, ARow, ACol, AID_Sub_Extraction,
                                 AID_Sub_Extraction_Document));
}

int32_t TDonnee_Extraction::Fill_Excel_Quick_Mode(TObjectList* AOL_Object, bool AInline_Links, int32_t AID_RL,
                                                  int32_t& AExtraction_Counter, int32_t) {
  const TE_Extraction& D = *rDocument_Extraction;
  const int32_t N = ++AExtraction_Counter;
  Update_Excel_Quick_Mode(N, D.sBookmark_Author, D.iRow_Author, D.iCol_Author, Get_Active_User_Name(), 0, 0);
  Update_Excel_Quick_Mode(N, D.sBookmark_Date, D.iRow_Date, D.iCol_Date, Float_To_Str(Date()), 0, 0);
  if (D.iRow_RL > 0 && D.iCol_RL > 0 && !D.sBookmark_RL.empty() && AID_RL > 0) {
    std::unique_ptr<TMCS_Requirement_List> List(Create_Requirement_List(AID_RL));
    Update_Excel_Quick_Mode(N, D.sBookmark_RL, D.iRow_RL, D.iCol_RL,
                            List->Get_Expression_Litteraire("", false, true, false), 0, 0);
  }
  Update_Excel_Quick_Mode(N, D.sBookmark_OT, D.iRow_OT, D.iCol_OT, rOT ? rOT->sName : "", 0, 0);
  if (!AOL_Object) return N;
  for (int j = 0; j < AOL_Object->Count(); ++j) {
    auto* pObject = static_cast<TS_Object*>(AOL_Object->Items(j));
    const int32_t iRow = D.bFill_In_Column ? D.iRow_Object + j : D.iRow_Object;
    const int32_t iCol = D.bFill_In_Column ? D.iCol_Object : D.iCol_Object + j;
    Update_Excel_Quick_Mode(N, D.sBookmark_Object, iRow, iCol, pObject->sName, 0, 0);
    if (pObject->bFolder) continue;
    std::unique_ptr<TObjectList> Object_Data(
        Create_OL_Data_Filtered(OL_Data_Ordered.get(), 0, pObject->ID, true, false));
    for (int k = 0; k < OL_Bookmark_Filtered->Count(); ++k) {
      auto* pBookmark = static_cast<TE_Bookmark*>(OL_Bookmark_Filtered->Items(k));
      auto* pAttribute = static_cast<TS_Attribute*>(OL_Attribute_Bookmark->Items(k));
      const int32_t iValue_Row = D.bFill_In_Column ? iRow : pBookmark->iRow;
      const int32_t iValue_Col = D.bFill_In_Column ? pBookmark->iCol : iCol;
      std::unique_ptr<TObjectList> Values = Create_OL_Values(k, Object_Data.get());
      if (Values->Empty()) continue;
      if (TD_In(pAttribute->TD, Arr_TD_Link_Attribute)) {
        std::unique_ptr<TObjectList> Linked = Create_OL_Linked_Objects(Values.get());
        if (pBookmark->ID_Extraction_Lkd > 0) {
          if (TDonnee_Extraction* pNested = Nested_Of(pBookmark)) {
            const int32_t M = pNested->Fill_Excel_Quick_Mode(Linked.get(), AInline_Links, 0, AExtraction_Counter, N);
            Update_Excel_Quick_Mode(N, D.sBookmark_Object, iValue_Row, iValue_Col, "", M,
                                    pNested->rDocument_Extraction->ID);
          }
        } else {
          std::vector<std::string> Names;
          for (TObject* p : *Linked) Names.push_back(static_cast<TS_Object*>(p)->sName);
          Update_Excel_Quick_Mode(N, D.sBookmark_Object, iValue_Row, iValue_Col, Joined(Names, "|"), 0, 0);
        }
      } else {
        std::vector<std::string> Texts;
        for (TObject* p : *Values) Texts.push_back(static_cast<TD_Data*>(p)->ToString(false, false, nullptr));
        Update_Excel_Quick_Mode(N, D.sBookmark_Object, iValue_Row, iValue_Col, Joined(Texts, "|"), 0, 0);
      }
    }
  }
  return N;
}

void TDonnee_Extraction::Write_Excel_Quick_Files(TStringList& ASL_Templates, const std::string& APath_Dir) {
  const TE_Extraction& D = *rDocument_Extraction;
  const int iCount = SL_EXCEL_Quick_Mode->Count();
  int k = 0;
  int i = 0;
  do {
    ++k;
    std::string sBytes;
    for (int iEnd = std::min(iCount, i + Quick_Mode_Lines_Per_File); i < iEnd; ++i)
      sBytes += (*SL_EXCEL_Quick_Mode)[i] + "\r\n";
    const std::string sPath = APath_Dir + Fmt("Data_%d_%d.tsv", D.ID, k);
    if (!Write_File_Bytes(sPath, sBytes))
      throw EOSError(Fmt("Cannot create file \"%s\". %s", sPath, std::strerror(errno)));
  } while (i < iCount);
  ASL_Templates.Add(Fmt("%d\t%s\t%d\t%s", D.ID, Extraction_Template_Path(D.sPath_File), k, D.sBookmark_Object));
  for (TObject* p : *OL_Data_Extraction_Document_Linked)
    static_cast<TDonnee_Extraction*>(p)->Write_Excel_Quick_Files(ASL_Templates, APath_Dir);
}

std::string Create_Report_Folder() {
  const std::string sTemp = IncludeTrailingPathDelimiter(Get_Dir_KORVAL_Temp(false));
  for (int n = 0;; ++n) {
    const std::string sDir = sTemp + Fmt("Report_Files_%d", n);
    // mkdir refuses a folder that exists: two runs never share one.
    if (::mkdir(sDir.c_str(), 0700) == 0) return sDir + "/";
    if (errno != EEXIST) throw ETemp_Folder_Not_Created(sDir);
  }
}

std::string Write_Excel_Quick_Mode_Files(TDonnee_Extraction& ARun, TObjectList* AOL_Object, bool AInline_Links,
                                         int32_t AID_RL) {
  TStringList Templates;
  int32_t iCounter = 0;
  ARun.Fill_Excel_Quick_Mode(AOL_Object, AInline_Links, AID_RL, iCounter, 0);
  const std::string sDir = Create_Report_Folder();
  ARun.Write_Excel_Quick_Files(Templates, sDir);
  const std::string sPath = sDir + "Templates.tsv";
  std::string sBytes;
  for (int i = 0; i < Templates.Count(); ++i) sBytes += Templates[i] + "\r\n";
  if (!Write_File_Bytes(sPath, sBytes))
    throw EOSError(Fmt("Cannot create file \"%s\". %s", sPath, std::strerror(errno)));
  return sPath;
}

bool Quick_Mode_Possible(TObjectList* AOL_Bookmark_Selected) {
  if (!AOL_Bookmark_Selected) return false;
  for (TObject* p : *AOL_Bookmark_Selected) {
    TS_Attribute* pAttribute = Get_Attribute(static_cast<TE_Bookmark*>(p)->ID_Attribute, false);
    if (pAttribute && pAttribute->TD == iTD_File) return false;
  }
  return true;
}
