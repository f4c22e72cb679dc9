// The structure cache: the in-memory copy of the structure that the active
// user may see, loaded by Load_Structure, and its accessors.
//
// Every accessor below reads the cache only and hands out the cached object
// or list itself (borrowed: the caller never frees it), or nil, 0, false or
// an empty text for an unknown identifier, unless its comment says
// otherwise. A reload frees what an earlier load handed out: keep
// identifiers, never pointers, across Load_Structure.
#pragma once

#include <cstdint>
#include <string>

#include "lumden/attributes.h"
#include "lumden/base_objects.h"
#include "lumden/export.h"
#include "lumden/file_types.h"
#include "lumden/languages.h"
#include "lumden/link_types.h"
#include "lumden/object_list.h"
#include "lumden/object_types.h"
#include "lumden/string_list.h"
#include "lumden/table_types.h"
#include "lumden/units.h"

// Classes of the later families whose cached objects the accessors hand out.
class TS_Attribute_Set;
class TCG_Choice_Guide;
class TCG_Question;
class TCG_Answer;
class TE_Exportation;

// --- loading

// Loads the whole cache for the active user: ENo_User_Connected (3336)
// without one. Built apart and put in place only when every step succeeded;
// after a failure the previous cache still answers, with the loaded flag
// false. Called again from a progress callback of a running load: EDev.
LUMDEN_EXPORT void Load_Structure();
// Rebuilds the derived lists and tables from the loaded lists; nothing while
// the structure is not loaded.
LUMDEN_EXPORT void Initialize_Structure_Variables();
// Reloads the choice guides with their questions and answers.
LUMDEN_EXPORT void Load_Choice_Guides();

// --- whole lists (borrowed)

LUMDEN_EXPORT TObjectList* Get_OL_OT();
LUMDEN_EXPORT TObjectList* Get_OL_OT_Standard();
LUMDEN_EXPORT TObjectList* Get_OL_OT_Standard_Visible();
LUMDEN_EXPORT TObjectList* Get_OL_OT_Standard_Invisible();
LUMDEN_EXPORT TObjectList* Get_OL_OT_Associative();
LUMDEN_EXPORT TObjectList* Get_OL_OT_Listing();
LUMDEN_EXPORT TObjectList* Get_OL_Attribute_Complete();
LUMDEN_EXPORT TObjectList* Get_OL_Link_Type();
LUMDEN_EXPORT TObjectList* Get_OL_Unit();
LUMDEN_EXPORT TObjectList* Get_OL_Conversion();
LUMDEN_EXPORT TObjectList* Get_OL_File_Type();
LUMDEN_EXPORT TObjectList* Get_OL_Table_Type();
LUMDEN_EXPORT TObjectList* Get_OL_Attribute_Set();
LUMDEN_EXPORT TObjectList* Get_OL_Business_View();
LUMDEN_EXPORT TObjectList* Get_OL_Duplication_Settings();
LUMDEN_EXPORT TObjectList* Get_OL_Deletion_Settings();
LUMDEN_EXPORT TObjectList* Get_OL_Advanced_Creation();
LUMDEN_EXPORT TObjectList* Get_OL_Model();
LUMDEN_EXPORT TObjectList* Get_OL_Model_Application();
LUMDEN_EXPORT TObjectList* Get_OL_Extraction();
LUMDEN_EXPORT TObjectList* Get_OL_Log();
LUMDEN_EXPORT TObjectList* Get_OL_Exportation();
LUMDEN_EXPORT TObjectList* Get_OL_Language();
LUMDEN_EXPORT TObjectList* Get_OL_Choice_Guide();

// --- flags

LUMDEN_EXPORT bool Get_Structure_Loaded();
LUMDEN_EXPORT bool Get_Choice_Guide_Loaded();

// --- special object types (borrowed, or nil) and their identifiers (or 0)

LUMDEN_EXPORT TS_Object_Type* Get_OT_Source();
LUMDEN_EXPORT TS_Object_Type* Get_OT_Information();
LUMDEN_EXPORT TS_Object_Type* Get_OT_User();
LUMDEN_EXPORT TS_Object_Type* Get_OT_Portal();
LUMDEN_EXPORT TS_Object_Type* Get_OT_Task();
LUMDEN_EXPORT TS_Object_Type* Get_OT_Task_Notification_Type();
LUMDEN_EXPORT TS_Object_Type* Get_OT_Library();
LUMDEN_EXPORT int32_t Get_ID_OT_Source();
LUMDEN_EXPORT int32_t Get_ID_OT_Information();
LUMDEN_EXPORT int32_t Get_ID_OT_Portal();
LUMDEN_EXPORT int32_t Get_ID_OT_Task();
LUMDEN_EXPORT int32_t Get_ID_OT_Task_Notification_Type();
LUMDEN_EXPORT int32_t Get_ID_OT_Library();
// The users object type's identifier; when it is not cached (no right on it),
// the first one of kind 11 in the database, else 0.
LUMDEN_EXPORT int32_t Get_ID_OT_User();

