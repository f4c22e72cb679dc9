/*
 * Loads the cipher and directory plug-ins as shared libraries into the process-wide foundation
 * state and wraps their C entry points. Each loader fills a local struct and moves it into the
 * state only after the file has opened and every entry point has resolved, so a failed load leaves
 * the state unloaded. The wrappers check that their plug-in is loaded and pass C strings. They
 * copy each text the plug-in allocated and hand it back to the plug-in's own Free before
 * returning. Unloading assigns an empty struct, which drops the library handle.
 */
#include "foundation/startup/plugin_loaders.h"

#include "foundation/helpers/coded_error.h"
#include "foundation/database/connection_errors.h"
#include "foundation/startup/session_state.h"
#include "foundation/login/translation.h"
#include "platform/text/format.h"
#include "platform/sys_utils.h"

std::unique_ptr<TDynamic_Library> Open_Plugin(const std::string& APath) {
  // Checking existence first lets the message tell a missing file apart from one that fails to
  // open; an EOSError from opening becomes EDll_Not_Loaded.
  if (!FileExists(APath)) throw EDll_Not_Loaded(APath, Fmt(Tr("Le fichier %s n'a pas été trouvé."), APath));
  try {
    return std::make_unique<TDynamic_Library>(APath);
  } catch (const EOSError&) {
    throw EDll_Not_Loaded(APath, Fmt(Tr("Le fichier %s n'est pas valide."), APath));
  }
}

void* Plugin_Entry_Point(const TDynamic_Library& ALibrary, const char* AName) {
  void* p = ALibrary.Resolve(AName);
  // The error names the file by its name alone, not its full path.
  if (!p) throw EDll_Function_Not_Found(ExtractFileName(ALibrary.Path()), AName);
  return p;
}

namespace {
template <class TFunction>
TFunction Entry_Point(const TDynamic_Library& ALibrary, const char* AName) {
  // Casts the symbol's address to the entry point's type from the plug-in header.
  return reinterpret_cast<TFunction>(Plugin_Entry_Point(ALibrary, AName));
}

// Takes a text the plug-in allocated, and gives it back to the plug-in.
template <class TFree>
std::string Take_Text(char* AText, TFree AFree) {
  // A null text gives "" and AFree is not called.
  if (!AText) return "";
  std::string s(AText);
  // Freed only after the copy, through the plug-in that allocated it.
  AFree(AText);
  return s;
}

TCipher_Library& Cipher() { return Foundation_State().Cipher; }
TLDAP_Library& LDAP() { return Foundation_State().LDAP; }

void Check_LDAP_Loaded() {
  if (!LDAP().Library) throw EDev("The directory plug-in is not loaded.");
}
}  // namespace

void Load_Cipher_Library(const std::string& APath) {
  // While a cipher is loaded, a second load does nothing, even for another path.
  if (Cipher().Library) return;
  TCipher_Library Loaded;
  Loaded.Library = Open_Plugin(APath);
  Loaded.Encrypt = Entry_Point<TEncrypt_Function>(*Loaded.Library, "Encrypt");
  Loaded.Decrypt = Entry_Point<TDecrypt_Function>(*Loaded.Library, "Decrypt");
  Loaded.Free = Entry_Point<TCipher_Free_Function>(*Loaded.Library, "Cipher_Free");
  // Reached only when every entry point resolved; a throw above destroys Loaded and closes its
  // library.
  Cipher() = std::move(Loaded);
}

// Also clears the function pointers, so later calls see a null Library and raise EDev.
void Unload_Cipher_Library() { Cipher() = TCipher_Library(); }

void Load_LDAP_Library(const std::string& APath) {
  if (LDAP().Library) return;
  TLDAP_Library Loaded;
  Loaded.Library = Open_Plugin(APath);
  Loaded.Init = Entry_Point<TSLDAP_Init_Function>(*Loaded.Library, "SLDAP_Init");
  Loaded.Bind = Entry_Point<TSLDAP_Bind_Function>(*Loaded.Library, "SLDAP_Bind");
  Loaded.Get_Infos = Entry_Point<TSLDAP_Get_Infos_Function>(*Loaded.Library, "SLDAP_Get_Infos");
  Loaded.Free = Entry_Point<TSLDAP_Free_Function>(*Loaded.Library, "SLDAP_Free");
  LDAP() = std::move(Loaded);
}

