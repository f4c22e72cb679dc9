/* The office plug-in (libOffice.so): spreadsheets and text documents of a
 * headless office suite, driven over its component bridge. The library
 * starts the suite's process itself and hands the plug-in the pipe name to
 * reach it; the plug-in only speaks to the process.
 *
 * Rules: texts are UTF-8 and NUL-terminated; out pointers are set to NULL (or
 * an empty value) on entry; out texts are released with Office_Free and out
 * values with Office_Free_Value; every out object is a new reference that the
 * caller releases once with Office_Release; no entry point throws or aborts;
 * 0 means success, and on failure *AMessage (when given) says why. Rows and
 * columns are numbered from 1. */
#ifndef LUMDEN_OFFICE_PLUGIN_H
#define LUMDEN_OFFICE_PLUGIN_H

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

#if defined(LUMDEN_BUILDING_PLUGIN)
#define OFFICE_PLUGIN_EXPORT __attribute__((visibility("default")))
#else
#define OFFICE_PLUGIN_EXPORT
#endif

/* An application (one connected process), a document, a worksheet or any
 * other object a macro returned. */
typedef struct TOffice_Object TOffice_Object;

enum {
  OFFICE_VALUE_EMPTY = 0,
  OFFICE_VALUE_NULL = 1,
  OFFICE_VALUE_BOOLEAN = 2,
  OFFICE_VALUE_INTEGER = 3, /* iInteger */
  OFFICE_VALUE_DOUBLE = 4,  /* dDouble */
  OFFICE_VALUE_TEXT = 5,    /* sText */
  OFFICE_VALUE_OBJECT = 6   /* pObject */
};

typedef struct TOffice_Value {
  int32_t iKind;
  int64_t iInteger; /* also the boolean: 0 false, else true */
  double dDouble;
  char* sText;
  TOffice_Object* pObject;
} TOffice_Value;

/* Codes beside 0. */
enum {
  OFFICE_FAILED = 1,           /* the suite refused the call: see the message */
  OFFICE_ARGUMENT = 2,         /* a missing argument or an object of the wrong kind */
  OFFICE_NOT_REACHED = 3,      /* no process answers on that pipe (yet) */
  OFFICE_NOT_FOUND = 4,        /* no sheet, bookmark, document or macro of that name */
  OFFICE_NO_LOCATION = 5       /* saving in place a document that was never saved */
};

/* One attempt to reach the process that accepts on the named pipe; code 3
 * while it does not answer yet. */
OFFICE_PLUGIN_EXPORT int Office_Connect(const char* APipe_Name, TOffice_Object** AApplication, char** AMessage);
/* Asks the process to end (it closes its documents without saving). */
OFFICE_PLUGIN_EXPORT int Office_Terminate(TOffice_Object* AApplication, char** AMessage);
OFFICE_PLUGIN_EXPORT void Office_Release(TOffice_Object* AObject);

/* Documents of an application, in the order they were opened; the active one
 * is the last. AIndex from 1. */
OFFICE_PLUGIN_EXPORT int Office_Open_Document(TOffice_Object* AApplication, const char* APath,
                                              TOffice_Object** ADocument, char** AMessage);
/* A new untitled document made from the template (its macros kept); it is
 * the active one. */
OFFICE_PLUGIN_EXPORT int Office_New_Document(TOffice_Object* AApplication, const char* ATemplate_Path,
                                             TOffice_Object** ADocument, char** AMessage);
/* Makes the document the active one (the last of the application's). */
OFFICE_PLUGIN_EXPORT int Office_Activate_Document(TOffice_Object* ADocument, char** AMessage);
OFFICE_PLUGIN_EXPORT int Office_Document_Count(TOffice_Object* AApplication, int32_t* ACount, char** AMessage);
OFFICE_PLUGIN_EXPORT int Office_Get_Document(TOffice_Object* AApplication, int32_t AIndex, TOffice_Object** ADocument,
                                             char** AMessage);
OFFICE_PLUGIN_EXPORT int Office_Active_Document(TOffice_Object* AApplication, TOffice_Object** ADocument,
                                                char** AMessage);
