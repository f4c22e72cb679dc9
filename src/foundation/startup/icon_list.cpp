/*
 * Builds the object-type icon list by appending bitmaps in a fixed order, so the index of each
 * icon is the same everywhere. The two numbered folders are loaded by position, and an unreadable
 * file still takes its slot. The customer folder is listed, narrowed to regular ".bmp" files,
 * sorted and then loaded. White serves as background, blend and mask colour.
 */
#include "foundation/startup/icon_list.h"

#include <algorithm>
#include <filesystem>
#include <vector>

#include "platform/files/bmp_file.h"
#include "platform/text/format.h"
#include "platform/sys_utils.h"
#include "platform/text/ustring.h"

namespace {
constexpr uint32_t cWhite = 0xFFFFFFFF;

void Add_Icon_File(TImageList& AList, const std::string& APath) {
  TBitmap Bitmap;  // stays empty when the file is missing or not a bitmap
  Load_BMP_File(APath, Bitmap);
  AList.AddMasked(Bitmap, cWhite);
}

// Names are zero-padded to three digits, so i = 7 gives "007.bmp" and i = 123 gives "123.bmp".
void Add_Numbered_Icons(TImageList& AList, const std::string& ADir, int ACount) {
  const std::string sDir = IncludeTrailingPathDelimiter(ADir);
  for (int i = 0; i < ACount; ++i) Add_Icon_File(AList, sDir + Fmt("%.3d.bmp", i));
}

// The file names of the folder's ".bmp" files, in case-insensitive order
// (names equal but for case keep a fixed order between them).
std::vector<std::string> Bitmap_Files(const std::string& ADir) {
  namespace fs = std::filesystem;
  std::vector<std::string> vNames;
  std::error_code ec;
  // A folder that cannot be opened, or an error while stepping through it, ends the listing with
  // whatever was found so far and raises nothing.
  for (fs::directory_iterator it(ADir, ec), itEnd; !ec && it != itEnd; it.increment(ec)) {
    std::error_code ecType;
    if (!it->is_regular_file(ecType)) continue;
    const std::string sName = it->path().filename().string();
    if (Same_Text(ExtractFileExt(sName), ".bmp")) vNames.push_back(sName);
  }
  // Names equal under case-insensitive comparison fall back to byte order, so "A.bmp" sorts before
  // "a.bmp" on every run.
  std::sort(vNames.begin(), vNames.end(), [](const std::string& A, const std::string& B) {
    const int iCompare = Compare_Text(A, B);
    return iCompare != 0 ? iCompare < 0 : A < B;
  });
  return vNames;
}
}  // namespace

std::unique_ptr<TImageList> Build_Icon_List(const std::string& ADir_Icons_Old, const std::string& ADir_Icons,
                                            const std::string& ADir_CR_Icons) {
  auto pList = std::make_unique<TImageList>();
  pList->BkColor = cWhite;
  pList->BlendColor = cWhite;
  Add_Numbered_Icons(*pList, ADir_Icons_Old, cNb_Icons_Old);
  Add_Numbered_Icons(*pList, ADir_Icons, cNb_Icons);
  // Without a customer folder the list holds only the two numbered sets, 124 + 177 = 301 images.
  if (!ADir_CR_Icons.empty()) {
    const std::string sDir = IncludeTrailingPathDelimiter(ADir_CR_Icons);
    for (const std::string& sName : Bitmap_Files(sDir)) Add_Icon_File(*pList, sDir + sName);
  }
  return pList;
}
