// The code of every coded error class, in one table per family: a row
// X(class, code). Hosts read these codes; a class takes its code from here
// (iEC_<class>), never as a literal, so a new error is one row in its
// Family. Rows that are not classes name a second constructor of one
// (EDev_In_Function: EDev with a function name). A test checks that no two
// Rows share a code except those listed there.
#pragma once

#include <cstdint>

// Files, libraries and conversions (1-47)
#define LUMDEN_ERROR_CODES_FILES(X) \
  X(EFile_Missing, 1) \
  X(EFile_Not_Copied, 2) \
  X(EDll_Not_Loaded, 3) \
  X(EDll_Function_Not_Found, 4) \
  X(EVarRec_Conversion, 5) \
  X(EArchive_Entry_Outside, 6) \
  X(ETemp_Folder_Unsafe, 7) \
  X(ETemp_Folder_Not_Created, 8) \
  X(EInvalid_Filename, 9) \
  X(EDate_Out_Of_Range, 10)

// Office automation (48-68)
#define LUMDEN_ERROR_CODES_OFFICE(X) \
  X(EExcel, 48) \
  X(EXLS_Not_Openable, 49) \
  X(EXLS_WS_Not_Found, 50) \
  X(EXLS_Macro_Not_Executed, 51) \
  X(EXLS_No_WB_To_Save, 52) \
  X(EXLS_No_WB_To_Close, 53) \
  X(EWord, 64) \
  X(EWord_Macro_Not_Executed, 66) \
  X(EMacro_Nb_Inputs_Not_Handled, 67) \
  X(EWord_No_Document_To_Save, 67) \
  X(EWord_No_Document_To_Close, 68)

// Task log (69-95)
#define LUMDEN_ERROR_CODES_TASK_LOG(X) \
  X(ERoot_Task_Not_Closable, 81)

// XML parsing (96-255)
#define LUMDEN_ERROR_CODES_XML_PARSE(X) \
  X(EXML_Parse, 96)

// Connection, configuration, start-up, login and workflow (256-512)
#define LUMDEN_ERROR_CODES_CONNECTION(X) \
  X(EConnection, 256) \
  X(EOT_User_Not_Found, 257) \
  X(EEmpty_Login, 258) \
  X(EBind_Not_Correct, 259) \
  X(E_No_Session_Opened, 260) \
  X(EUser_With_No_UG, 261) \
  X(EAccount_Expired, 265) \
  X(EPassword_Expired, 266) \
  X(ERevision, 267) \
  X(EKORVAL_EXML, 268) \
  X(EKORVAL_EXML_Missing, 269) \
  X(EKORVAL_DB, 270) \
  X(EDB_Revision, 271) \
  X(EKORVAL_Dir_Archived_Files_Not_Found, 272) \
  X(EKORVAL_Customer_Resources, 273) \
  X(EKORVAL_DB_Archived_Files, 274) \
  X(ENb_MA_Loops, 275) \
  X(EManual_Connection_Only, 278) \
  X(ENo_Default_Login_Defined, 279) \
  X(EManual_Connection_Prohibited, 280) \
  X(EMax_Number_Of_Tries_Reached, 282) \
  X(EPassword_Not_Correctly_Confirmed, 283) \
  X(EPassword_Policy_Not_Respected, 284) \
  X(EPassword_Not_Changed, 285) \
  X(EWF_Connection, 289) \
  X(EWF_Process_Not_Existing, 290) \
  X(EWF_Invalid_Attribute_Identifier, 292) \
  X(EWF_Attribute_Not_Belonging_To_OT, 293) \
  X(EWF_Attribute_Inherited_Not_Handled, 294) \
  X(EWF_Attribute_List_Not_Handled, 295) \
  X(EWF_Attribute_Associative_Not_Handled, 296) \
  X(EWF_Task_Submission, 297) \
  X(EKORVAL_Workflow_DB, 298) \
  X(EWF_Param_Is_Not_String, 299) \
  X(EWF_Param_Is_Not_Boolean, 300) \
  X(EWF_Param_Is_Not_Float, 301) \
  X(ENo_LDAP_Connection_Defined, 302) \
  X(ENo_LDAP_Connected, 303) \
  X(EWF_Not_Compatible_With_SGBD, 305) \
  X(EWF_Process_DataSetElement_Not_Found, 307) \
  X(EDB_Busy, 308)