/* The document's file name ("Book.xlsx"), or its title before it was saved. */
OFFICE_PLUGIN_EXPORT int Office_Document_Name(TOffice_Object* ADocument, char** AName, char** AMessage);
/* APath NULL or empty: stores in place (code 5 when it never was saved).
 * Otherwise the format follows the extension (.xlsx, .xls, .ods, .docx, .doc,
 * .odt, .pdf...); a PDF is an export and leaves the document where it was. */
OFFICE_PLUGIN_EXPORT int Office_Save_Document(TOffice_Object* ADocument, const char* APath, char** AMessage);
/* Stores a modified document in place first when ASave is not 0 and it has a
 * place. */
OFFICE_PLUGIN_EXPORT int Office_Close_Document(TOffice_Object* ADocument, int32_t ASave, char** AMessage);

/* Spreadsheets. */
OFFICE_PLUGIN_EXPORT int Office_Get_Sheet(TOffice_Object* ADocument, const char* AName, TOffice_Object** ASheet,
                                          char** AMessage);
OFFICE_PLUGIN_EXPORT int Office_Get_Cell(TOffice_Object* ASheet, int32_t ARow, int32_t AColumn, TOffice_Value* AValue,
                                         char** AMessage);
/* A range of one cell only: a value holds no array. */
OFFICE_PLUGIN_EXPORT int Office_Get_Range(TOffice_Object* ASheet, const char* ARange, TOffice_Value* AValue,
                                          char** AMessage);
/* Every cell of the range takes the value; a text is read as typed input (a
 * number, or a formula when it begins with "="); empty and null clear it. */
OFFICE_PLUGIN_EXPORT int Office_Set_Range(TOffice_Object* ASheet, const char* ARange, const TOffice_Value* AValue,
                                          char** AMessage);
/* The last row and column holding anything, -1 for both on an empty sheet. */
OFFICE_PLUGIN_EXPORT int Office_Used_Area(TOffice_Object* ASheet, int32_t* ALast_Row, int32_t* ALast_Column,
                                          char** AMessage);

/* Runs a Basic (or VBA-compatible) macro of an open document: of the document
 * named ADocument_Name, or of any document of the application when it is NULL
 * or empty. AMacro is "Name", "Module.Name" or "Library.Module.Name"; a bare
 * name is searched in the modules of the Standard library first. */
OFFICE_PLUGIN_EXPORT int Office_Run_Macro(TOffice_Object* AApplication, const char* ADocument_Name,
                                          const char* AMacro, const TOffice_Value* AInputs, int32_t ACount,
                                          TOffice_Value* AResult, char** AMessage);

/* Text documents: the text of a bookmark's range. */
OFFICE_PLUGIN_EXPORT int Office_Set_Bookmark_Text(TOffice_Object* ADocument, const char* AName, const char* AText,
                                                  char** AMessage);
OFFICE_PLUGIN_EXPORT int Office_Get_Bookmark_Text(TOffice_Object* ADocument, const char* AName, char** AText,
                                                  char** AMessage);

/* Reports. Cells: a number as a number, a text always as a text (never read
 * as a formula), empty and null clear it. Sizes are in 1/100 mm; a column's
 * width in characters of the default font. */
OFFICE_PLUGIN_EXPORT int Office_Set_Cell(TOffice_Object* ASheet, int32_t ARow, int32_t AColumn,
                                         const TOffice_Value* AValue, char** AMessage);
OFFICE_PLUGIN_EXPORT int Office_Set_Cell_Bold(TOffice_Object* ASheet, int32_t ARow, int32_t AColumn, int32_t ABold,
                                              char** AMessage);
OFFICE_PLUGIN_EXPORT int Office_Set_Column_Width(TOffice_Object* ASheet, int32_t AColumn, double AChars,
                                                 char** AMessage);
OFFICE_PLUGIN_EXPORT int Office_Get_Cell_Size(TOffice_Object* ASheet, int32_t ARow, int32_t AColumn, int32_t* AWidth,
                                              int32_t* AHeight, char** AMessage);
/* A picture over the cell, as wide as the cell and as tall as its ratio
 * says; the row grows to the picture's height when that is taller. */
