// Every shape the type-code check refuses, each once.
#include "lumden/type_codes.h"

// Each function here compares a type code with a bare number, one refused shape apiece: equal, not
// equal, reversed operands, a range and negative codes.
bool Is_Single(int32_t ATD) { return ATD == 50; }
bool Not_Backward(const TD_Data* pValue) { return pValue->TD != 122; }
bool Reversed(const TS_Attribute& AAttribute) { return 6 == AAttribute.Get_TD(); }
bool Decimal_Shape(int32_t iTD) { return iTD >= 50 && iTD <= 52; }
bool Of_Attribute(int32_t AID) { return Get_Attribute_TD(AID) == -4; }
bool Of_Member(const TMD_Action& AAction) { return AAction.TD_Object == -3; }

// Of the case labels, the bare 9 is the refused shape; the named label beside it passes.
void Clean(TD_Data* pValue) {
  switch (pValue->Get_TD()) {
    case iTD_String:
      break;
    case 9:
      break;
    default:
      break;
  }
}
