#include "foundation/xml/xml_vocabulary.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <string>
#include <unordered_map>

#include "platform/text/ustring.h"
#include "lumden/type_codes.h"

namespace {
// Kind 5 (a decimal value of unknown shape) is written as "DDec" like the
// other decimals, and kind 12 (the link that "DLnk" reads as) as "DLnk", so
// that both read back as what they are.
constexpr TXML_Writer_Row gWriter[] = {
    {iTD_Boolean, "DBool"},        {iTD_String, "DStr"},      {iTD_Email, "DStr"},       {iTD_Enumeration, "DLnk"},     {iTD_Link, "DLnk"},    {iTD_Forward, "DLnk"},
    {iTD_Backward, "DLnk"},       {iTD_Both_Ways, "DLnk"},    {iTD_Table, "DTble"},        {iTD_Date, "DDate"},    {iTD_Date_Only, "DDate"},
    {iTD_Date_Time, "DDate"},       {iTD_Text, "DTxt"},      {iTD_Decimal, "DDec"},         {iTD_Single, "DDec"},    {iTD_Interval, "DDec"},
    {iTD_Interval_Mean, "DDec"},        {iTD_Series, "Ser"},      {iTD_File, "DFile"},      {iTD_URL, "DURL"},   {iTD_Archived_File, "AF"},
    {iTD_Object_Associative, "Obj"},       {iTD_Object_Data, "Obj"},     {iTD_Object, "Obj"},         {iTD_Results, "Results"}, {iTD_Note_Criterion, "Mark"},
    {iTD_Note_Object, "Mark_Obj"},  {iTD_Criterion, "Criterion"}, {iTD_Applied_IO, "Applied_Input"}, {iTD_IO, "Input"}, {iTD_Right_Attribute, "RAtt"},
    {iTD_Right_Object_Type, "ROT"},       {iTD_Right_Object, "RObj"},   {iTD_Users_Group_User, "UGU"},       {iTD_Series_Type, "ST"},    {iTD_Conversion, "Conv"},
    {iTD_Task, "Tsk"},        {iTD_Exportation, "Export"},  {iTD_Attribute_Set_Level, "ASL"},        {iTD_Attribute_Set, "AS"},     {iTD_Requirement_List, "RL"},
    {iTD_Model_Application, "MA"},         {iTD_Model, "Model"},   {iTD_Users_Group, "UG"},         {iTD_User, "User"},   {iTD_Table_Type, "TT"},
    {iTD_Source, "Src"},         {iTD_Unit, "Unit"},     {iTD_Attribute, "Att"},         {iTD_Tab, "Att"},     {iTD_Object_Type, "OT"},
};

// In lookup order. "AF" is last: archived files are written under it, and
// without a row of their own they could not be read back.
constexpr TXML_Reader_Row gReader[] = {
    {"DDate", iTD_Date, "TD_Data_Date"},
    {"DStr", iTD_String, "TD_Data_String"},
    {"DBool", iTD_Boolean, "TD_Data_Boolean"},
    {"DDec", iTD_Decimal, "TD_Data_Decimal"},
    {"DTble", iTD_Table, "TD_Data_Table"},
    {"Ser", iTD_Series, "TD_Series"},
    {"DFile", iTD_File, "TD_Data_File"},
    {"DURL", iTD_URL, "TD_Data_URL"},
    {"DTxt", iTD_Text, "TD_Data_Text"},
    {"DLnk", iTD_Link, "TD_Data_Link"},
    {"Criterion", iTD_Criterion, "TMCS_Criterion"},
    {"RL", iTD_Requirement_List, "TMCS_Requirement_List"},
    {"Obj", iTD_Object, "TS_Object_Data"},
    {"Src", iTD_Source, "TMD_Source"},
    {"ST", iTD_Series_Type, "TS_Series_Type"},
    {"TT", iTD_Table_Type, "TS_Table_Type"},
    {"OT", iTD_Object_Type, "TS_Object_Type"},
    {"Att", iTD_Attribute, "TS_Attribute"},
    {"Unit", iTD_Unit, "TS_Unit"},
    {"Conv", iTD_Conversion, "TS_Conversion"},
    {"Export", iTD_Exportation, "TE_Exportation"},
    {"AS", iTD_Attribute_Set, "TS_Attribute_Set"},
    {"ASL", iTD_Attribute_Set_Level, "TS_Attribute_Set_Level"},
    {"Mark_Obj", iTD_Note_Object, "TSMC_Note_E"},
    {"Mark", iTD_Note_Criterion, "TSMC_Note_Critere"},
    {"Results", iTD_Results, "TSMC_Resultats"},
    {"User", iTD_User, "TRM_User"},
    {"UG", iTD_Users_Group, "TRM_Users_Group"},
    {"UGU", iTD_Users_Group_User, "TRM_Users_Group_User"},
    {"ROT", iTD_Right_Object_Type, "TRM_Right_Object_Type"},
    {"RAtt", iTD_Right_Attribute, "TRM_Right_Attribute"},
    {"RObj", iTD_Right_Object, "TRM_Right_Object"},
    {"Tsk", iTD_Task, "TS_Task"},
    {"Input", iTD_IO, "TMA_IO"},
    {"Output", iTD_IO, "TMA_IO"},
    {"Model", iTD_Model, "TMA_Model"},
    {"Applied_Input", iTD_Applied_IO, "TMA_Applied_IO"},
    {"Applied_Output", iTD_Applied_IO, "TMA_Applied_IO"},
    {"MA", iTD_Model_Application, "TMA_Model_Application"},
    {"AF", iTD_Archived_File, "TD_Archived_File"},
};

constexpr const char* gList_Tags[] = {"Criteria", "RLs",   "Series", "Data",      "Srcs",       "OTs",
                                      "Units",    "Convs", "UGUs",   "Rights_OT", "Rights_Obj", "Rights_Att"};

// Kinds 5, 12 and 1004 are read first too, so that they keep their code whatever
// the tag. The two base kinds are read here only: their elements carry no tag
// of their own ("XML"), and without "TD" such an element stays unknown.
constexpr TXML_TD_Row gTD_First[] = {
    {iTD_Boolean, "TD_Data_Boolean"},
    {iTD_String, "TD_Data_String"},
    {iTD_Email, "TD_Data_String"},
    {iTD_Enumeration, "TD_Data_Link"},
    {iTD_Link, "TD_Data_Link"},
    {iTD_Forward, "TD_Data_Link"},
    {iTD_Backward, "TD_Data_Link"},
    {iTD_Both_Ways, "TD_Data_Link"},
    {iTD_Table, "TD_Data_Table"},
    {iTD_Date, "TD_Data_Date"},
    {iTD_Date_Only, "TD_Data_Date"},
    {iTD_Date_Time, "TD_Data_Date"},
    {iTD_Text, "TD_Data_Text"},
    {iTD_Decimal, "TD_Data_Decimal"},
    {iTD_Single, "TD_Data_Decimal"},
    {iTD_Interval, "TD_Data_Decimal"},
    {iTD_Interval_Mean, "TD_Data_Decimal"},
    {iTD_Series, "TD_Series"},
    {iTD_File, "TD_Data_File"},
    {iTD_Archived_File, "TD_Archived_File"},
    {iTD_URL, "TD_Data_URL"},
    {iTD_Object_Associative, "TS_Object_Data"},
    {iTD_Object_Data, "TS_Object_Data"},
    {iTD_Object, "TS_Object_Data"},
    {iTD_Results, "TSMC_Resultats"},
    {iTD_Note_Criterion, "TSMC_Note_Critere"},
    {iTD_Note_Object, "TSMC_Note_E"},
    {iTD_Criterion, "TMCS_Criterion"},
    {iTD_Requirement_List, "TMCS_Requirement_List"},
    {iTD_Applied_IO, "TMA_Applied_IO"},
    {iTD_IO, "TMA_IO"},
    {iTD_Model_Application, "TMA_Model_Application"},
    {iTD_Model, "TMA_Model"},
    {iTD_Right_Attribute, "TRM_Right_Attribute"},
    {iTD_Right_Object_Type, "TRM_Right_Object_Type"},
    {iTD_Right_Object, "TRM_Right_Object"},
    {iTD_Users_Group_User, "TRM_Users_Group_User"},
    {iTD_Users_Group, "TRM_Users_Group"},
    {iTD_User, "TRM_User"},
    {iTD_Series_Type, "TS_Series_Type"},
    {iTD_Conversion, "TS_Conversion"},
    {iTD_Table_Type, "TS_Table_Type"},
    {iTD_Unit, "TS_Unit"},
    // A file type is written as a named object ("XML"): its code names its class.
    {iTD_File_Type, "TS_File_Type"},
    // So is a link type.
    {iTD_Link_Type, "TS_Link_Type"},
    {iTD_Task, "TS_Task"},
    {iTD_Exportation, "TE_Exportation"},
    {iTD_Attribute_Set_Level, "TS_Attribute_Set_Level"},
    {iTD_Attribute_Set, "TS_Attribute_Set"},
    {iTD_Source, "TMD_Source"},
    {iTD_Attribute, "TS_Attribute"},
    {iTD_Tab, "TS_Attribute"},
    {iTD_Object_Type, "TS_Object_Type"},
    {iTD_Named_Object, "TNamed_Object"},
    {iTD_Tree_Object, "TTree_Object"},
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

namespace {
bool Is_ASCII(std::string_view AText) {
  return std::all_of(AText.begin(), AText.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

std::string ASCII_Lower(std::string_view AText) {
  std::string s(AText);
  for (char& c : s)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
  return s;
}
}  // namespace

const TXML_Reader_Row* Find_XML_Reader_Row(std::string_view ATag) {
  // Every element of a document asks: an ASCII tag (the table's are all
  // ASCII, and compare to it as lower-cased) is found by hash, the first row
  // of a tag answering as the walk would; any other walks the table.
  static const std::unordered_map<std::string, const TXML_Reader_Row*> By_Tag = [] {
    std::unordered_map<std::string, const TXML_Reader_Row*> Map;
    for (const TXML_Reader_Row& Row : gReader) Map.emplace(ASCII_Lower(Row.sTag), &Row);
    return Map;
  }();
  if (Is_ASCII(ATag)) {
    auto It = By_Tag.find(ASCII_Lower(ATag));
    return It == By_Tag.end() ? nullptr : It->second;
  }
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
