// The cipher and directory plug-ins: their C entry points and their loaders.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

// The entry points' types come from the plug-ins' own headers, the one place
// where their C interface is written down.
#include "cipher/cipher_plugin.h"
#include "ldap/ldap_plugin.h"
#include "platform/files/dynamic_library.h"

struct TCipher_Library {
  std::unique_ptr<TDynamic_Library> Library;
  TEncrypt_Function Encrypt = nullptr;
  TDecrypt_Function Decrypt = nullptr;
  TCipher_Free_Function Free = nullptr;
};

struct TLDAP_Library {
  std::unique_ptr<TDynamic_Library> Library;
  TSLDAP_Init_Function Init = nullptr;
  TSLDAP_Bind_Function Bind = nullptr;
  TSLDAP_Get_Infos_Function Get_Infos = nullptr;
  TSLDAP_Free_Function Free = nullptr;
};

// The plug-ins' files under the installation directory.
inline constexpr const char* Cipher_Library_Relative_Path = "Administration/Dlls/libCipher.so";
inline constexpr const char* LDAP_Library_Relative_Path = "Administration/Dlls/libLDAP.so";

// Opens a plug-in's file: EDll_Not_Loaded (3), naming it, when it is missing or no library.
std::unique_ptr<TDynamic_Library> Open_Plugin(const std::string& APath);
// An entry point of a plug-in; EDll_Function_Not_Found when it has none.
void* Plugin_Entry_Point(const TDynamic_Library& ALibrary, const char* AName);

// Nothing when already loaded. A missing file or one that is no library raises
// EDll_Not_Loaded; a missing entry point EDll_Function_Not_Found.
void Load_Cipher_Library(const std::string& APath);
void Unload_Cipher_Library();
void Load_LDAP_Library(const std::string& APath);
void Unload_LDAP_Library();
bool LDAP_Library_Loaded();

// The loaded cipher: EKORVAL_EXML (268) when it refuses the text or the key.
std::string Cipher_Encrypt(const std::string& AText, const std::string& AKey);
std::string Cipher_Decrypt(const std::string& AText, const std::string& AKey);

// Calls of the loaded directory plug-in; EDev when it is not loaded.
int SLDAP_Init_Call(bool AActive_Directory, const std::string& APath, int32_t APort, const std::string& ADomain,
                    const std::string& ALogin, const std::string& APassword, const std::string& AField_Login,
                    std::string& AMessage);
int SLDAP_Bind_Call(const std::string& ALogin, const std::string& APassword, std::string& AMessage);
int SLDAP_Get_Infos_Call(const std::string& ALogin, const std::string& AField, std::string& AValue,
                         std::string& AMessage);