OFFICE_PLUGIN_EXPORT int Office_Insert_Cell_Picture(TOffice_Object* ASheet, int32_t ARow, int32_t AColumn,
                                                    const char* APath, char** AMessage);
/* The values (not formulas) of the ARows x AColumns block from A1 of
 * ASource into ATarget from (ARow, AColumn); the sheets may be of different
 * workbooks. */
OFFICE_PLUGIN_EXPORT int Office_Copy_Values(TOffice_Object* ASource, int32_t ARows, int32_t AColumns,
                                            TOffice_Object* ATarget, int32_t ARow, int32_t AColumn, char** AMessage);
/* The text the cell shows by its number format ("15/03/2023" of a date, a
 * formula's result as shown), whatever its column's width: never the "###"
 * of a column too narrow for it; empty for an empty cell. */
OFFICE_PLUGIN_EXPORT int Office_Get_Cell_Text(TOffice_Object* ASheet, int32_t ARow, int32_t AColumn, char** AText,
                                              char** AMessage);
/* Office_Run_Macro whose AOutputs (ACount values, released with
 * Office_Free_Value) receive the inputs as the macro left them. */
OFFICE_PLUGIN_EXPORT int Office_Run_Macro_By_Reference(TOffice_Object* AApplication, const char* ADocument_Name,
                                                       const char* AMacro, const TOffice_Value* AInputs,
                                                       int32_t ACount, TOffice_Value* AOutputs,
                                                       TOffice_Value* AResult, char** AMessage);
/* Text documents: a selection is a range of the text (released with
 * Office_Release). Setting its text leaves the new text selected; a move
 * without extension first collapses a selection to its end (right) or start
 * (left); typing, paragraphs, tables, pictures and files replace the
 * selection and leave it collapsed after what they inserted. */
OFFICE_PLUGIN_EXPORT int Office_Select_Bookmark(TOffice_Object* ADocument, const char* AName,
                                                TOffice_Object** ASelection, char** AMessage);
OFFICE_PLUGIN_EXPORT int Office_Selection_Set_Text(TOffice_Object* ASelection, const char* AText, char** AMessage);
OFFICE_PLUGIN_EXPORT int Office_Selection_Move(TOffice_Object* ASelection, int32_t ACount, int32_t AExtend,
                                               char** AMessage);
OFFICE_PLUGIN_EXPORT int Office_Selection_Type_Text(TOffice_Object* ASelection, const char* AText, char** AMessage);
OFFICE_PLUGIN_EXPORT int Office_Selection_Type_Paragraph(TOffice_Object* ASelection, char** AMessage);
/* A table of ARows x AColumns cells (ACells row by row, NULL for an empty
 * cell): no outer borders, thin inner vertical lines and thicker inner
 * horizontal ones; columns from ACentre_From (from 1; 0: none) centred. */
OFFICE_PLUGIN_EXPORT int Office_Selection_Insert_Table(TOffice_Object* ASelection, int32_t ARows, int32_t AColumns,
                                                       const char* const* ACells, int32_t ACentre_From,
                                                       char** AMessage);
OFFICE_PLUGIN_EXPORT int Office_Selection_Insert_Picture(TOffice_Object* ASelection, const char* APath,
                                                         char** AMessage);
/* The content of a document file. */
OFFICE_PLUGIN_EXPORT int Office_Selection_Insert_File(TOffice_Object* ASelection, const char* APath, char** AMessage);

OFFICE_PLUGIN_EXPORT void Office_Free(char* AText);
/* Frees the text and releases the object of a value, then empties it. */
OFFICE_PLUGIN_EXPORT void Office_Free_Value(TOffice_Value* AValue);

