/*
 * Covers three jobs: hashing and checking stored passwords with libsodium, testing a password
 * against the length and character-class rules through ICU, and generating random passwords from
 * getrandom. Check_Password accepts both Argon2id strings and the older XOR scramble and reports
 * when the stored value should be rewritten. Logins call Run_Password_Check, which uses a checker
 * installed by Set_Password_Checker in place of Check_Password when one is set.
 * New_Random_Password draws characters until the result passes Password_Meets_Policy in strong
 * mode.
 */
#include "foundation/login/passwords.h"

#include <sodium.h>
#include <sys/random.h>
#include <unicode/uchar.h>

#include <cerrno>
#include <utility>
#include <vector>

#include "foundation/helpers/text_helpers.h"
#include "platform/exception.h"
#include "platform/text/ustring.h"

namespace {
// The leading tag of libsodium's Argon2id string form, which Is_Password_Hash tests for.
constexpr char sHash_Prefix[] = "$argon2id$";

void Ensure_Sodium() {
  // sodium_init runs once, on the first call; if it fails, every later call throws again.
  static const bool bReady = sodium_init() >= 0;
  if (!bReady) throw Exception("The password library could not be initialised.");
}

// Wipes a text that held a password or its scramble.
void Wipe(std::string& AText) {
  if (!AText.empty()) sodium_memzero(AText.data(), AText.size());
  AText.clear();
}

// The UTF-16 units of the text, as the policy counts them.
std::vector<char16_t> UTF16_Units(std::string_view AText) {
  std::vector<char16_t> Units;
  size_t iPos = 0;
  while (iPos < AText.size()) {
    char32_t c = Next_Code_Point(AText, iPos);
    // A code point above the BMP counts as two units. For example, U+1F600 minus 0x10000 gives
    // 0xF600, which becomes 0xD83D and 0xDE00.
    if (c >= 0x10000) {
      c -= 0x10000;
      Units.push_back(static_cast<char16_t>(0xD800 + (c >> 10)));
      Units.push_back(static_cast<char16_t>(0xDC00 + (c & 0x3FF)));
    } else {
      Units.push_back(static_cast<char16_t>(c));
    }
  }
  return Units;
}

// Uniform random bytes below ALimit, from the system's random source.
uint8_t Random_Below(uint8_t ALimit) {
  // ALimit must be above 0. With the 69-character alphabet: 256 % 69 = 49, so bytes 0 to 206 are
  // kept and bytes 207 to 255 are drawn again, which keeps every remainder equally likely.
  const unsigned iReject_From = 256 - (256 % ALimit);
  for (;;) {
    uint8_t b = 0;
    ssize_t n = getrandom(&b, 1, 0);
    // A read cut short by a signal is retried; any other failure or a read of no byte throws.
    if (n < 0 && errno == EINTR) continue;
    if (n != 1) throw EOSError("The system's random source failed.");
    if (b < iReject_From) return static_cast<uint8_t>(b % ALimit);
  }
}
}  // namespace

std::string Scramble_Password(std::string_view APassword) { return XOR_Scramble(APassword, iPassword_Scramble_Key); }

