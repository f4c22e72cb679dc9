/* Cipher plug-in (libCipher.so): enciphers and deciphers the configuration
   file's text with authenticated encryption.

   Texts are UTF-8 and NUL-terminated. Every out text is allocated by the
   plug-in and must be released with Cipher_Free; out pointers are set to
   NULL on entry. No function throws or aborts. */
#ifndef LUMDEN_CIPHER_PLUGIN_H
#define LUMDEN_CIPHER_PLUGIN_H

#include <stdint.h>

#if defined(LUMDEN_BUILDING_PLUGIN)
#define CIPHER_PLUGIN_API __attribute__((visibility("default")))
#else
#define CIPHER_PLUGIN_API
#endif

#ifdef __cplusplus
extern "C" {
#endif

/* Result and reason codes (0 is success). */
enum {
  CIPHER_OK = 0,
  CIPHER_ERR_ARGUMENT = 1,      /* a NULL text or out pointer */
  CIPHER_ERR_EMPTY_KEY = 2,     /* empty or NULL key */
  CIPHER_ERR_FORMAT = 3,        /* the text is not one of our enciphered texts */
  CIPHER_ERR_DAMAGED = 4,       /* our format, but truncated or not valid base64 */
  CIPHER_ERR_AUTHENTICATION = 5,/* wrong key, or the text was changed */
  CIPHER_ERR_INTERNAL = 6       /* libsodium unavailable or out of memory */
};

/* *AResult = printable enciphered form of AText under AKey. */
CIPHER_PLUGIN_API int Encrypt(char** AResult, const char* AText, const char* AKey);
/* *AResult = the plain text; on failure *AResult stays NULL and *AInfo
   (when not NULL) receives the reason code, also returned. */
CIPHER_PLUGIN_API int Decrypt(char** AResult, const char* AText, const char* AKey, int32_t* AInfo);
/* Releases a text returned by Encrypt or Decrypt; NULL is allowed. */
CIPHER_PLUGIN_API void Cipher_Free(char* AText);

typedef int (*TEncrypt_Function)(char** AResult, const char* AText, const char* AKey);
typedef int (*TDecrypt_Function)(char** AResult, const char* AText, const char* AKey, int32_t* AInfo);
typedef void (*TCipher_Free_Function)(char* AText);

#ifdef __cplusplus
}
#endif

#endif
