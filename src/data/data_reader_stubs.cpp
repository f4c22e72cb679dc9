// Placeholder bodies while the reader is built.
#include "lumden/data_reader.h"

namespace {
// Declared [[noreturn]], so the value-returning functions below can end in a call to it without a
// return statement. The EDev it throws carries the entry's name and the text "not built yet".
[[noreturn]] void Not_Built(const char* AName) { throw EDev(AName, "not built yet"); }
}  // namespace

// Only the function name is forwarded, with the raw-construction tag and a fixed code. The int32_t
// argument is not passed on. Each of the four attribute-kind exceptions differs only in its code:
// 3346, 3347, 3349 and 3350.
EAttribute_Not_Numerical::EAttribute_Not_Numerical(const std::string& AFunction_Name, int32_t)
    : EDev(TRaw{}, AFunction_Name, 3346) {}
EAttribute_Not_Numerical::~EAttribute_Not_Numerical() = default;
EAttribute_Not_Link::EAttribute_Not_Link(const std::string& AFunction_Name, int32_t)
    : EDev(TRaw{}, AFunction_Name, 3347) {}
EAttribute_Not_Link::~EAttribute_Not_Link() = default;
EAttribute_Not_Boolean::EAttribute_Not_Boolean(const std::string& AFunction_Name, int32_t)
    : EDev(TRaw{}, AFunction_Name, 3349) {}
EAttribute_Not_Boolean::~EAttribute_Not_Boolean() = default;
EAttribute_Not_String::EAttribute_Not_String(const std::string& AFunction_Name, int32_t)
    : EDev(TRaw{}, AFunction_Name, 3350) {}
EAttribute_Not_String::~EAttribute_Not_String() = default;

// Every value-building entry from here on ends in Not_Built. A caller gets an EDev naming the
// entry instead of a TD_Data, and no argument is read.
TD_Data* Create_Data_From_TD(int32_t, bool, int32_t, const std::string&) { Not_Built("Create_Data_From_TD"); }
TD_Data* Create_Data(int32_t, int32_t, bool) { Not_Built("Create_Data"); }
TD_Data* Create_Data_Numerical(int32_t, int32_t, double) { Not_Built("Create_Data_Numerical"); }
TD_Data* Create_Data_String(int32_t, int32_t, const std::string&) { Not_Built("Create_Data_String"); }
TD_Data* Create_Data_Boolean(int32_t, int32_t, bool) { Not_Built("Create_Data_Boolean"); }
TD_Data* Create_Data_Link(int32_t, int32_t, const std::string&, bool) { Not_Built("Create_Data_Link"); }
// The list-building entries also throw before touching their arguments. A caller-supplied
// TObjectList or TStringList comes back unchanged, and no list is returned for the caller to own.
TObjectList* Create_OL_Data(TObjectList*, TStringList*, bool, TAssociativity_Reading_Mode, const std::string&,
                            const std::string&) {
  Not_Built("Create_OL_Data");
}
TObjectList* Create_OL_Data_From_Object(TObjectList*, int32_t, bool, TAssociativity_Reading_Mode) {
  Not_Built("Create_OL_Data_From_Object");
}
TObjectList* Create_OL_Data_From_Attribute_And_Object(int32_t, int32_t) {
  Not_Built("Create_OL_Data_From_Attribute_And_Object");
}
TObjectList* Create_OL_Data_From_Attribute(int32_t, TStringList*, TAssociativity_Reading_Mode) {
  Not_Built("Create_OL_Data_From_Attribute");
}
TObjectList* Create_OL_Data_Filtered(TObjectList*, int32_t, int32_t, bool, bool) {
  Not_Built("Create_OL_Data_Filtered");
}
TD_Data* Get_Data(TObjectList*, int32_t, int32_t, bool) { Not_Built("Get_Data"); }
TD_Data* Get_Data_From_ID(TObjectList*, int32_t, int32_t) { Not_Built("Get_Data_From_ID"); }
// The typed getters throw rather than hand back their default argument, so a caller's fallback
// value is never reached through them.
double Get_Data_fValue(TObjectList*, int32_t, int32_t, bool, double) { Not_Built("Get_Data_fValue"); }
bool Get_Data_bValue(TObjectList*, int32_t, int32_t, bool, bool) { Not_Built("Get_Data_bValue"); }
std::string Get_Data_sValue(TObjectList*, int32_t, int32_t, bool, const std::string&) {
  Not_Built("Get_Data_sValue");
}
int32_t Get_Data_ID_Object_Linked(TObjectList*, int32_t, int32_t, bool, int32_t) {
  Not_Built("Get_Data_ID_Object_Linked");
}
TObjectList* Get_Data_OL_Object_Linked(TObjectList*, int32_t, int32_t, bool) {
  Not_Built("Get_Data_OL_Object_Linked");
}
TStringList* Get_Data_SL_ID_Object_Linked(TObjectList*, int32_t, int32_t, bool) {
  Not_Built("Get_Data_SL_ID_Object_Linked");
}
TS_Object* Get_Data_Object_Linked(TObjectList*, int32_t, int32_t, bool) { Not_Built("Get_Data_Object_Linked"); }
std::string DecToStrF_From_Attribute(double, int32_t, bool, const std::string&) {
  Not_Built("DecToStrF_From_Attribute");
}
