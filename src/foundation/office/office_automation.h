// The public declarations, which hosts include as "lumden/office.h", and what
// only the library's reports use.
#pragma once

#include <cstdint>
#include <string>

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
