// The report writers that fill one instance of a document through the
// office suite: Excel cell by cell and Word. Each works on a run state whose
// data are loaded.
#pragma once

#include <cstdint>
#include <string>

#include "exchange/extraction/extraction_run.h"
#include "lumden/table_types.h"

// Fills the run state's workbook for the objects; ALast_Row and ALast_Col
// receive the size of the data worksheet's filled area (at least 1) and
// AWorksheet that worksheet.
void Extract_Excel_Document(const Variant& AOLE_Application, TDonnee_Extraction& ADonnee_Extraction,
                            TObjectList* AOL_Object, bool AInline_Links, int32_t AID_RL, TStringList* ASL_Log,
                            int32_t& ALast_Row, int32_t& ALast_Col, Variant& AWorksheet);
// Writes the text into the cell of the named worksheet of the workbook; a
// missing worksheet is reported in ASL_Log (when given) and goes no further.
void Set_Extraction_Cell(const Variant& AWorkbook, const std::string& AWorksheet, int32_t ARow, int32_t ACol,
                         const std::string& AValue, TStringList* ASL_Log);

// Fills a new instance of the run state's Word document for AOL_Object[AIndex]
// (nothing past the run's objects); a sub-document instance is kept for its
// parent to insert.
void Extract_Word_Object(const Variant& AOLE_Application, const Variant& AOLE_Excel,
                         TDonnee_Extraction& ADonnee_Extraction, TObjectList* AOL_Object, bool ASub_Document,
                         bool AInline_Links, int32_t AID_RL, bool AReserved, TStringList* ASL_Log, int32_t AIndex);
// Whether a viewed file's content goes into a Word report: its lower-case
// extension is exactly ".rtf" or ".doc".
bool Is_Embedded_Word_File(const std::string& AName);
// The text of each bookmark named in ABookmarks (names separated by ";");
// missing bookmarks are skipped.
void Set_Word_Bookmarks_Text(const Variant& AOLE_Document, const std::string& ABookmarks, const std::string& AText);
// The table values as Word tables at the selection (of the document), each
// followed by its graph pictures when the spreadsheet draws its type's graphs.
void Insert_Word_Table(const Variant& AOLE_Application, const Variant& AOLE_Document, TS_Table_Type* ATable_Type,
                       TObjectList* AOL_Data, const Variant& ASelection);
