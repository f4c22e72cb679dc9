// Stored passwords, the password policy and generated passwords. Stored
// passwords are salted slow hashes (Argon2id); a stored value that is not one
// is the per-character scramble of an older installation, still checked and
// replaced by a hash on the first success. Nothing here logs, formats or
// raises a password.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

// The one key of the older installations' scramble of stored passwords.
inline constexpr int32_t iPassword_Scramble_Key = 0x5A;

// The older installations' stored form of a password (its own inverse).
std::string Scramble_Password(std::string_view APassword);

// The Argon2id hash of the password (libsodium's string form, interactive
// limits, a new salt each time); "" for an empty password, which no candidate
// ever matches. EOutOfMemory-like failures of the hash raise a plain Exception.
std::string Hash_Password(std::string_view APassword);
// Whether the stored value is a hash this library writes (else a scramble).
bool Is_Password_Hash(std::string_view AStored);

struct TPassword_Check {
  bool bMatch = false;
  // The candidate matched a stored value that should be replaced by
  // Hash_Password(candidate): an older scramble, or a hash of weaker limits.
  bool bUpgrade = false;
};
// Checks a candidate against a stored value: a hash through its own
// verification, a scramble in constant time against the candidate's scramble.
// An empty candidate or an empty stored value never matches. The stored value
// is taken as the database holds it: never trim it (a scramble may begin or
// end with codes up to 0x20, or hold a 0).
TPassword_Check Check_Password(std::string_view ACandidate, std::string_view AStored);

// A hash of the same limits as the stored ones, of a password nobody knows:
// a login that finds no user to check (unknown, blocked, without password)
// checks the candidate against it, so that it takes as long as a wrong password.
std::string_view Dummy_Password_Hash();

// The check that logins run: Check_Password, unless a test put another in its
// place (to see what is checked against what); an empty function restores it.
using TPassword_Checker = std::function<TPassword_Check(std::string_view ACandidate, std::string_view AStored)>;
void Set_Password_Checker(TPassword_Checker AChecker);
TPassword_Check Run_Password_Check(std::string_view ACandidate, std::string_view AStored);

// The password rules: with a directory every password passes; with the strong
// rule at least 7 UTF-16 units with a lower-case letter, an upper-case letter,
// a letter, a digit (alphanumeric but no letter) and one that is not
// alphanumeric; otherwise at least 4 units. Units are classified by ICU.
bool Password_Meets_Policy(std::string_view APassword, bool AStrong, bool ADirectory);

// A new random password (from getrandom, by rejection sampling) that meets
// every mode of the policy.
std::string New_Random_Password();