void Unload_LDAP_Library() { LDAP() = TLDAP_Library(); }
bool LDAP_Library_Loaded() { return LDAP().Library != nullptr; }

std::string Cipher_Encrypt(const std::string& AText, const std::string& AKey) {
  if (!Cipher().Library) throw EDev("The cipher plug-in is not loaded.");
  // The plug-in takes texts up to their first NUL: what follows would be lost unseen.
  if (AText.find('\0') != std::string::npos)
    throw EKORVAL_EXML(Tr("Le chiffrement des paramètres de connexion a échoué."));
  char* pResult = nullptr;
  int iResult = Cipher().Encrypt(&pResult, AText.c_str(), AKey.c_str());
  // The result is freed before the status is checked, so the buffer is released on failure too.
  std::string s = Take_Text(pResult, Cipher().Free);
  if (iResult != 0) throw EKORVAL_EXML(Tr("Le chiffrement des paramètres de connexion a échoué."));
  return s;
}

std::string Cipher_Decrypt(const std::string& AText, const std::string& AKey) {
  if (!Cipher().Library) throw EDev("The cipher plug-in is not loaded.");
  char* pResult = nullptr;
  int32_t iInfo = 0;
  // As for Encrypt: a NUL would hide what follows it from the plug-in.
  int iResult = AText.find('\0') != std::string::npos
                    ? -1
                    : Cipher().Decrypt(&pResult, AText.c_str(), AKey.c_str(), &iInfo);
  // Freed even on failure. A NUL in the input gives -1 without calling the plug-in, so it reports
  // the same error as a damaged file or a wrong key.
  std::string s = Take_Text(pResult, Cipher().Free);
  if (iResult != 0)
    throw EKORVAL_EXML(Tr("Le fichier KORVAL.exml n'a pu être déchiffré : il est endommagé ou la clé de "
                          "l'installation ne lui correspond pas."));
  return s;
}

int SLDAP_Init_Call(bool AActive_Directory, const std::string& APath, int32_t APort, const std::string& ADomain,
                    const std::string& ALogin, const std::string& APassword, const std::string& AField_Login,
                    std::string& AMessage) {
  Check_LDAP_Loaded();
  char* pMessage = nullptr;
  // The flag reaches the C interface as 1 or 0. The status is returned as is, never turned into an
  // exception.
  int iResult = LDAP().Init(AActive_Directory ? 1 : 0, APath.c_str(), APort, ADomain.c_str(), ALogin.c_str(),
                            APassword.c_str(), AField_Login.c_str(), &pMessage);
  AMessage = Take_Text(pMessage, LDAP().Free);
  return iResult;
}

int SLDAP_Bind_Call(const std::string& ALogin, const std::string& APassword, std::string& AMessage) {
  Check_LDAP_Loaded();
  char* pMessage = nullptr;
  int iResult = LDAP().Bind(ALogin.c_str(), APassword.c_str(), &pMessage);
  AMessage = Take_Text(pMessage, LDAP().Free);
  return iResult;
}

int SLDAP_Get_Infos_Call(const std::string& ALogin, const std::string& AField, std::string& AValue,
                         std::string& AMessage) {
  Check_LDAP_Loaded();
  char* pValue = nullptr;
  char* pMessage = nullptr;
  int iResult = LDAP().Get_Infos(ALogin.c_str(), AField.c_str(), &pValue, &pMessage);
  AValue = Take_Text(pValue, LDAP().Free);
  // Each out text is copied and freed on its own, including when the status is an error.
  AMessage = Take_Text(pMessage, LDAP().Free);
  return iResult;
}
