// Ini files read with the rules of the platform they come from.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "lumden/object.h"

// "[Section]" lines open a section, "key=value" lines give values, lines
// starting with ";" are comments. Sections and keys match without regard to
// case; keys and values are trimmed and a value enclosed in one pair of
// matching quotes loses them. When a section or a key appears twice, the first
// occurrence wins (a repeated section is never searched). The text is read
// by its byte-order mark, else as UTF-8 when valid, else as Windows-1252.
// A missing or unreadable file reads as an empty one: every value is its
// default. The file is read once, when the object is made.
class LUMDEN_API TIniFile : public TObject {
 public:
  explicit TIniFile(const std::string& AFile_Name);
  ~TIniFile() override;

  const std::string& FileName() const { return sFile_Name; }

  // The value as written (an empty one included), or the default when the key is absent.
  std::string ReadString(const std::string& ASection, const std::string& AKey, const std::string& ADefault) const;
  // Decimal, "$" or "0x" hexadecimal; the default when absent or not a number.
  int32_t ReadInteger(const std::string& ASection, const std::string& AKey, int32_t ADefault) const;
  // An integer: non-zero is true; the default when absent or not a number.
  bool ReadBool(const std::string& ASection, const std::string& AKey, bool ADefault) const;

  bool SectionExists(const std::string& ASection) const;
  bool ValueExists(const std::string& ASection, const std::string& AKey) const;

 private:
  struct TEntry {
    std::string sKey;
    std::string sValue;
  };
  struct TSection {
    std::string sName;
    std::vector<TEntry> vEntries;
  };
  const TSection* Find_Section(const std::string& ASection) const;
  const TEntry* Find_Entry(const std::string& ASection, const std::string& AKey) const;
  void Parse(const std::string& AText);

  std::string sFile_Name;
  std::vector<TSection> vSections;
};
