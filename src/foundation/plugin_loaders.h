// The cipher and directory plug-ins: their C entry points and their loaders.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/dynamic_library.h"

// Entry points as the plug-ins export them (UTF-8 texts). Every out text is
// allocated by the plug-in and released through its free entry point; 0 means
// success.
extern "C" {
using TPlugin_Encrypt = int (*)(char** AResult, const char* AText, const char* AKey);
using TPlugin_Decrypt = int (*)(char** AResult, const char* AText, const char* AKey, int32_t* AInfo);
using TPlugin_Cipher_Free = void (*)(char* AText);
using TPlugin_SLDAP_Init = int (*)(uint8_t AActive_Directory, const char* APath, int32_t APort, const char* ADomain,
                                   const char* ALogin, const char* APassword, const char* AField_Login,
                                   char** AMessage);
using TPlugin_SLDAP_Bind = int (*)(const char* ALogin, const char* APassword, char** AMessage);
using TPlugin_SLDAP_Get_Infos = int (*)(const char* ALogin, const char* AField, char** AValue, char** AMessage);
using TPlugin_SLDAP_Free = void (*)(char* AText);
}

struct TCipher_Library {
  std::unique_ptr<TDynamic_Library> Library;
  TPlugin_Encrypt Encrypt = nullptr;
  TPlugin_Decrypt Decrypt = nullptr;
  TPlugin_Cipher_Free Free = nullptr;
};

struct TLDAP_Library {
  std::unique_ptr<TDynamic_Library> Library;
  TPlugin_SLDAP_Init Init = nullptr;
  TPlugin_SLDAP_Bind Bind = nullptr;
  TPlugin_SLDAP_Get_Infos Get_Infos = nullptr;
  TPlugin_SLDAP_Free Free = nullptr;
};

// The plug-ins' files under the installation directory.
inline constexpr const char* Cipher_Library_Relative_Path = "Administration/Dlls/libCipher.so";
inline constexpr const char* LDAP_Library_Relative_Path = "Administration/Dlls/libLDAP.so";

// Nothing when already loaded. A missing file or one that is no library raises
// a plain exception; a missing entry point EDll_Function_Not_Found.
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
