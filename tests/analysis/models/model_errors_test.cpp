// The errors of model runs: each with its code, and the names it is given in
// its message, in their order.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "lumden/coded_error.h"
#include "lumden/models.h"

namespace {
// Each case gives an error object, the code it must carry and up to two texts its message must
// hold; the case "a coded error of a model keeps its code" checks that wrapping EDelete_Function
// in EMA_Dll_Exception yields 3333, not the 771 of a plain exception.
TEST(Model_Errors, Codes_And_Messages) {
  struct {
    const char* sCase;
    ECoded_Error Error;
    int32_t iCode;
    std::string sFirst, sSecond;  // texts the message holds, the first before the second
  } Cases[] = {
      {"the message as given", EMA("le modèle a échoué"), 768, "le modèle a échoué", ""},
      {"a set not found", EEquivalence_Set_Not_Found(), 769, "", ""},
      {"the office suite closed", EMA_Excel_Closed(), 770, "Excel", ""},
      {"a plain exception of a model", EMA_Dll_Exception(std::runtime_error("division by zero")), 771,
       "division by zero", ""},
      {"a coded error of a model keeps its code", EMA_Dll_Exception(EDelete_Function(-16, -15)), 3333, "", ""},
      {"no link characteristic", EMA_Group_Visible_No_Link_Attribute_Defined("Groupes"), 3355, "\"Groupes\"", ""},
      {"a characteristic that is not a link", EMA_Group_Visible_Attribute_Not_Link("Couleur", "Groupes"), 3342,
       "\"Couleur\"", "\"Groupes\""},
      {"no object type", EMA_Object_Type_Undefined("Execute_MA", eOn_Object_Created), 3345,
       "Execute_MA: The Object Type is not defined (Event=7)", ""},
  };
  for (const auto& Case : Cases) {
    // Labels every failure inside the loop with the case's description, so a failing row can be
    // told from the others.
    SCOPED_TRACE(Case.sCase);
    EXPECT_EQ(Case.Error.iError_Code, Case.iCode);
    const std::string& sMessage = Case.Error.Message();
    EXPECT_FALSE(sMessage.empty());
    // The first text's position is kept so the second text can be required after it: for "a
    // characteristic that is not a link", "\"Couleur\"" must be found before "\"Groupes\"".
    const size_t iFirst = sMessage.find(Case.sFirst);
    EXPECT_NE(iFirst, std::string::npos) << sMessage;
    if (!Case.sSecond.empty()) {
      EXPECT_GT(sMessage.find(Case.sSecond), iFirst) << sMessage;
    }
  }
}

// EXPECT_THROW passes when the thrown object is caught as the given type, so each line checks what
// the error class derives from: the four EMA_ kinds as EMA, a set not found as ELUMDEN, and an
// undefined object type as EDev.
TEST(Model_Errors, The_Kin_Of_EMA_Are_Caught_As_EMA_And_The_Misuse_As_EDev) {
  EXPECT_THROW(throw EMA_Excel_Closed(), EMA);
  EXPECT_THROW(throw EMA_Dll_Exception(std::runtime_error("x")), EMA);
  EXPECT_THROW(throw EMA_Group_Visible_Attribute_Not_Link("a", "b"), EMA);
  EXPECT_THROW(throw EMA_Group_Visible_No_Link_Attribute_Defined("b"), EMA);
  EXPECT_THROW(throw EEquivalence_Set_Not_Found(), ELUMDEN);
  EXPECT_THROW(throw EMA_Object_Type_Undefined("f", eOn_Write), EDev);
}
}  // namespace
