// The document library: objects of the library object type (the one tagged
// ottLibrary) kept in folders. A document type is a root folder named after
// an object's short title and title; each model object of a library object
// numbers its documents one after the other, links them back to itself and
// gives them its short title. A document's file, a copy of a file the user
// gives or the report of the extraction document attached to the model, is
// published as its modifiable file. The attributes are found by their tags:
// atLibrary_Number, atLibrary_Title, atLibrary_File_Modifiable,
// atLibrary_Short_Title, atLibrary_Doc_Type (ETagged_Attribute_Not_Found, 535,
// when one is missing).
#pragma once

#include <cstdint>
#include <string>

#include "lumden/export.h"
#include "lumden/objects.h"

// Renames the object "<short title>_<title>" (its stored values; "_" without
// either) under the library type's rules, strictly, and creates a root folder
// of the library type of the name it was given, of the kind (-3...), running
// the creation's model applications. The folder is the caller's. Errors of
// the renaming (518, 520, 521) and of the creation (514) pass through.
LUMDEN_EXPORT TS_Object* Create_Object_Document_Type(int32_t AID_Object, int32_t AKind);

// Makes ADocument a document of the library. With AType: the document type of
// Create_Object_Document_Type (the object renamed, its new name also set in
// memory), returned to the caller, who owns it. Without: the model is the
// object of ALibrary's children named like ADocument's parent (none: a plain
// Exception "Message d'erreur", before anything is written); the document gets
// the model's next number (the model keeps it), a link back to the model and
// the model's short title, written with tracking and model applications;
// nullptr is returned. Then the document's file: a copy of APath_File when
// given, else the report of the first extraction document of the document's
// type (invisible ones included) whose library model is the model (0 with
// AType), none when there is no such document or no report layer. It is made
// in a new numbered folder of the user's private temporary folder, under the
// document's stored name cleaned to one file name, published as the value of
// the modifiable-file attribute, and the folder is removed. Errors of the
// writing, the report and the publication pass through (values already
// written stay); ENil_Input_Value (3341) for a missing document, or a missing
// library without AType.
LUMDEN_EXPORT TS_Object* Create_Object_Document(TS_Object* ALibrary, TS_Object* ADocument, bool AType,
                                                const std::string& APath_File);