/* The entry points' types, for dlsym. */
typedef int (*TOffice_Connect_Function)(const char*, TOffice_Object**, char**);
typedef int (*TOffice_Terminate_Function)(TOffice_Object*, char**);
typedef void (*TOffice_Release_Function)(TOffice_Object*);
typedef int (*TOffice_Open_Document_Function)(TOffice_Object*, const char*, TOffice_Object**, char**);
typedef int (*TOffice_New_Document_Function)(TOffice_Object*, const char*, TOffice_Object**, char**);
typedef int (*TOffice_Activate_Document_Function)(TOffice_Object*, char**);
typedef int (*TOffice_Document_Count_Function)(TOffice_Object*, int32_t*, char**);
typedef int (*TOffice_Get_Document_Function)(TOffice_Object*, int32_t, TOffice_Object**, char**);
typedef int (*TOffice_Active_Document_Function)(TOffice_Object*, TOffice_Object**, char**);
typedef int (*TOffice_Document_Name_Function)(TOffice_Object*, char**, char**);
typedef int (*TOffice_Save_Document_Function)(TOffice_Object*, const char*, char**);
typedef int (*TOffice_Close_Document_Function)(TOffice_Object*, int32_t, char**);
typedef int (*TOffice_Get_Sheet_Function)(TOffice_Object*, const char*, TOffice_Object**, char**);
typedef int (*TOffice_Get_Cell_Function)(TOffice_Object*, int32_t, int32_t, TOffice_Value*, char**);
typedef int (*TOffice_Get_Range_Function)(TOffice_Object*, const char*, TOffice_Value*, char**);
typedef int (*TOffice_Set_Range_Function)(TOffice_Object*, const char*, const TOffice_Value*, char**);
typedef int (*TOffice_Used_Area_Function)(TOffice_Object*, int32_t*, int32_t*, char**);
typedef int (*TOffice_Run_Macro_Function)(TOffice_Object*, const char*, const char*, const TOffice_Value*, int32_t,
                                          TOffice_Value*, char**);
typedef int (*TOffice_Set_Bookmark_Text_Function)(TOffice_Object*, const char*, const char*, char**);
typedef int (*TOffice_Get_Bookmark_Text_Function)(TOffice_Object*, const char*, char**, char**);
typedef int (*TOffice_Set_Cell_Function)(TOffice_Object*, int32_t, int32_t, const TOffice_Value*, char**);
typedef int (*TOffice_Set_Cell_Bold_Function)(TOffice_Object*, int32_t, int32_t, int32_t, char**);
typedef int (*TOffice_Set_Column_Width_Function)(TOffice_Object*, int32_t, double, char**);
typedef int (*TOffice_Get_Cell_Size_Function)(TOffice_Object*, int32_t, int32_t, int32_t*, int32_t*, char**);
typedef int (*TOffice_Insert_Cell_Picture_Function)(TOffice_Object*, int32_t, int32_t, const char*, char**);
typedef int (*TOffice_Copy_Values_Function)(TOffice_Object*, int32_t, int32_t, TOffice_Object*, int32_t, int32_t,
                                            char**);
typedef int (*TOffice_Get_Cell_Text_Function)(TOffice_Object*, int32_t, int32_t, char**, char**);
typedef int (*TOffice_Run_Macro_By_Reference_Function)(TOffice_Object*, const char*, const char*,
                                                       const TOffice_Value*, int32_t, TOffice_Value*, TOffice_Value*,
                                                       char**);
typedef int (*TOffice_Select_Bookmark_Function)(TOffice_Object*, const char*, TOffice_Object**, char**);
typedef int (*TOffice_Selection_Set_Text_Function)(TOffice_Object*, const char*, char**);
typedef int (*TOffice_Selection_Move_Function)(TOffice_Object*, int32_t, int32_t, char**);
typedef int (*TOffice_Selection_Type_Text_Function)(TOffice_Object*, const char*, char**);
typedef int (*TOffice_Selection_Type_Paragraph_Function)(TOffice_Object*, char**);
typedef int (*TOffice_Selection_Insert_Table_Function)(TOffice_Object*, int32_t, int32_t, const char* const*, int32_t,
                                                       char**);
typedef int (*TOffice_Selection_Insert_Picture_Function)(TOffice_Object*, const char*, char**);
typedef int (*TOffice_Selection_Insert_File_Function)(TOffice_Object*, const char*, char**);
typedef void (*TOffice_Free_Function)(char*);
typedef void (*TOffice_Free_Value_Function)(TOffice_Value*);

#ifdef __cplusplus
}
#endif

#endif