// Objects and rights (513-767)
#define LUMDEN_ERROR_CODES_OBJECTS(X) \
  X(EObject_Empty_Name, 513) \
  X(EObject_Creation, 514) \
  X(EObject_Parent_Not_Found, 515) \
  X(EObject_Parent_Modified, 516) \
  X(EObject_Sibling_Not_Found, 517) \
  X(EObject_Not_Found, 518) \
  X(EObject_User, 519) \
  X(EObject_Name_Incorrect, 520) \
  X(EObject_Name_Already_Used, 521) \
  X(EObject_Moved_Under_Itself, 522) \
  X(EAttribute_Not_Writable, 528) \
  X(EObject_Type_Not_Writable, 529) \
  X(EObject_Not_Writable, 530) \
  X(EImport_Object_OT_Mismatch, 531) \
  X(EImport_Object_OT_Undefined, 532) \
  X(EImport_Object_Not_Written, 533) \
  X(EObject_Type_Not_Found, 534) \
  X(ETagged_Attribute_Not_Found, 535) \
  X(EObjects_Not_Deletable, 536) \
  X(EEquivalence_Not_Found, 769)

// Models (768-1023)
#define LUMDEN_ERROR_CODES_MODELS(X) \
  X(EMA, 768) \
  X(EEquivalence_Set_Not_Found, 769) \
  X(EMA_Excel_Closed, 770) \
  X(EMA_Dll_Exception, 771)

// Data values and files (1024-1535)
#define LUMDEN_ERROR_CODES_DATA(X) \
  X(EDM_Error, 1024) \
  X(EDM_Already_Read, 1025) \
  X(EDM_Non_Link_Attribute, 1026) \
  X(EDM_Inheritance_Not_Relevant, 1027) \
  X(EDM_Wrong_Preselection, 1028) \
  X(EDM_No_OT_Defined, 1029) \
  X(EDM_No_Object_Defined, 1030) \
  X(EDM_Copy_Required_For_DFT, 1031) \
  X(EDM_Function_Not_Callable_For_Inherited_Attribute, 1034) \
  X(EArchived_File_Already_Existing, 1032) \
  X(EUpdated_File_With_Wrong_Ext, 1033) \
  X(EFile_Not_Archived, 1035) \
  X(ETable, 1036) \
  X(ESeries_Type_Unknown, 1037) \
  X(ESeries_Types_Unordered, 1038) \
  X(EToo_Many_Series, 1039) \
  X(EAlpha_Value_Found, 1040) \
  X(ESeries_Type_Not_Belonging_To_Table_Type, 1041) \
  X(EData_Of_Wrong_TD, 1042)

// Text search (1281)
#define LUMDEN_ERROR_CODES_SEARCH(X) \
  X(ESearch_No_Keywords, 1281)

// XML exchange (1536-3327)
#define LUMDEN_ERROR_CODES_XML(X) \
  X(EXML_LUMDEN, 1536) \
  X(EXML_TD_Not_Handled, 1537) \
  X(EXML_Wrong_TD, 1538) \
  X(EXML_Path_Refused, 1539)

