/* Directory plug-in (libLDAP.so): checks logins against an LDAP directory or
   an Active Directory and reads attributes of the users' entries.

   Texts are UTF-8 and NUL-terminated. Every out text is allocated by the
   plug-in and must be released with SLDAP_Free; out pointers are set to NULL
   on entry. No function throws or aborts. Settings of the installation are
   read from libLDAP.conf beside the plug-in (see plugins/README.md). */
#ifndef LUMDEN_LDAP_PLUGIN_H
#define LUMDEN_LDAP_PLUGIN_H

#include <stdint.h>

#if defined(LUMDEN_BUILDING_PLUGIN)
#define LDAP_PLUGIN_API __attribute__((visibility("default")))
#else
#define LDAP_PLUGIN_API
#endif

#ifdef __cplusplus
extern "C" {
#endif

/* Codes of the plug-in's own. Other non-zero codes are libldap's result codes
   (49 invalid credentials, -1 server down...). */
enum {
  SLDAP_OK = 0,
  SLDAP_ERR_ARGUMENT = 1001,         /* a NULL or empty argument, or a bad attribute name */
  SLDAP_ERR_SETTINGS = 1002,         /* libLDAP.conf cannot be read or holds a bad line */
  SLDAP_ERR_PLAIN_REFUSED = 1003,    /* the server does not speak TLS and plain LDAP is not allowed */
  SLDAP_ERR_NOT_INITIALIZED = 1004,  /* no successful SLDAP_Init before */
  SLDAP_ERR_EMPTY_PASSWORD = 1005,   /* an empty password is never sent */
  SLDAP_ERR_ANONYMOUS_REFUSED = 1006,/* empty service login without allow_anonymous=1 */
  SLDAP_ERR_USER_NOT_FOUND = 1007,   /* no entry has this login (SLDAP_Get_Infos) */
  SLDAP_ERR_AMBIGUOUS_LOGIN = 1008,  /* several entries have this login */
  SLDAP_ERR_INTERNAL = 1009          /* out of memory or unexpected failure */
};

/* Service bind. APath is the server host; ADomain is the base DN, or with
   AActive_Directory the DNS domain (login@domain for the service account,
   base DN built from it). Keeps the connection for the calls below and
   releases the previous one. */
LDAP_PLUGIN_API int SLDAP_Init(uint8_t AActive_Directory, const char* APath, int32_t APort, const char* ADomain,
                               const char* ALogin, const char* APassword, const char* AField_Login,
                               char** AMessage);
/* Finds the user's entry by the login attribute and binds as it with the
   password on a separate connection. */
LDAP_PLUGIN_API int SLDAP_Bind(const char* ALogin, const char* APassword, char** AMessage);
/* Reads an attribute of the user's entry; several values are joined by "|". */
LDAP_PLUGIN_API int SLDAP_Get_Infos(const char* ALogin, const char* AField, char** AValue, char** AMessage);
/* Releases a text returned by the functions above; NULL is allowed. */
LDAP_PLUGIN_API void SLDAP_Free(char* AText);

typedef int (*TSLDAP_Init_Function)(uint8_t AActive_Directory, const char* APath, int32_t APort,
                                    const char* ADomain, const char* ALogin, const char* APassword,
                                    const char* AField_Login, char** AMessage);
typedef int (*TSLDAP_Bind_Function)(const char* ALogin, const char* APassword, char** AMessage);
typedef int (*TSLDAP_Get_Infos_Function)(const char* ALogin, const char* AField, char** AValue, char** AMessage);
typedef void (*TSLDAP_Free_Function)(char* AText);

#ifdef __cplusplus
}
#endif

#endif
