/*
 * Checks that each coded error class carries its own code and builds its message from its
 * arguments, and that these errors are caught as the platform's Exception. Each case raises its
 * error through a lambda, so a single loop can catch every one as the base ECoded_Error and
 * compare both the code and the text.
 */
#include "foundation/helpers/coded_error.h"

#include <gtest/gtest.h>

#include <functional>

TEST(CodedErrors, CodesAndMessages) {
  // EDev gives a different code and message form with a function name than without one. The file
  // errors quote only the last part of the path and put the full paths on the lines after it, even
  // when the path is empty.
  struct {
    std::function<void()> raise;
    int code;
    const char* message;
  } cases[] = {
      {[] { throw ECoded_Error("x"); }, 4095, "x"},
      {[] { throw EDev("oops"); }, 3328, "Dev. error - oops"},
      {[] { throw EDev("F", "oops"); }, 4095, "F: oops"},
      {[] { throw EFile_Missing("/a/b/c.txt"); }, 1, "Le fichier \"c.txt\" est manquant.\r\n/a/b/c.txt"},
      {[] { throw EFile_Not_Copied("/s/a", "/d/b"); }, 2, "Le fichier \"a\" n'a pas pu être copié.\r\n/s/a\r\n/d/b"},
      {[] { throw EDll_Not_Loaded("/x/LDAP.so"); }, 3, "La dll \"LDAP.so\" n'a pu être chargée.\r\n/x/LDAP.so"},
      {[] { throw EDll_Function_Not_Found("Cipher", "Encrypt"); }, 4,
       "La fonction \"Encrypt\" n'a pas été trouvée dans la dll \"Cipher\"."},
      {[] { throw EInvalid_Filename("a:b"); }, 9, "Le nom de fichier \"a:b\" est invalide."},
      {[] { throw EDelete_Function(-1, 3); }, 3333, "A delete function (TD=-1) was called with a wrong data type (TD=3)."},
      {[] { throw EEmpty_Reference("F", "AList"); }, 3329,
       "F: An empty reference was sent for \"AList\" while it is not allowed."},
      {[] { throw EAttribute_List(7, "Color"); }, 3330, "The attribute \"Color\" (ID=7) is a list attribute."},
      {[] { throw EOT_Type_Not_Handled(99); }, 3332,
       "The value \"99\" does not correspond to any known kind of Object Type."},
      {[] { throw ETD_Not_Handled("F", 5); }, 3340, "F: this function was called with a wrong/unhandled data type (5)."},
      {[] { throw ENil_Input_Value("F", "ADocument"); }, 3341, "F: the input \"ADocument\" has a nil value (not allowed)."},
      {[] { throw ETagged_Attribute_Not_Found(200); }, 535,
       "Une Caractéristique bien spécifique (Tag=200) n'a pu être trouvée et est nécessaire au bon fonctionnement de "
       "KORVAL."},
      {[] { throw EAttribute_Not_Found(4); }, 3331, "Une Caractéristique (ID=4) n'a pu être trouvée."},
      {[] { throw EFile_Missing(""); }, 1, "Le fichier \"\" est manquant.\r\n"},
  };
  // A case that does not raise fails, labelled with its expected message. An error not derived
  // from ECoded_Error escapes the loop and fails the whole test.
  for (auto& c : cases) {
    try {
      c.raise();
      FAIL() << c.message;
    } catch (const ECoded_Error& e) {
      EXPECT_EQ(e.iError_Code, c.code) << c.message;
      EXPECT_EQ(e.Message(), c.message);
    }
  }
}

// The delete-function error must be an EDev when caught as the platform Exception, and what() must
// give the same text as Message().
TEST(CodedErrors, HostsCatchThemAsPlatformExceptions) {
  try {
    throw EDelete_Function(1, 2);
  } catch (const Exception& e) {
    EXPECT_NE(dynamic_cast<const EDev*>(&e), nullptr);
    EXPECT_STREQ(e.what(), e.Message().c_str());
  }
}
