// The compiled message catalogues (GNU .mo files) that translate the French
// texts of Tr(), and the switch of the user-interface language. The library
// reads the files itself: it never calls setlocale or touches the
// environment, so a host's own locale and gettext domains are left alone.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

class TMessage_Catalog {
 public:
  // Reads a .mo file; nullptr when it is missing, unreadable or malformed
  // (texts then stay French, which is the source language). A translation
  // whose format directives read other arguments than its French text is
  // left out: that text stays French.
  static std::unique_ptr<TMessage_Catalog> Load(const std::string& APath);
  // Reads the bytes of a .mo file; nullptr when they are malformed.
  static std::unique_ptr<TMessage_Catalog> Parse(std::string_view ABytes);

  // The translation, or nullptr when the catalogue has none (or an empty one).
  const std::string* Find(std::string_view AText) const;
  size_t Size() const { return Texts.size(); }

 private:
  struct THash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>()(s); }
  };
  std::unordered_map<std::string, std::string, THash, std::equal_to<>> Texts;
};

// Where the installation keeps the catalogue of a language:
// <installation>/locale/<code>/LC_MESSAGES/default.mo.
std::string Catalog_Path(const std::string& ADir_KORVAL, const std::string& ACode);

// Makes ACode the user-interface language of Tr(): "fr" (or an empty code)
// needs no catalogue; another code reads its catalogue from the session's
// installation, and texts stay French when it has none. A code that could
// reach outside the locale folder ("/", "..") is treated as having none.
void Switch_UI_Language(const std::string& ACode);
// The code switched to last ("fr" at load).
std::string UI_Language_Code();
// Forgets the catalogue (load and unload).
void Reset_UI_Language();
