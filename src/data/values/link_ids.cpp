#include "data/values/link_ids.h"

#include <algorithm>
#include <charconv>
#include <optional>

#include "foundation/helpers/coded_error.h"
#include "foundation/helpers/web_fields.h"
#include "platform/text/format.h"
#include "platform/sys_utils.h"
#include "platform/text/ustring.h"

namespace {
// The position of the identifier among ACount sorted ones (AID_At gives the
// one at a position), or where it would go, by halves.
template <class TID_At>
int Lower_Bound_In(int ACount, TID_At&& AID_At, int32_t AID, bool& AFound) {
  int iLow = 0, iHigh = ACount;
  while (iLow < iHigh) {
    int iMiddle = (iLow + iHigh) / 2;
    if (AID_At(iMiddle) < AID)
      iLow = iMiddle + 1;
    else
      iHigh = iMiddle;
  }
  AFound = iLow < ACount && AID_At(iLow) == AID;
  return iLow;
}

int Lower_Bound(const TStringList& AList, int32_t AID, bool& AFound) {
  return Lower_Bound_In(AList.Count(), [&AList](int AIndex) { return Linked_ID(AList, AIndex); }, AID, AFound);
}
}  // namespace

int32_t Parse_Linked_ID(std::string_view AText) {
  int32_t iID = 0;
  if (!Parse_Strict_Int(Trim_View(AText), iID))
    throw EDev("Linked objects", Fmt("\"%s\" is not the identifier of an object.", AText));
  return iID;
}

bool Add_Linked_ID(TStringList& AList, int32_t AID) {
  bool bFound = false;
  int iIndex = Lower_Bound(AList, AID, bFound);
  if (bFound) return false;
  AList.Insert(iIndex, IntToStr(AID));
  return true;
}

std::vector<int32_t> Parse_Linked_IDs(std::string_view AText, std::string_view ASeparator) {
  std::vector<int32_t> IDs;
  // One item more than separators at most: the vector is allocated once.
  size_t iItems = 1;
  for (size_t iHit = AText.find(ASeparator); !ASeparator.empty() && iHit != std::string_view::npos;
       iHit = AText.find(ASeparator, iHit + ASeparator.size()))
    ++iItems;
  IDs.reserve(iItems);
  size_t iStart = 0;
  while (iStart <= AText.size()) {
    size_t iHit = AText.find(ASeparator, iStart);
    std::string_view sItem = AText.substr(iStart, iHit == std::string_view::npos ? std::string_view::npos : iHit - iStart);
    if (!Trim_View(sItem).empty()) IDs.push_back(Parse_Linked_ID(sItem));
    if (iHit == std::string_view::npos) break;
    iStart = iHit + ASeparator.size();
  }
  return IDs;
}

void Add_Linked_IDs(TStringList& AList, std::vector<int32_t> AIDs) {
  if (AIDs.empty()) return;
  if (AIDs.size() == 1) {
    Add_Linked_ID(AList, AIDs.front());
    return;
  }
  // One sort of the list's items with the new ones, then the list is written
  // once: inserting each at its place would move the list's tail every time.
  AIDs.reserve(AIDs.size() + AList.Count());
  for (int i = 0; i < AList.Count(); ++i) AIDs.push_back(Linked_ID(AList, i));
  std::sort(AIDs.begin(), AIDs.end());
  AIDs.erase(std::unique(AIDs.begin(), AIDs.end()), AIDs.end());
  // The items go in through the list's text, which the list splits into its
  // items in place: no vector of texts beside the list's own.
  constexpr size_t iMax_Width = 12;  // "-2147483648" and the line break
  std::string sText(AIDs.size() * iMax_Width, '\n');
  char* pEnd = sText.data();
  for (int32_t iID : AIDs) {
    pEnd = std::to_chars(pEnd, pEnd + iMax_Width, iID).ptr;
    *pEnd++ = '\n';
  }
  sText.resize(static_cast<size_t>(pEnd - sText.data()));
  AList.Set_Text(sText);
}

void Add_Linked_IDs(TStringList& AList, std::string_view AText, std::string_view ASeparator) {
  // Every item is read before any is added: a bad one changes nothing.
  Add_Linked_IDs(AList, Parse_Linked_IDs(AText, ASeparator));
}

bool Has_Linked_ID(const TStringList& AList, int32_t AID) {
  bool bFound = false;
  Lower_Bound(AList, AID, bFound);
  return bFound;
}

int32_t Linked_ID(const TStringList& AList, int AIndex) { return Parse_Linked_ID(AList[AIndex]); }

std::vector<int32_t> Linked_IDs_Missing_From(const TStringList& AList, const TStringList& ABase) {
  // The base searched by halves as Has_Linked_ID does, each of its items read
  // once however many searches pass it, not once a search.
  std::vector<std::optional<int32_t>> Base(static_cast<size_t>(ABase.Count()));
  auto Base_ID = [&](int AIndex) {
    std::optional<int32_t>& ID = Base[static_cast<size_t>(AIndex)];
    if (!ID) ID = Linked_ID(ABase, AIndex);
    return *ID;
  };
  std::vector<int32_t> Missing;
  for (int i = 0; i < AList.Count(); ++i) {
    const int32_t iID = Linked_ID(AList, i);
    bool bFound = false;
    Lower_Bound_In(ABase.Count(), Base_ID, iID, bFound);
    if (!bFound) Missing.push_back(iID);
  }
  return Missing;
}
