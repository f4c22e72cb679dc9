// Extraction documents inside the library: the delete functions the
// metamodel's cascades call, and the family's registration (cache section,
// the structure layer's entries).
#pragma once

#include <cstdint>
#include <string>

#include "foundation/database/row_description.h"
#include "lumden/extractions.h"
#include "lumden/type_codes.h"

// The E_Extraction and E_Bookmark rows: what the structure load selects and
// each write stores, in the order the query constructors read.
const TRow_Description<TE_Extraction>& Extraction_Row();
const TRow_Description<TE_Bookmark>& Bookmark_Row();

// -17 (iTD_Extraction_Model): one document; -1: every document of that object
// type. Bookmarks linking to a deleted document lose that link first.
// Another code raises EDelete_Function.
void Delete_Extractions(int32_t AID, int32_t ATD);
// -171 (iTD_Tag): one bookmark; -4: every bookmark of that attribute.
void Delete_Bookmarks(int32_t AID, int32_t ATD);

// The path a stored template name reaches in the customer resources; a name
// that is not one path component raises EFile_Missing.
std::string Extraction_Template_Path(const std::string& AFile_Name);

// The cache section and the structure layer's entries; the exchange Load.
void Register_Extractions();
// The data layer's entry for a library document's report (Register_Extractions).
void Register_Library_Report();