std::string Hash_Password(std::string_view APassword) {
  // An empty password is stored as "", and Check_Password rejects any empty stored value.
  if (APassword.empty()) return "";
  Ensure_Sodium();
  char sHash[crypto_pwhash_STRBYTES];
  if (crypto_pwhash_str(sHash, APassword.data(), APassword.size(), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                        crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0)
    throw Exception("The password could not be hashed (out of memory).");
  return sHash;
}

bool Is_Password_Hash(std::string_view AStored) { return AStored.starts_with(sHash_Prefix); }

TPassword_Check Check_Password(std::string_view ACandidate, std::string_view AStored) {
  TPassword_Check Result;
  if (ACandidate.empty() || AStored.empty()) return Result;
  Ensure_Sodium();
  if (Is_Password_Hash(AStored)) {
    // The libsodium functions read a NUL-terminated string, which a string_view does not
    // guarantee, so the view is copied first.
    const std::string sStored(AStored);
    Result.bMatch = crypto_pwhash_str_verify(sStored.c_str(), ACandidate.data(), ACandidate.size()) == 0;
    // A hash is marked for upgrade only after it matches, and only when its parameters differ from
    // the current interactive limits.
    Result.bUpgrade = Result.bMatch && crypto_pwhash_str_needs_rehash(sStored.c_str(),
                                                                      crypto_pwhash_OPSLIMIT_INTERACTIVE,
                                                                      crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0;
    return Result;
  }
  // Digests of equal length compared in constant time: neither the contents
  // nor the lengths of the two texts decide how long the comparison takes.
  std::string sScrambled = Scramble_Password(ACandidate);
  unsigned char Candidate[crypto_generichash_BYTES];
  unsigned char Stored[crypto_generichash_BYTES];
  crypto_generichash(Candidate, sizeof Candidate, reinterpret_cast<const unsigned char*>(sScrambled.data()),
                     sScrambled.size(), nullptr, 0);
  crypto_generichash(Stored, sizeof Stored, reinterpret_cast<const unsigned char*>(AStored.data()), AStored.size(),
                     nullptr, 0);
  Wipe(sScrambled);
  Result.bMatch = sodium_memcmp(Candidate, Stored, sizeof Candidate) == 0;
  // Every scramble that matches is marked for upgrade, so that it gets replaced by a hash.
  Result.bUpgrade = Result.bMatch;
  sodium_memzero(Candidate, sizeof Candidate);
  return Result;
}

std::string_view Dummy_Password_Hash() {
  // The hash of 64 random characters, thrown away: it never matches.
  return "$argon2id$v=19$m=65536,t=2,p=1$pX+xggwyGzXdBKOUVhIIOQ$xBZtoDz096uL+Co0iGEkiYzCQmen1sEGdtuTU//Y37k";
}

namespace {
TPassword_Checker& Password_Checker() {
  static auto* pChecker = new TPassword_Checker();  // never destroyed: a login may run during unload
  return *pChecker;
}
}  // namespace

// An empty function makes the checker test false, so Run_Password_Check goes back to
// Check_Password.
void Set_Password_Checker(TPassword_Checker AChecker) { Password_Checker() = std::move(AChecker); }

TPassword_Check Run_Password_Check(std::string_view ACandidate, std::string_view AStored) {
  const TPassword_Checker& Checker = Password_Checker();
  return Checker ? Checker(ACandidate, AStored) : Check_Password(ACandidate, AStored);
}

bool Password_Meets_Policy(std::string_view APassword, bool AStrong, bool ADirectory) {
  // With a directory, this returns true before the password is even counted.
  if (ADirectory) return true;
  const std::vector<char16_t> Units = UTF16_Units(APassword);
  // The weak rule: "abc" is 3 units and fails, and "abcd" passes.
  if (!AStrong) return Units.size() >= 4;
  if (Units.size() < 7) return false;
  bool bLower = false, bUpper = false, bLetter = false, bDigit = false, bOther = false;
  for (char16_t u : Units) {
    const UChar32 c = u;  // a lone surrogate unit is no letter nor digit
    bLower = bLower || u_islower(c);
    bUpper = bUpper || u_isupper(c);
    const bool bAlpha = u_isalpha(c);
    const bool bAlnum = u_isalnum(c);
    bLetter = bLetter || bAlpha;
    // A digit is a unit that is alphanumeric without being a letter. A unit that is not
    // alphanumeric counts as "other". For example, "Abcdef1!" is 8 units with lower, upper, digit
    // and other, so it passes.
    bDigit = bDigit || (bAlnum && !bAlpha);
    bOther = bOther || !bAlnum;
  }
  return bLower && bUpper && bLetter && bDigit && bOther;
}

std::string New_Random_Password() {
  // No blank, no quote and nothing a shell expands, so that it can be typed back.
  static constexpr std::string_view sAlphabet =
      "abcdefghijkmnopqrstuvwxyzABCDEFGHJKLMNPQRSTUVWXYZ23456789!#%*+-=?@_.:";
  for (;;) {
    std::string sPassword;
    // 14 draws from the alphabet. A draw that misses a class fails the strong rule, is wiped and
    // is drawn again.
    for (int i = 0; i < 14; ++i) sPassword += sAlphabet[Random_Below(static_cast<uint8_t>(sAlphabet.size()))];
    if (Password_Meets_Policy(sPassword, true, false)) return sPassword;
    Wipe(sPassword);
  }
}
