// What the type-code check lets through: codes by name, numbers that are no
// type codes, and literal codes where no code is read (text, comments).
#include <array>

#include "lumden/type_codes.h"

bool Is_Single(int32_t ATD) { return ATD == iTD_Single; }
bool Not_Backward(const TD_Data* pValue) { return pValue->TD != iTD_Backward && pValue->ID > 122; }
bool Link(int32_t iTD) { return TD_In(iTD, Arr_TD_Link); }
// A set sized by a number beside a code's name.
constexpr std::array<int, 1> Arr_TD_Boolean_Only = {iTD_Boolean};
// Neither is read as code: ATD == 50 in a comment, nor "ATD == 50" in a string.
const char* sText = "iTD == 50 || case 6:";
/* ATD != 3, and
   case 9: on another line of the comment */
bool Later(int32_t ATD_Other) { return ATD_Other == iTD_Date_Time; }
int32_t Width(int32_t iKind) { return iKind == 3 ? 2 : 1; }

int Columns(int32_t AColumn, int32_t ATD) {
  switch (AColumn) {
    case 0: return 1;
    case 3: return 2;
  }
  switch (ATD) {
    case iTD_Table: {
      // A switch on something else inside a switch on a code.
      switch (AColumn) {
        case 6: return 3;
        default: return 4;
      }
    }
    case iTD_Text:
      return 5;
  }
  switch (AColumn) {
    case 9: return 6;
  }
  return 0;
}