// --- object types by identifier

LUMDEN_EXPORT TS_Object_Type* Get_OT(int32_t AID);
LUMDEN_EXPORT std::string Get_OT_Name(int32_t AID);
LUMDEN_EXPORT std::string Get_OT_Hint(int32_t AID);
LUMDEN_EXPORT TObjectList* Get_OT_OL_Attribute(int32_t AID);
LUMDEN_EXPORT TObjectList* Get_OT_OL_Tab(int32_t AID);
LUMDEN_EXPORT TStringList* Get_OT_SL_Process(int32_t AID);
LUMDEN_EXPORT TDB_Right Get_OT_Right(int32_t AID);
LUMDEN_EXPORT int32_t Get_OT_Type(int32_t AID);
// -1 for identifier 0 or an unknown type.
LUMDEN_EXPORT int32_t Get_OT_Icon(int32_t AID);
LUMDEN_EXPORT bool Get_OT_Associativity(int32_t AID);
LUMDEN_EXPORT bool Get_OT_Submitted_To_Workflows(int32_t AID);
// The object type that owns the attribute.
LUMDEN_EXPORT TS_Object_Type* Get_OT_From_ID_Attribute(int32_t AID_Attribute);

// --- attributes by identifier

// Unknown with ARaise: EAttribute_Not_Found (3331).
LUMDEN_EXPORT TS_Attribute* Get_Attribute(int32_t AID, bool ARaise);
// Cached, or (with ACheck_DB) a row of Propriete_Entite; else, with ARaise,
// EAttribute_Not_Found.
LUMDEN_EXPORT bool Check_Attribute_Existence(int32_t AID, bool ARaise, bool ACheck_DB);
LUMDEN_EXPORT int32_t Get_Attribute_TD(int32_t AID);
LUMDEN_EXPORT std::string Get_Attribute_Name(int32_t AID);
LUMDEN_EXPORT std::string Get_Attribute_Hint(int32_t AID);
LUMDEN_EXPORT bool Get_Attribute_List(int32_t AID);
LUMDEN_EXPORT int32_t Get_Attribute_ID_File_Type(int32_t AID);
LUMDEN_EXPORT int32_t Get_Attribute_ID_Unit(int32_t AID);
LUMDEN_EXPORT int32_t Get_Attribute_ID_Table_Type(int32_t AID);
LUMDEN_EXPORT int32_t Get_Attribute_ID_Object_Information(int32_t AID);
LUMDEN_EXPORT int32_t Get_Attribute_ID_OT(int32_t AID);
// The identifier of the attribute's top ancestor (itself without parent).
LUMDEN_EXPORT int32_t Get_Attribute_ID_Tab(int32_t AID);
// Its index in its object type's attribute list (tree order);
// EAttribute_Not_Found when unknown.
LUMDEN_EXPORT int32_t Get_Attribute_Absolute_Order(int32_t AID);
// The first attribute that is not inherited with that information object.
LUMDEN_EXPORT TS_Attribute* Get_Attribute_From_ID_Object_Information(int32_t AID_Object_Information);

// --- link attributes (0 or false for an attribute that is no link attribute)

LUMDEN_EXPORT int32_t Get_Attribute_ID_LT(int32_t AID);
LUMDEN_EXPORT int32_t Get_Attribute_ID_OT_Source(int32_t AID);
LUMDEN_EXPORT int32_t Get_Attribute_ID_OT_Destination(int32_t AID);
LUMDEN_EXPORT bool Get_Attribute_Inverse(int32_t AID);
LUMDEN_EXPORT int32_t Get_Attribute_ID_Object_Filtering(int32_t AID);
LUMDEN_EXPORT bool Get_Attribute_Transpose(int32_t AID);
LUMDEN_EXPORT bool Get_Attribute_Multiplicity(int32_t AID);
LUMDEN_EXPORT bool Get_Attribute_Associativity(int32_t AID);
// Whether the opposite direction is multiple; true for no link attribute.
// Asks the database at most once per rebuild of the derived tables.
LUMDEN_EXPORT bool Get_Attribute_Multiplicity_Inverse_Link(int32_t AID);

// --- inherited attributes

