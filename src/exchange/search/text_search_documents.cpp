// The search inside archived documents: each non-image document extracted,
// its text read piece by piece in the keyword form, the matching documents'
// objects kept.
#include <algorithm>
#include <cstdio>
#include <exception>
#include <fstream>
#include <memory>
#include <unordered_set>
#include <utility>

#include "data/files/archived_files.h"
#include "exchange/search/text_search.h"
#include "foundation/database/query_layer.h"
#include "lumden/startup.h"
#include "platform/files/text_file.h"
#include "platform/sys_utils.h"
#include "platform/text/ustring.h"

namespace {
// Image files hold no text worth scanning.
bool Is_Image(const std::string& AFilename) {
  static const char* const Extensions[] = {".bmp", ".jpg", ".jpeg", ".raw", ".png", ".gif", ".tif"};
  const std::string sName = LowerCase(AFilename);
  for (const char* sExt : Extensions)
    if (Ends_With_Text(sName, sExt)) return true;
  return false;
}

// The encoding by the platform's text rule: the byte-order mark, else UTF-8
// when every byte of the file reads as UTF-8, else Windows-1252. The mark's
// length goes into ABOM.
bool Detect_Encoding(std::ifstream& AFile, size_t APiece_Size, TEncoding& AEncoding, size_t& ABOM) {
  char Head[3] = {0, 0, 0};
  AFile.read(Head, 3);
  const std::streamsize iHead = AFile.gcount();
  AFile.clear();
  ABOM = 0;
  if (iHead >= 3 && Head[0] == '\xEF' && Head[1] == '\xBB' && Head[2] == '\xBF') {
    AEncoding = TEncoding::UTF8;
    ABOM = 3;
  } else if (iHead >= 2 && Head[0] == '\xFF' && Head[1] == '\xFE') {
    AEncoding = TEncoding::UTF16LE;
    ABOM = 2;
  } else if (iHead >= 2 && Head[0] == '\xFE' && Head[1] == '\xFF') {
    AEncoding = TEncoding::UTF16BE;
    ABOM = 2;
  } else {
    AEncoding = TEncoding::UTF8;
    AFile.seekg(0);
    std::string sPiece(APiece_Size, '\0'), sCarry;
    while (AFile) {
      AFile.read(sPiece.data(), static_cast<std::streamsize>(sPiece.size()));
      std::string sBytes = sCarry + sPiece.substr(0, static_cast<size_t>(AFile.gcount()));
      // A sequence cut at the piece's end waits for the next piece.
      size_t iEnd = sBytes.size();
      for (size_t iBack = 1; iBack <= 3 && iBack <= sBytes.size(); ++iBack) {
        const unsigned char c = static_cast<unsigned char>(sBytes[sBytes.size() - iBack]);
        if ((c & 0xC0) == 0x80) continue;
        const size_t iLength = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
        if (iLength > iBack) iEnd = sBytes.size() - iBack;
        break;
      }
      if (!Is_Valid_UTF8(std::string_view(sBytes).substr(0, iEnd))) {
        AEncoding = TEncoding::Windows1252;
        break;
      }
      sCarry = sBytes.substr(iEnd);
    }
    if (AEncoding == TEncoding::UTF8 && !sCarry.empty()) AEncoding = TEncoding::Windows1252;
    if (AFile.bad()) return false;
  }
  AFile.clear();
  AFile.seekg(static_cast<std::streamoff>(ABOM));
  return static_cast<bool>(AFile);
}

// Where a piece of bytes may be cut without splitting a character of the encoding.
size_t Cut_Point(const std::string& ABytes, TEncoding AEncoding) {
  size_t iEnd = ABytes.size();
  if (AEncoding == TEncoding::UTF8) {
    for (size_t iBack = 1; iBack <= 3 && iBack <= iEnd; ++iBack) {
      const unsigned char c = static_cast<unsigned char>(ABytes[iEnd - iBack]);
      if ((c & 0xC0) == 0x80) continue;
      const size_t iLength = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
      return iLength > iBack ? iEnd - iBack : iEnd;
    }
    return iEnd;
  }
  if (AEncoding == TEncoding::UTF16LE || AEncoding == TEncoding::UTF16BE) {
    iEnd -= iEnd % 2;
    if (iEnd >= 2) {
      // A leading surrogate waits for its trailing half.
      const unsigned char cHigh =
          static_cast<unsigned char>(ABytes[AEncoding == TEncoding::UTF16LE ? iEnd - 1 : iEnd - 2]);
      if (cHigh >= 0xD8 && cHigh <= 0xDB) iEnd -= 2;
    }
  }
  return iEnd;
}
}  // namespace

