/*
 * Reads an INI file once, at construction, into a list of sections, each holding its key and value
 * entries in file order; the reads then only search that list. Sections and keys are matched with
 * Same_Text and the first match wins, so a repeated section or key hides the later ones. A file
 * that cannot be read leaves no sections, and every read then gives its default.
 */
#include "platform/text/ini_file.h"

#include "platform/sys_utils.h"
#include "platform/files/text_file.h"
#include "platform/text/ustring.h"

TIniFile::TIniFile(const std::string& AFile_Name) : sFile_Name(AFile_Name) {
  std::string sBytes;
  if (Read_File_Bytes(AFile_Name, sBytes)) Parse(Decode_Text(sBytes, TEncoding::Absent));
}

TIniFile::~TIniFile() = default;

namespace {
std::string Unquote(std::string AValue) {
  // Strips one pair of matching quotes: 'a b' gives a b, while mismatched quotes or a lone quote
  // stay as they are.
  if (AValue.size() >= 2 && (AValue.front() == '"' || AValue.front() == '\'') && AValue.back() == AValue.front())
    return AValue.substr(1, AValue.size() - 2);
  return AValue;
}
}  // namespace

void TIniFile::Parse(const std::string& AText) {
  // Lines before the first section belong to a nameless one that no name reaches.
  vSections.push_back(TSection{});
  size_t iPos = 0;
  while (iPos < AText.size()) {
    size_t iEnd = AText.find_first_of("\r\n", iPos);
    if (iEnd == std::string::npos) iEnd = AText.size();
    const std::string sLine = Trim(std::string_view(AText).substr(iPos, iEnd - iPos));
    // Skips a single break character, so the LF of a CR LF pair yields an empty line, which is
    // dropped below.
    iPos = iEnd + 1;
    if (sLine.empty() || sLine[0] == ';') continue;
    if (sLine[0] == '[') {
      const size_t iClose = sLine.find(']');
      // Without a closing bracket the rest of the line is the name; any text after the bracket is
      // ignored.
      const std::string sName = Trim(sLine.substr(1, iClose == std::string::npos ? std::string::npos : iClose - 1));
      vSections.push_back(TSection{sName, {}});
      continue;
    }
    const size_t iEqual = sLine.find('=');
    if (iEqual == std::string::npos) continue;
    // Trimming comes before unquoting, so quotes keep inner blanks: a value written as " a " keeps
    // both spaces.
    TEntry Entry{Trim(sLine.substr(0, iEqual)), Unquote(Trim(sLine.substr(iEqual + 1)))};
    if (Entry.sKey.empty()) continue;
    // Goes to the section opened last, or to the nameless one.
    vSections.back().vEntries.push_back(std::move(Entry));
  }
}

const TIniFile::TSection* TIniFile::Find_Section(const std::string& ASection) const {
  // The nameless leading section (index 0) is never found by name.
  for (size_t i = 1; i < vSections.size(); ++i)
    if (Same_Text(vSections[i].sName, ASection)) return &vSections[i];
  return nullptr;
}

const TIniFile::TEntry* TIniFile::Find_Entry(const std::string& ASection, const std::string& AKey) const {
  const TSection* rSection = Find_Section(ASection);
  if (!rSection) return nullptr;
  for (const TEntry& Entry : rSection->vEntries)
    if (Same_Text(Entry.sKey, AKey)) return &Entry;
  return nullptr;
}

std::string TIniFile::ReadString(const std::string& ASection, const std::string& AKey,
                                 const std::string& ADefault) const {
  const TEntry* rEntry = Find_Entry(ASection, AKey);
  return rEntry ? rEntry->sValue : ADefault;
}

int32_t TIniFile::ReadInteger(const std::string& ASection, const std::string& AKey, int32_t ADefault) const {
  const TEntry* rEntry = Find_Entry(ASection, AKey);
  // StrToIntDef falls back to the default for text that is not an integer.
  return rEntry ? StrToIntDef(rEntry->sValue, ADefault) : ADefault;
}

bool TIniFile::ReadBool(const std::string& ASection, const std::string& AKey, bool ADefault) const {
  // Any nonzero integer is true; a word such as true is not an integer, so it gives the default.
  return ReadInteger(ASection, AKey, ADefault ? 1 : 0) != 0;
}

bool TIniFile::SectionExists(const std::string& ASection) const { return Find_Section(ASection) != nullptr; }

bool TIniFile::ValueExists(const std::string& ASection, const std::string& AKey) const {
  return Find_Entry(ASection, AKey) != nullptr;
}
