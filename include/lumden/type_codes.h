// Every type code (TD) the library uses, by name. Negative codes name
// structure and administration kinds, positive ones the kinds of data values.
// Code names a code from here, never as a literal (the library's build
// refuses a type code compared with a number); a new code is one line.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>

// --- data values (an attribute's data type and the value's own kind)
inline constexpr int32_t iTD_Boolean = 1;
inline constexpr int32_t iTD_String = 3;
inline constexpr int32_t iTD_Enumeration = 4;
inline constexpr int32_t iTD_Decimal = 5;  // a decimal of unknown shape
inline constexpr int32_t iTD_Table = 6;
inline constexpr int32_t iTD_Date = 8;  // a date of unknown shape
inline constexpr int32_t iTD_Text = 9;
inline constexpr int32_t iTD_Link = 12;  // a link of unknown direction
inline constexpr int32_t iTD_Group = 13;  // a group of the attribute tree
inline constexpr int32_t iTD_Single = 50;
inline constexpr int32_t iTD_Interval = 51;
inline constexpr int32_t iTD_Interval_Mean = 52;
inline constexpr int32_t iTD_Series = 61;
inline constexpr int32_t iTD_Cell = 62;
inline constexpr int32_t iTD_Graphic = 63;
inline constexpr int32_t iTD_Date_Only = 80;
inline constexpr int32_t iTD_Date_Time = 81;
inline constexpr int32_t iTD_File = 100;
inline constexpr int32_t iTD_Email = 110;
inline constexpr int32_t iTD_URL = 111;
inline constexpr int32_t iTD_Forward = 121;
inline constexpr int32_t iTD_Backward = 122;
inline constexpr int32_t iTD_Both_Ways = 123;
inline constexpr int32_t iTD_Archived_File = 1004;
inline constexpr int32_t iTD_Object_Associative = 1200;

// --- structure, objects and administration
inline constexpr int32_t iTD_Object_Type = -1;
inline constexpr int32_t iTD_Tab = -2;
inline constexpr int32_t iTD_Object = -3;
inline constexpr int32_t iTD_Attribute = -4;  // no data type set yet; also the attribute's own kind
inline constexpr int32_t iTD_Unit = -6;
inline constexpr int32_t iTD_Link_Type = -8;
inline constexpr int32_t iTD_Source = -9;
inline constexpr int32_t iTD_Table_Type = -10;
inline constexpr int32_t iTD_User = -11;
inline constexpr int32_t iTD_Users_Group = -12;
inline constexpr int32_t iTD_Right = -13;
inline constexpr int32_t iTD_File_Type = -14;
inline constexpr int32_t iTD_Model = -15;
inline constexpr int32_t iTD_Model_Application = -16;
inline constexpr int32_t iTD_Extraction_Model = -17;
inline constexpr int32_t iTD_Requirement_List = -18;
inline constexpr int32_t iTD_Choice_Guide = -19;
inline constexpr int32_t iTD_Choice_Guide_Question = -20;
inline constexpr int32_t iTD_Choice_Guide_Answer = -21;
inline constexpr int32_t iTD_Attribute_Set = -29;
inline constexpr int32_t iTD_Attribute_Set_Level = -30;
inline constexpr int32_t iTD_Language = -31;
inline constexpr int32_t iTD_Translation = -32;  // a translation of no kind yet
inline constexpr int32_t iTD_Translation_Object_Type = -33;
inline constexpr int32_t iTD_Translation_Attribute = -34;
inline constexpr int32_t iTD_Translation_Business_View = -35;
inline constexpr int32_t iTD_Translation_Choice_Guide = -36;
inline constexpr int32_t iTD_Translation_Question = -37;
inline constexpr int32_t iTD_Translation_Answer = -38;
inline constexpr int32_t iTD_Equivalence_Set = -39;
inline constexpr int32_t iTD_Equivalences_Object_Integer = -40;
inline constexpr int32_t iTD_Equivalences_Object_String = -41;
inline constexpr int32_t iTD_Equivalences_Attribute_Integer = -42;
inline constexpr int32_t iTD_Equivalences_Attribute_String = -43;
inline constexpr int32_t iTD_Object_Data = -52;
inline constexpr int32_t iTD_Object_Event = -53;
inline constexpr int32_t iTD_BV_Object = -54;
inline constexpr int32_t iTD_Log = -55;
inline constexpr int32_t iTD_Action = -56;
inline constexpr int32_t iTD_Exportation = -57;
inline constexpr int32_t iTD_Task = -58;
inline constexpr int32_t iTD_Conversion = -61;
inline constexpr int32_t iTD_Tracking = -91;
inline constexpr int32_t iTD_Information = -92;
inline constexpr int32_t iTD_Series_Type = -101;
inline constexpr int32_t iTD_Users_Group_User = -111;
inline constexpr int32_t iTD_Function_Right = -131;
inline constexpr int32_t iTD_Right_Object = -132;
inline constexpr int32_t iTD_Right_Object_Type = -133;
inline constexpr int32_t iTD_Right_Attribute = -135;
inline constexpr int32_t iTD_IO = -151;
inline constexpr int32_t iTD_Applied_IO = -161;
inline constexpr int32_t iTD_Tag = -171;
inline constexpr int32_t iTD_Criterion = -181;
inline constexpr int32_t iTD_Note = -183;
inline constexpr int32_t iTD_Note_Object = -184;
inline constexpr int32_t iTD_Note_Criterion = -185;
inline constexpr int32_t iTD_Results = -186;
// The base classes written as plain named or tree objects.
inline constexpr int32_t iTD_Named_Object = -10000;
inline constexpr int32_t iTD_Tree_Object = -10001;

// --- shared, read-only sets of codes
// Values that refer to objects: links and enumerations.
inline constexpr std::array<int32_t, 5> Arr_TD_Link = {iTD_Forward, iTD_Backward, iTD_Both_Ways, iTD_Link,
                                                       iTD_Enumeration};
// Containers of the attribute tree: group, tab.
inline constexpr std::array<int32_t, 2> Arr_TD_Container = {iTD_Group, iTD_Tab};
inline constexpr std::array<int32_t, 7> Arr_TD_Numerical_Date = {
    iTD_Single, iTD_Interval, iTD_Interval_Mean, iTD_Decimal, iTD_Date, iTD_Date_Only, iTD_Date_Time};
inline constexpr std::array<int32_t, 4> Arr_TD_Numerical = {iTD_Single, iTD_Interval, iTD_Interval_Mean,
                                                            iTD_Decimal};
inline constexpr std::array<int32_t, 4> Arr_TD_String = {iTD_String, iTD_Text, iTD_URL, iTD_Email};
inline constexpr std::array<int32_t, 3> Arr_TD_Date = {iTD_Date, iTD_Date_Only, iTD_Date_Time};
inline constexpr std::array<int32_t, 6> Arr_TD_Translation = {
    iTD_Translation_Object_Type, iTD_Translation_Attribute, iTD_Translation_Business_View,
    iTD_Translation_Choice_Guide, iTD_Translation_Question, iTD_Translation_Answer};

// Whether the code is one of the set.
template <size_t N>
constexpr bool TD_In(int32_t ATD, const std::array<int32_t, N>& ASet) {
  return std::find(ASet.begin(), ASet.end(), ATD) != ASet.end();
}