bool Scan_Document(const std::string& APath, const TKeywords& AKeywords, size_t APiece_Size,
                   std::vector<bool>& AFound) {
  AFound.assign(AKeywords.size(), false);
  std::ifstream File(APath, std::ios::binary);
  if (!File) return false;
  if (APiece_Size < 4) APiece_Size = 4;
  TEncoding Encoding = TEncoding::UTF8;
  size_t iBOM = 0;
  if (!Detect_Encoding(File, APiece_Size, Encoding, iBOM)) return false;
  size_t iLongest = 0;
  for (const std::string& s : AKeywords) iLongest = std::max(iLongest, s.size());
  size_t iLeft = AKeywords.size();
  // The end of the text already scanned, as long as the longest keyword less
  // one byte, so that a keyword across two pieces is found.
  std::string sOverlap, sPiece(APiece_Size, '\0'), sCarry;
  while (iLeft > 0 && File) {
    File.read(sPiece.data(), static_cast<std::streamsize>(sPiece.size()));
    const size_t iRead = static_cast<size_t>(File.gcount());
    if (File.bad()) return false;
    std::string sBytes = sCarry + sPiece.substr(0, iRead);
    const size_t iCut = File.eof() ? sBytes.size() : Cut_Point(sBytes, Encoding);
    sCarry = sBytes.substr(iCut);
    sBytes.resize(iCut);
    const std::string sText = sOverlap + Keyword_Form(Decode_Text(sBytes, Encoding));
    for (size_t k = 0; k < AKeywords.size(); ++k)
      if (!AFound[k] && sText.find(AKeywords[k]) != std::string::npos) {
        AFound[k] = true;
        --iLeft;
      }
    const size_t iKeep = iLongest > 0 ? iLongest - 1 : 0;
    sOverlap = sText.size() > iKeep ? sText.substr(sText.size() - iKeep) : sText;
  }
  return !File.bad();
}

bool Document_Matches(const TText_Search& ASearch, const std::string& APath, size_t APiece_Size) {
  TKeywords Keywords = ASearch.All;
  Keywords.insert(Keywords.end(), ASearch.Any.begin(), ASearch.Any.end());
  Keywords.insert(Keywords.end(), ASearch.None.begin(), ASearch.None.end());
  std::vector<bool> Found;
  if (!Scan_Document(APath, Keywords, APiece_Size, Found)) return false;
  const size_t iAny = ASearch.All.size(), iNone = iAny + ASearch.Any.size();
  for (size_t k = 0; k < iAny; ++k)
    if (!Found[k]) return false;
  if (!ASearch.Any.empty() && std::find(Found.begin() + iAny, Found.begin() + iNone, true) == Found.begin() + iNone)
    return false;
  return std::find(Found.begin() + iNone, Found.end(), true) == Found.end();
}

TID_Set Search_In_Document_Contents(const TText_Search& ASearch, size_t APiece_Size) {
  // The rows first, so that no statement stays open while files are extracted.
  std::vector<std::pair<int32_t, int32_t>> Documents;  // object, archived file
  {
    auto Query = Create_Query();
    std::string sSQL =
        "SELECT Donnee_Document.ID_Entite, Donnee_Document.ID_Archive_Document, Donnee_Document.Nom FROM Donnee_Document";
    if (ASearch.Filtered())
      sSQL += " INNER JOIN Entite ON Entite.ID_Entite = Donnee_Document.ID_Entite WHERE Entite.ID_Type_Entite = "
              ":pID_OT_Filtering";
    Query->Set_SQL(sSQL);
    if (ASearch.Filtered()) Set_Param_Integer(*Query, "pID_OT_Filtering", ASearch.ID_OT_Filter, false);
    for (Query->Open(); !Query->Eof(); Query->Next())
      if (!Is_Image(Query->Fields(2).AsString()) && Query->Fields(1).AsInteger() > 0)
        Documents.emplace_back(Query->Fields(0).AsInteger(), Query->Fields(1).AsInteger());
  }
  if (Documents.empty()) return {};
  // Copies land in the private temporary folder (every file in database
  // mode, read-only types' files in directory mode); an archive's own file
  // is read where it is and stays.
  const std::string sTemp = IncludeTrailingPathDelimiter(Get_Dir_KORVAL_Temp(false));
  std::unordered_set<int32_t> Found;
  for (const auto& [iID_Object, iID_File] : Documents) {
    // An object already found needs none of its other documents.
    if (Found.count(iID_Object)) continue;
    try {
      const std::string sPath = Extract_Archived_File_File(iID_File, "");
      if (sPath.empty()) continue;
      // A copy goes however the scan ends.
      std::unique_ptr<const std::string, void (*)(const std::string*)> Copy(
          sPath.rfind(sTemp, 0) == 0 ? &sPath : nullptr, [](const std::string* APath) { std::remove(APath->c_str()); });
      if (Document_Matches(ASearch, sPath, APiece_Size)) Found.insert(iID_Object);
    } catch (const std::exception&) {
      // A document that cannot be read is skipped, as the next one may be read.
    }
  }
  TID_Set IDs(Found.begin(), Found.end());
  Make_ID_Set(IDs);
  return IDs;
}