// Misuse by the caller (the EDev family) (3328-4094)
#define LUMDEN_ERROR_CODES_DEV(X) \
  X(EDev, 3328) \
  X(EEmpty_Reference, 3329) \
  X(EAttribute_List, 3330) \
  X(EAttribute_Not_Found, 3331) \
  X(EOT_Type_Not_Handled, 3332) \
  X(EDelete_Function, 3333) \
  X(EAttribute_Of_Wrong_OT, 3334) \
  X(EAbstract_Equivalence, 3335) \
  X(ENo_User_Connected, 3336) \
  X(EUser_Already_Connected, 3337) \
  X(EUser_Not_Existing, 3338) \
  X(ENb_MA_Loops_Negative, 3339) \
  X(ETD_Not_Handled, 3340) \
  X(ENil_Input_Value, 3341) \
  X(EMA_Group_Visible_Attribute_Not_Link, 3342) \
  X(EWF_Task_Is_Not_A_Message, 3343) \
  X(EMA_Object_Type_Undefined, 3345) \
  X(EAttribute_Not_Numerical, 3346) \
  X(EAttribute_Not_Link, 3347) \
  X(EAttribute_Not_Boolean, 3349) \
  X(EAttribute_Not_String, 3350) \
  X(EMCS_Results_Object_Not_Creatable_From_XML, 3353) \
  X(EObject_Data_Not_Initialized, 3354) \
  X(EMA_Group_Visible_No_Link_Attribute_Defined, 3355) \
  X(EMethod_To_Excel_Not_Callable, 3356) \
  X(EDelete_Objects_Many_OTs, 3357) \
  X(EUsers_Group_Not_Business, 3358) \
  X(EUsers_Group_Missing_Right_OT_For_Business, 3359) \
  X(EUsers_Group_Non_Link_Data_In_Business, 3360) \
  X(EUsers_Group_Not_Found, 3361) \
  X(EExportation_Not_Found, 3362) \
  X(EAdmin_Not_Unbindable, 3363) \
  X(EWrong_Context, 3364) \
  X(EFile_Config_Not_Correctly_Defined, 3584)

// Generic coded errors (4095)
#define LUMDEN_ERROR_CODES_GENERIC(X) \
  X(ECoded_Error, 4095) \
  X(EDev_In_Function, 4095) \
  X(EUsers_Group_Already_Existing, 4095)

// Joins every family's table into one list, so a macro X taking (class, code) runs once per row of
// each family, in the order given here. A new family must be added here as well, or its rows
// produce no constants. Rows that share a code, such as the three at 4095, each still produce a
// constant of their own.
#define LUMDEN_ERROR_CODES(X) \
  LUMDEN_ERROR_CODES_FILES(X) \
  LUMDEN_ERROR_CODES_OFFICE(X) \
  LUMDEN_ERROR_CODES_TASK_LOG(X) \
  LUMDEN_ERROR_CODES_XML_PARSE(X) \
  LUMDEN_ERROR_CODES_CONNECTION(X) \
  LUMDEN_ERROR_CODES_OBJECTS(X) \
  LUMDEN_ERROR_CODES_MODELS(X) \
  LUMDEN_ERROR_CODES_DATA(X) \
  LUMDEN_ERROR_CODES_SEARCH(X) \
  LUMDEN_ERROR_CODES_XML(X) \
  LUMDEN_ERROR_CODES_DEV(X) \
  LUMDEN_ERROR_CODES_GENERIC(X)

// Builds one constant per row: the ## pasting puts the prefix iEC_ before the class name, so
// X(EDate_Out_Of_Range, 10) becomes `inline constexpr int32_t iEC_EDate_Out_Of_Range = 10;`. Being
// an inline variable, the constant is one entity in every translation unit that includes this
// header, so the one-definition rule holds. The semicolon sits inside the macro, so the expanding
// line needs none.
#define LUMDEN_ERROR_CODE_CONSTANT(AClass, ACode) inline constexpr int32_t iEC_##AClass = ACode;
// Expands every row of every family into its constant, rows that name a second constructor
// included (X(EDev_In_Function, 4095) gives iEC_EDev_In_Function = 4095). Two rows naming the same
// class would define one name twice and fail to compile. The helper macro is undefined right
// after, so files that include this header never see it.
LUMDEN_ERROR_CODES(LUMDEN_ERROR_CODE_CONSTANT)
#undef LUMDEN_ERROR_CODE_CONSTANT
