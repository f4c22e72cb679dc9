#include "foundation/xml/xml_vocabulary.h"

#include <algorithm>
#include <cstring>
#include <iterator>

#include "platform/text/ustring.h"

namespace {
// Kind 5 (a decimal value of unknown shape) is written as "DDec" like the
// other decimals, and kind 12 (the link that "DLnk" reads as) as "DLnk", so
// that both read back as what they are.
constexpr TXML_Writer_Row gWriter[] = {
    {1, "DBool"},        {3, "DStr"},      {110, "DStr"},       {4, "DLnk"},     {12, "DLnk"},    {121, "DLnk"},
    {122, "DLnk"},       {123, "DLnk"},    {6, "DTble"},        {8, "DDate"},    {80, "DDate"},
    {81, "DDate"},       {9, "DTxt"},      {5, "DDec"},         {50, "DDec"},    {51, "DDec"},
    {52, "DDec"},        {61, "Ser"},      {100, "DFile"},      {111, "DURL"},   {1004, "AF"},
    {1200, "Obj"},       {-52, "Obj"},     {-3, "Obj"},         {-186, "Results"}, {-185, "Mark"},
    {-184, "Mark_Obj"},  {-181, "Criterion"}, {-161, "Applied_Input"}, {-151, "Input"}, {-135, "RAtt"},
    {-133, "ROT"},       {-132, "RObj"},   {-111, "UGU"},       {-101, "ST"},    {-61, "Conv"},
    {-58, "Tsk"},        {-57, "Export"},  {-30, "ASL"},        {-29, "AS"},     {-18, "RL"},
    {-16, "MA"},         {-15, "Model"},   {-12, "UG"},         {-11, "User"},   {-10, "TT"},
    {-9, "Src"},         {-6, "Unit"},     {-4, "Att"},         {-2, "Att"},     {-1, "OT"},
};

// In lookup order. "AF" is last: archived files are written under it, and
// without a row of their own they could not be read back.
constexpr TXML_Reader_Row gReader[] = {
    {"DDate", 8, "TD_Data_Date"},
    {"DStr", 3, "TD_Data_String"},
    {"DBool", 1, "TD_Data_Boolean"},
    {"DDec", 5, "TD_Data_Decimal"},
    {"DTble", 6, "TD_Data_Table"},
    {"Ser", 61, "TD_Series"},
    {"DFile", 100, "TD_Data_File"},
    {"DURL", 111, "TD_Data_URL"},
    {"DTxt", 9, "TD_Data_Text"},
    {"DLnk", 12, "TD_Data_Link"},
    {"Criterion", -181, "TMCS_Criterion"},
    {"RL", -18, "TMCS_Requirement_List"},
    {"Obj", -3, "TS_Object_Data"},
    {"Src", -9, "TMD_Source"},
    {"ST", -101, "TS_Series_Type"},
    {"TT", -10, "TS_Table_Type"},
    {"OT", -1, "TS_Object_Type"},
    {"Att", -4, "TS_Attribute"},
    {"Unit", -6, "TS_Unit"},
    {"Conv", -61, "TS_Conversion"},
    {"Export", -57, "TE_Exportation"},
    {"AS", -29, "TS_Attribute_Set"},
    {"ASL", -30, "TS_Attribute_Set_Level"},
    {"Mark_Obj", -184, "TSMC_Note_E"},
    {"Mark", -185, "TSMC_Note_Critere"},
    {"Results", -186, "TSMC_Resultats"},
    {"User", -11, "TRM_User"},
    {"UG", -12, "TRM_Users_Group"},
    {"UGU", -111, "TRM_Users_Group_User"},
    {"ROT", -133, "TRM_Right_Object_Type"},
    {"RAtt", -135, "TRM_Right_Attribute"},
    {"RObj", -132, "TRM_Right_Object"},
    {"Tsk", -58, "TS_Task"},
    {"Input", -151, "TMA_IO"},
    {"Output", -151, "TMA_IO"},
    {"Model", -15, "TMA_Model"},
    {"Applied_Input", -161, "TMA_Applied_IO"},
    {"Applied_Output", -161, "TMA_Applied_IO"},
    {"MA", -16, "TMA_Model_Application"},
    {"AF", 1004, "TD_Archived_File"},
};

constexpr const char* gList_Tags[] = {"Criteria", "RLs",   "Series", "Data",      "Srcs",       "OTs",
                                      "Units",    "Convs", "UGUs",   "Rights_OT", "Rights_Obj", "Rights_Att"};

// Kinds 5, 12 and 1004 are read first too, so that they keep their code whatever
// the tag. The two base kinds are read here only: their elements carry no tag
// of their own ("XML"), and without "TD" such an element stays unknown.
constexpr TXML_TD_Row gTD_First[] = {
    {1, "TD_Data_Boolean"},
    {3, "TD_Data_String"},
    {110, "TD_Data_String"},
    {4, "TD_Data_Link"},
    {12, "TD_Data_Link"},
    {121, "TD_Data_Link"},
    {122, "TD_Data_Link"},
    {123, "TD_Data_Link"},
    {6, "TD_Data_Table"},
    {8, "TD_Data_Date"},
    {80, "TD_Data_Date"},
    {81, "TD_Data_Date"},
    {9, "TD_Data_Text"},
    {5, "TD_Data_Decimal"},
    {50, "TD_Data_Decimal"},
    {51, "TD_Data_Decimal"},
    {52, "TD_Data_Decimal"},
    {61, "TD_Series"},
    {100, "TD_Data_File"},
    {1004, "TD_Archived_File"},
    {111, "TD_Data_URL"},
    {1200, "TS_Object_Data"},
    {-52, "TS_Object_Data"},
    {-3, "TS_Object_Data"},
    {-186, "TSMC_Resultats"},
    {-185, "TSMC_Note_Critere"},
    {-184, "TSMC_Note_E"},
    {-181, "TMCS_Criterion"},
    {-18, "TMCS_Requirement_List"},
    {-161, "TMA_Applied_IO"},
    {-151, "TMA_IO"},
    {-16, "TMA_Model_Application"},
    {-15, "TMA_Model"},
    {-135, "TRM_Right_Attribute"},
    {-133, "TRM_Right_Object_Type"},
    {-132, "TRM_Right_Object"},
    {-111, "TRM_Users_Group_User"},
    {-12, "TRM_Users_Group"},
    {-11, "TRM_User"},
    {-101, "TS_Series_Type"},
    {-61, "TS_Conversion"},
    {-10, "TS_Table_Type"},
    {-6, "TS_Unit"},
    // A file type is written as a named object ("XML"): its code names its class.
    {-14, "TS_File_Type"},
    // So is a link type.
    {-8, "TS_Link_Type"},
    {-58, "TS_Task"},
    {-57, "TE_Exportation"},
    {-30, "TS_Attribute_Set_Level"},
    {-29, "TS_Attribute_Set"},
    {-9, "TMD_Source"},
    {-4, "TS_Attribute"},
    {-2, "TS_Attribute"},
    {-1, "TS_Object_Type"},
    {-10000, "TNamed_Object"},
    {-10001, "TTree_Object"},
};
}  // namespace

