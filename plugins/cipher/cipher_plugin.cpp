// Cipher plug-in: XChaCha20-Poly1305 (IETF) from libsodium.
//
// Enciphered form: "LUMDEN-C1:" followed by the standard base64 of
// nonce (24 bytes) + ciphertext + tag (16 bytes). The tag text is also the
// associated data, so a changed version tag fails like a changed byte. The
// key is the BLAKE2b hash of the key text under a fixed context, so any key
// text gives a full-size key; the installation's key text is long and
// random, so no slow password hash is needed.
#include "cipher/cipher_plugin.h"

#include <sodium.h>

#include <cstdlib>
#include <cstring>
#include <string_view>

namespace {

constexpr std::string_view kTag = "LUMDEN-C1:";
constexpr std::string_view kContext = "LUMDEN configuration cipher 1";
constexpr size_t kNonce_Size = crypto_aead_xchacha20poly1305_ietf_NPUBBYTES;
constexpr size_t kMac_Size = crypto_aead_xchacha20poly1305_ietf_ABYTES;
constexpr size_t kKey_Size = crypto_aead_xchacha20poly1305_ietf_KEYBYTES;

static_assert(kContext.size() >= crypto_generichash_KEYBYTES_MIN);

// The derived key, wiped when it goes out of scope.
struct TKey {
  unsigned char Bytes[kKey_Size];
  ~TKey() { sodium_memzero(Bytes, sizeof Bytes); }
};

void Derive_Key(TKey& AKey, const char* AKey_Text) {
  crypto_generichash(AKey.Bytes, sizeof AKey.Bytes, reinterpret_cast<const unsigned char*>(AKey_Text),
                     std::strlen(AKey_Text), reinterpret_cast<const unsigned char*>(kContext.data()),
                     kContext.size());
}

// Zero-filled buffer released with free(), the way Cipher_Free releases texts.
struct TBuffer {
  unsigned char* Data = nullptr;
  explicit TBuffer(size_t ASize) : Data(static_cast<unsigned char*>(std::calloc(ASize ? ASize : 1, 1))) {}
  ~TBuffer() { std::free(Data); }
  unsigned char* Release() {
    unsigned char* p = Data;
    Data = nullptr;
    return p;
  }
};

bool Is_Blank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// The text as saved in a file may carry a byte-order mark and a final line break.
std::string_view Strip(std::string_view s) {
  if (s.substr(0, 3) == "\xEF\xBB\xBF") s.remove_prefix(3);
  while (!s.empty() && Is_Blank(s.front())) s.remove_prefix(1);
  while (!s.empty() && Is_Blank(s.back())) s.remove_suffix(1);
  return s;
}

int Encrypt_Text(char** AResult, const char* AText, const char* AKey) {
  if (!AResult) return CIPHER_ERR_ARGUMENT;
  *AResult = nullptr;
  if (!AText) return CIPHER_ERR_ARGUMENT;
  if (!AKey || !*AKey) return CIPHER_ERR_EMPTY_KEY;
  if (sodium_init() < 0) return CIPHER_ERR_INTERNAL;

  const size_t iText_Size = std::strlen(AText);
  if (iText_Size > SIZE_MAX / 2 - kNonce_Size - kMac_Size - kTag.size()) return CIPHER_ERR_INTERNAL;
  const size_t iBinary_Size = kNonce_Size + iText_Size + kMac_Size;
  TBuffer Binary(iBinary_Size);
  if (!Binary.Data) return CIPHER_ERR_INTERNAL;

  TKey Key;
  Derive_Key(Key, AKey);
  unsigned char* pNonce = Binary.Data;
  randombytes_buf(pNonce, kNonce_Size);
  unsigned long long iCipher_Size = 0;
  crypto_aead_xchacha20poly1305_ietf_encrypt(
      Binary.Data + kNonce_Size, &iCipher_Size, reinterpret_cast<const unsigned char*>(AText), iText_Size,
      reinterpret_cast<const unsigned char*>(kTag.data()), kTag.size(), nullptr, pNonce, Key.Bytes);

  const size_t iBase64_Size = sodium_base64_ENCODED_LEN(iBinary_Size, sodium_base64_VARIANT_ORIGINAL);
  TBuffer Result(kTag.size() + iBase64_Size);
  if (!Result.Data) return CIPHER_ERR_INTERNAL;
  std::memcpy(Result.Data, kTag.data(), kTag.size());
  sodium_bin2base64(reinterpret_cast<char*>(Result.Data) + kTag.size(), iBase64_Size, Binary.Data, iBinary_Size,
                    sodium_base64_VARIANT_ORIGINAL);
  *AResult = reinterpret_cast<char*>(Result.Release());
  return CIPHER_OK;
}

int Decrypt_Text(char** AResult, const char* AText, const char* AKey) {
  if (!AResult) return CIPHER_ERR_ARGUMENT;
  *AResult = nullptr;
  if (!AText) return CIPHER_ERR_ARGUMENT;
  if (!AKey || !*AKey) return CIPHER_ERR_EMPTY_KEY;
  if (sodium_init() < 0) return CIPHER_ERR_INTERNAL;

  std::string_view sText = Strip(AText);
  if (sText.substr(0, kTag.size()) != kTag) return CIPHER_ERR_FORMAT;
  sText.remove_prefix(kTag.size());

  TBuffer Binary(sText.size());  // base64 never decodes to more bytes than characters
  if (!Binary.Data) return CIPHER_ERR_INTERNAL;
  size_t iBinary_Size = 0;
  const char* pEnd = nullptr;
  if (sodium_base642bin(Binary.Data, sText.size(), sText.data(), sText.size(), nullptr, &iBinary_Size, &pEnd,
                        sodium_base64_VARIANT_ORIGINAL) != 0 ||
      pEnd != sText.data() + sText.size())
    return CIPHER_ERR_DAMAGED;
  if (iBinary_Size < kNonce_Size + kMac_Size) return CIPHER_ERR_DAMAGED;

  const size_t iPlain_Size = iBinary_Size - kNonce_Size - kMac_Size;
  TBuffer Plain(iPlain_Size + 1);
  if (!Plain.Data) return CIPHER_ERR_INTERNAL;
  TKey Key;
  Derive_Key(Key, AKey);
  unsigned long long iDecrypted_Size = 0;
  if (crypto_aead_xchacha20poly1305_ietf_decrypt(
          Plain.Data, &iDecrypted_Size, nullptr, Binary.Data + kNonce_Size, iBinary_Size - kNonce_Size,
          reinterpret_cast<const unsigned char*>(kTag.data()), kTag.size(), Binary.Data, Key.Bytes) != 0)
    return CIPHER_ERR_AUTHENTICATION;
  // Only our own Encrypt makes texts that authenticate, and it never enciphers a NUL.
  if (std::memchr(Plain.Data, 0, iDecrypted_Size)) return CIPHER_ERR_FORMAT;
  Plain.Data[iDecrypted_Size] = 0;
  *AResult = reinterpret_cast<char*>(Plain.Release());
  return CIPHER_OK;
}

}  // namespace

extern "C" {

CIPHER_PLUGIN_API int Encrypt(char** AResult, const char* AText, const char* AKey) {
  try {
    return Encrypt_Text(AResult, AText, AKey);
  } catch (...) {
    return CIPHER_ERR_INTERNAL;
  }
}

CIPHER_PLUGIN_API int Decrypt(char** AResult, const char* AText, const char* AKey, int32_t* AInfo) {
  int iResult;
  try {
    iResult = Decrypt_Text(AResult, AText, AKey);
  } catch (...) {
    iResult = CIPHER_ERR_INTERNAL;
  }
  if (AInfo) *AInfo = iResult;
  return iResult;
}

// The plain text holds the configuration's passwords: wipe it before release.
CIPHER_PLUGIN_API void Cipher_Free(char* AText) {
  if (!AText) return;
  sodium_memzero(AText, std::strlen(AText));
  std::free(AText);
}

}  // extern "C"
