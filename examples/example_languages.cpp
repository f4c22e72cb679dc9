// The example host's languages: two languages of the installation written,
// the library started again to read them, and a failed login's message in
// each: switching the active language switches the messages.
#include <iostream>
#include <memory>
#include <string>
#include <utility>

#include <lumden/lumden.h>

#include "example_parts.h"

namespace {
// A failed login's message, in the active language of the catalogues.
void Show_Failed_Login() {
  int32_t iID_User = 0;
  std::string sMessage;
  const int32_t iCode = Authentificate("nobody", "wrong", iID_User, sMessage, 0, false);
  std::string sLine;  // the message's lines on one line
  for (char c : sMessage)
    if (c != '\r') sLine += c == '\n' ? ' ' : c;
  std::cout << "  [" << Get_Active_Language_Code() << "] login of nobody: " << iCode << " - " << sLine << "\n";
}
}  // namespace

int32_t Show_Languages(const std::string& ADir) {
  std::cout << "Languages:\n";
  int32_t iID_French = 0, iID_English = 0;
  for (const auto& [sName, sCode] : {std::pair<std::string, std::string>{"Français", "fr"}, {"English", "en"}}) {
    std::unique_ptr<TT_Language> pLanguage(Create_T_Language());
    pLanguage->Set_Name(sName);
    pLanguage->Set_Code(sCode);
    pLanguage->Write();
    (sCode == "fr" ? iID_French : iID_English) = pLanguage->Get_ID();
  }
  // The language list is read at start-up.
  Initialize_LUMDEN(ADir, Get_Revision_API(), false, false, lacKORVAL_Win);
  Set_Active_Language(iID_English);
  Show_Failed_Login();
  Set_Active_Language(iID_French);
  Show_Failed_Login();
  return iID_English;
}
