// The public declarations, which hosts include as "lumden/office.h", and what
// only the library's reports use.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "lumden/office.h"

// "Workbooks.Add" and "Documents.Add": a new untitled workbook (document) made
// from the template, with its macros; it becomes the active one. EExcel
// (EWord) with the suite's message.
Variant Add_XLS_Workbook(const Variant& AApplication, const std::string& APath_Template);
Variant Add_Word_Document(const Variant& AApplication, const std::string& APath_Template);
// The workbook or document number AIndex (from 1) in opening order; EExcel
// with the suite's message when there is none.
Variant Get_Office_Document(const Variant& AApplication, int32_t AIndex);
// Makes the workbook or document the active one; EExcel with the suite's message.
void Activate_Office_Document(const Variant& ADocument);
// The application a workbook or document belongs to ("Application").
Variant Get_Office_Application(const Variant& ADocument);

// Reports. EOleException with the suite's message on every failure.
// The worksheet of that name of the workbook.
Variant Get_XLS_Workbook_Worksheet(const Variant& AWorkbook, const std::string& AName);
// A number, or a text that stays a text whatever it looks like.
void Set_XLS_Cell_Number(const Variant& AWorksheet, int32_t ARow, int32_t AColumn, double AValue);
void Set_XLS_Cell_Text(const Variant& AWorksheet, int32_t ARow, int32_t AColumn, const std::string& AText);
void Set_XLS_Cell_Bold(const Variant& AWorksheet, int32_t ARow, int32_t AColumn);
// In characters of the default font.
void Set_XLS_Column_Width(const Variant& AWorksheet, int32_t AColumn, double AChars);
// The cell's column width and row height in 1/100 mm.
void Get_XLS_Cell_Size(const Variant& AWorksheet, int32_t ARow, int32_t AColumn, int32_t& AWidth, int32_t& AHeight);
// The picture over the cell at the cell's width; a taller picture raises the row.
void Insert_XLS_Cell_Picture(const Variant& AWorksheet, int32_t ARow, int32_t AColumn, const std::string& APath);
// The text the cell shows by its number format, whatever its column's width
// (a narrow column's "###" is not its text); "" for an empty cell.
std::string Get_XLS_Cell_Text(const Variant& AWorksheet, int32_t ARow, int32_t AColumn);
// The values of the ARows x AColumns block from A1 of ASource, into ATarget from (ARow, AColumn).
void Copy_XLS_Values(const Variant& ASource, int32_t ARows, int32_t AColumns, const Variant& ATarget, int32_t ARow,
                     int32_t AColumn);
// Runs the macro of the named document (any when empty); AInputs receive
// the values the macro left in them. Returns the macro's result.
Variant Execute_Macro_By_Reference(const Variant& AApplication, const std::string& ADocument_Name,
                                   const std::string& AMacro_Name, std::vector<Variant>& AInputs);
// Text documents: the range of a bookmark as a selection to write at (see
// the plug-in's header for how each write leaves it).
Variant Select_Word_Bookmark(const Variant& ADocument, const std::string& ABookmark);
void Set_Word_Selection_Text(const Variant& ASelection, const std::string& AText);
// Right (ACount above 0) or left by characters.
void Move_Word_Selection(const Variant& ASelection, int32_t ACount, bool AExtend);
void Type_Word_Text(const Variant& ASelection, const std::string& AText);
void Type_Word_Paragraph(const Variant& ASelection);
// ACells row by row; columns from ACentre_From (from 1, 0: none) centred.
void Insert_Word_Table_Cells(const Variant& ASelection, int32_t ARows, int32_t AColumns,
                             const std::vector<std::string>& ACells, int32_t ACentre_From);
void Insert_Word_Picture(const Variant& ASelection, const std::string& APath);
// The content of a document file.
void Insert_Word_File(const Variant& ASelection, const std::string& APath);
