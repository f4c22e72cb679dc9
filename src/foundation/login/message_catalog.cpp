#include "foundation/login/message_catalog.h"

#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <optional>

#include "foundation/startup/session_state.h"
#include "foundation/login/translation.h"
#include "platform/text/format.h"

namespace {
constexpr uint32_t kMagic = 0x950412de;
constexpr uint32_t kMagic_Swapped = 0xde120495;
// Far above any catalogue of the library: a bigger file is not one.
constexpr std::streamoff kMax_File_Size = 64 * 1024 * 1024;

uint32_t Swap(uint32_t v) {
  return (v >> 24) | ((v >> 8) & 0xff00u) | ((v << 8) & 0xff0000u) | (v << 24);
}

class TReader {
 public:
  explicit TReader(std::string_view ABytes) : Bytes(ABytes) {}

  bool Word(size_t AOffset, uint32_t& AValue) const {
    if (AOffset > Bytes.size() || Bytes.size() - AOffset < 4) return false;
    std::memcpy(&AValue, Bytes.data() + AOffset, 4);
    if (bSwapped) AValue = Swap(AValue);
    return true;
  }
  // The string of a table entry (length, offset); must end with its NUL.
  bool String(size_t AEntry, std::string_view& AText) const {
    uint32_t iLength = 0, iOffset = 0;
    if (!Word(AEntry, iLength) || !Word(AEntry + 4, iOffset)) return false;
    if (iOffset > Bytes.size() || Bytes.size() - iOffset <= iLength || Bytes[iOffset + iLength] != '\0') return false;
    AText = Bytes.substr(iOffset, iLength);
    return true;
  }

  bool bSwapped = false;

 private:
  std::string_view Bytes;
};

struct TUI_Language {
  std::unique_ptr<TMessage_Catalog> Catalog;
  std::string sCode = "fr";
};

TUI_Language& UI_Language() {
  static auto* pState = new TUI_Language();  // never destroyed: Tr() may run during unload
  return *pState;
}

std::string Translate_With_Catalog(std::string_view AText) {
  const TMessage_Catalog* pCatalog = UI_Language().Catalog.get();
  const std::string* pText = pCatalog ? pCatalog->Find(AText) : nullptr;
  return pText ? *pText : std::string(AText);
}

// A translation must read the arguments its French text reads: one that reads
// another (a "%s" more, a "%d" for a "%s") would make the message fail to
// build, so the French text is used instead. A French text that is no valid
// format is never formatted: any translation serves.
bool Same_Arguments(std::string_view AFrench, std::string_view ATranslation) {
  const std::optional<std::string> French = Format_Arguments(AFrench);
  return !French || French == Format_Arguments(ATranslation);
}

// Language codes are short names ("en", "de", "pt_BR"): nothing else reaches a path.
bool Is_Plain_Code(const std::string& ACode) {
  if (ACode.empty() || ACode.size() > 32) return false;
  for (char c : ACode)
    if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-'))
      return false;
  return true;
}
}  // namespace

std::unique_ptr<TMessage_Catalog> TMessage_Catalog::Parse(std::string_view ABytes) {
  TReader Reader(ABytes);
  uint32_t iMagic = 0;
  if (!Reader.Word(0, iMagic)) return nullptr;
  if (iMagic == kMagic_Swapped)
    Reader.bSwapped = true;
  else if (iMagic != kMagic)
    return nullptr;
  uint32_t iRevision = 0, iCount = 0, iOriginals = 0, iTranslations = 0;
  if (!Reader.Word(4, iRevision) || (iRevision >> 16) > 1 || !Reader.Word(8, iCount) ||
      !Reader.Word(12, iOriginals) || !Reader.Word(16, iTranslations))
    return nullptr;
  if (iCount > ABytes.size() / 8) return nullptr;
  auto pCatalog = std::unique_ptr<TMessage_Catalog>(new TMessage_Catalog());
  for (uint32_t i = 0; i < iCount; ++i) {
    std::string_view sOriginal, sTranslation;
    if (!Reader.String(size_t{iOriginals} + size_t{i} * 8, sOriginal) ||
        !Reader.String(size_t{iTranslations} + size_t{i} * 8, sTranslation))
      return nullptr;
    // The header (empty identifier) and texts with a context are not ours;
    // of plural forms only the singular is used.
    if (sOriginal.empty() || sOriginal.find('\x04') != std::string_view::npos) continue;
    sOriginal = sOriginal.substr(0, sOriginal.find('\0'));
    sTranslation = sTranslation.substr(0, sTranslation.find('\0'));
    if (!sTranslation.empty() && Same_Arguments(sOriginal, sTranslation))
      pCatalog->Texts.emplace(sOriginal, sTranslation);
  }
  return pCatalog;
}

std::unique_ptr<TMessage_Catalog> TMessage_Catalog::Load(const std::string& APath) {
  std::ifstream File(APath, std::ios::binary);
  if (!File) return nullptr;
  File.seekg(0, std::ios::end);
  const std::streamoff iSize = File.tellg();
  if (iSize < 0 || iSize > kMax_File_Size) return nullptr;
  File.seekg(0);
  std::string sBytes(static_cast<size_t>(iSize), '\0');
  if (!File.read(sBytes.data(), iSize)) return nullptr;
  return Parse(sBytes);
}

const std::string* TMessage_Catalog::Find(std::string_view AText) const {
  auto it = Texts.find(AText);
  return it == Texts.end() ? nullptr : &it->second;
}

std::string Catalog_Path(const std::string& ADir_KORVAL, const std::string& ACode) {
  return ADir_KORVAL + "locale/" + ACode + "/LC_MESSAGES/default.mo";
}

void Switch_UI_Language(const std::string& ACode) {
  TUI_Language& State = UI_Language();
  const std::string sCode = ACode.empty() ? "fr" : ACode;
  std::unique_ptr<TMessage_Catalog> pCatalog;
  if (sCode != "fr" && Is_Plain_Code(sCode) && !Foundation_State().sDir_KORVAL.empty())
    pCatalog = TMessage_Catalog::Load(Catalog_Path(Foundation_State().sDir_KORVAL, sCode));
  State.Catalog = std::move(pCatalog);
  State.sCode = sCode;
  Set_Translate_Function(State.Catalog ? Translate_With_Catalog : nullptr);
}

std::string UI_Language_Code() { return UI_Language().sCode; }

void Reset_UI_Language() {
  Set_Translate_Function(nullptr);
  UI_Language().Catalog.reset();
  UI_Language().sCode = "fr";
}