std::string TD_To_XML_Tag(int32_t ATD) {
  for (const TXML_Writer_Row& Row : gWriter)
    if (Row.iTD == ATD) return Row.sTag;
  return "XML";
}

std::span<const TXML_Writer_Row> XML_Writer_Table() { return gWriter; }
std::span<const TXML_Reader_Row> XML_Reader_Table() { return gReader; }
std::span<const char* const> XML_List_Tags() { return gList_Tags; }
std::span<const TXML_TD_Row> XML_TD_Table() { return gTD_First; }

const TXML_Reader_Row* Find_XML_Reader_Row(std::string_view ATag) {
  for (const TXML_Reader_Row& Row : gReader)
    if (Same_Text(Row.sTag, ATag)) return &Row;
  return nullptr;
}

bool Is_XML_List_Tag(std::string_view ATag) {
  return std::any_of(std::begin(gList_Tags), std::end(gList_Tags),
                     [&](const char* sTag) { return Same_Text(sTag, ATag); });
}

const char* Find_XML_Class_Of_TD(int32_t ATD) {
  for (const TXML_TD_Row& Row : gTD_First)
    if (Row.iTD == ATD) return Row.sClass;
  return nullptr;
}

std::vector<std::string> XML_Class_Names() {
  std::vector<std::string> vNames;
  auto Add = [&](const char* sClass) {
    if (std::find(vNames.begin(), vNames.end(), sClass) == vNames.end()) vNames.emplace_back(sClass);
  };
  for (const TXML_Reader_Row& Row : gReader) Add(Row.sClass);
  for (const TXML_TD_Row& Row : gTD_First) Add(Row.sClass);
  return vNames;
}