LUMDEN_EXPORT bool Get_Attribute_Inherited(int32_t AID);
LUMDEN_EXPORT int32_t Get_Attribute_ID_Attribute_Lnk_Inheritage(int32_t AID);
LUMDEN_EXPORT int32_t Get_Attribute_ID_Attribute_Inheritage(int32_t AID);

// --- associative attributes

LUMDEN_EXPORT int32_t Get_Ass_Attribute_ID_Left_Attribute(int32_t AID);
LUMDEN_EXPORT int32_t Get_Ass_Attribute_ID_Right_Attribute(int32_t AID);
LUMDEN_EXPORT int32_t Get_Ass_Attribute_ID_OT_Associative(int32_t AID);
LUMDEN_EXPORT int32_t Get_Ass_Attribute_ID_OT_Left(int32_t AID);
LUMDEN_EXPORT int32_t Get_Ass_Attribute_ID_OT_Right(int32_t AID);
// Borrowed: the attributes shown with the association.
LUMDEN_EXPORT TObjectList* Get_OL_Associative_Attribute(int32_t AID);
LUMDEN_EXPORT int32_t Get_Ass_Attribute_ID_Left_Link_Type(int32_t AID);
LUMDEN_EXPORT int32_t Get_Ass_Attribute_ID_Right_Link_Type(int32_t AID);

// --- tagged attributes (AID_OT 0: any object type)

// None with ARaise: ETagged_Attribute_Not_Found (535).
LUMDEN_EXPORT TS_Attribute* Get_Attribute_from_Tag(TAttribute_Tag ATag, bool ARaise, int32_t AID_OT);
LUMDEN_EXPORT int32_t Get_ID_Attribute_From_Tag(TAttribute_Tag ATag, bool ARaise, int32_t AID_OT);
// A new list, not owning, of every matching attribute; the caller frees the list.
LUMDEN_EXPORT TObjectList* Create_OL_Attribute_From_Tag(TAttribute_Tag ATag, int32_t AID_OT);

// --- link, series, table and file types, units

LUMDEN_EXPORT TS_Link_Type* Get_Link_Type(int32_t AID);
LUMDEN_EXPORT bool Get_Link_Type_Associativity(int32_t AID);
LUMDEN_EXPORT TS_Series_Type* Get_Series_Type(int32_t AID);
LUMDEN_EXPORT std::string Get_Series_Type_Name(int32_t AID);
LUMDEN_EXPORT std::string Get_Series_Type_Name_Complete(int32_t AID);
LUMDEN_EXPORT int32_t Get_Series_Type_ID_Table_Type(int32_t AID);
LUMDEN_EXPORT TS_Table_Type* Get_Table_Type(int32_t AID);
LUMDEN_EXPORT std::string Get_Table_Type_Name(int32_t AID);
LUMDEN_EXPORT TS_File_Type* Get_File_Type(int32_t AID);
LUMDEN_EXPORT std::string Get_File_Type_Name(int32_t AID);
LUMDEN_EXPORT std::string Get_File_Type_RDir(int32_t AID);
LUMDEN_EXPORT TFile_Index_Type Get_File_Type_FIT(int32_t AID);
LUMDEN_EXPORT bool Get_File_Type_Read_Only(int32_t AID);
LUMDEN_EXPORT TS_File_Type* Get_File_Type_From_Attribute(int32_t AID_Attribute);
LUMDEN_EXPORT TS_Unit* Get_Unit(int32_t AID);
LUMDEN_EXPORT std::string Get_Unit_Name(int32_t AID);
// The first unit not being deleted whose name is exactly the text; 0 for an
// empty text or none.
LUMDEN_EXPORT int32_t Get_ID_Unit_From_Name(const std::string& AName);

// --- attribute sets, languages, choice guides, exportations

LUMDEN_EXPORT TS_Attribute_Set* Get_Attribute_Set(int32_t AID);
LUMDEN_EXPORT TS_Attribute_Set* Get_Business_View(int32_t AID);
LUMDEN_EXPORT TS_Attribute_Set* Get_Duplication_Settings(int32_t AID);
LUMDEN_EXPORT TS_Attribute_Set* Get_Deletion_Settings(int32_t AID);
LUMDEN_EXPORT TT_Language* Get_Language(int32_t AID);
LUMDEN_EXPORT TCG_Choice_Guide* Get_Choice_Guide(int32_t AID);
LUMDEN_EXPORT TCG_Question* Get_Question(int32_t AID);
LUMDEN_EXPORT TCG_Answer* Get_Answer(int32_t AID);
LUMDEN_EXPORT TE_Exportation* Get_Exportation(int32_t AID);
