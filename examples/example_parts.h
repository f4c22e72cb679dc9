// The parts of the library that the example host shows, one example_<part>.cpp
// each; the host (example_host.cpp) starts the library, logs in and calls
// them in its order. Each prints what it does under a title of its own or
// under the host's.
#pragma once

#include <cstdint>
#include <string>

// Before start-up, in memory only.
// A catalogue of tree objects sorted, filtered, written as XML and read back (example_object_lists.cpp).
void Show_Object_Lists();
// Two units and their conversion in memory (example_units.cpp).
void Show_Units();
// Values as the web client sends them, shown as text and as XML (example_values.cpp).
void Show_Values();

// On the installation, before a user logs in.
// Two units and their conversion written, used and deleted (example_units.cpp).
void Show_Units_In_Database();
// An object type with a tab, attributes, a link type and a right (example_metamodel.cpp).
void Show_Metamodel_In_Database();
// A small tree of objects with their paths and depths (example_object_tree.cpp).
void Show_Object_Tree_In_Database();
// Objects created, renamed, moved, put in the trash and deleted (example_object_lifecycle.cpp).
void Show_Object_Lifecycle_In_Database();
// The structure the active user may see; before a login, its refusal (example_structure_cache.cpp).
void Show_Structure();
// A usage log written, exported and deleted (example_action_log.cpp).
void Show_Action_Log_In_Database();
// A value written to its table, changed and deleted (example_values.cpp).
void Show_Values_In_Database();
// The users, a new group, a generated password (example_users.cpp).
void Show_Users();
// Two languages written; a failed login's message in each. Returns the
// English one's identifier (example_languages.cpp).
int32_t Show_Languages(const std::string& ADir);

// Once the administrator is logged in.
// Values of a few objects read back in one call (example_data_reader.cpp).
void Show_Values_Read();
// Objects loaded with their values, sorted and written back (example_object_data.cpp).
void Show_Object_Data();
// Events on a machine's calendar (example_calendar.cpp).
void Show_Calendar();
// A user with its object, bound to a new group (example_users.cpp).
void Show_User_With_Object();
// A small knowledge base written, read back, tracked and deleted (example_knowledge_base.cpp).
void Show_Knowledge_Base();
// Searches by words (example_text_search.cpp).
void Show_Text_Search();
// Statistics, correlations and an evaluation of missing values (example_statistics.cpp).
void Show_Statistics();
// The workflow tasks waiting for the user (example_workflow_tasks.cpp).
void Show_Workflow_Tasks();
// A business view and duplication settings (example_attribute_sets.cpp).
void Show_Attribute_Sets();
// A requirement list written, read back and described (example_requirement_lists.cpp).
void Show_Requirement_Lists();
// Values two links away read through a data manager (example_data_manager.cpp).
void Show_Data_Manager();
// A CSV table imported, written and read back (example_tables.cpp).
void Show_Tables();
// Equivalence sets, a model and its application (example_models.cpp).
void Show_Models();
// Extraction documents written and listed back (example_extraction.cpp).
void Show_Extractions();
// Two documents of one library model created from a file (example_library_documents.cpp).
void Show_Library_Documents();
// An exportation with a scheduled task, and those offered (example_exportations.cpp).
void Show_Exportations();
// A choice guide written, loaded and printed as a tree (example_choice_guides.cpp).
void Show_Choice_Guides();
// Pumps selected and ordered by their marks (example_selection.cpp).
void Show_Selection();
// An XML file of two pumps imported (example_importation.cpp).
void Show_Importation();
// A valve put into the trash, restored and copied (example_trash.cpp).
void Show_Trash();

// After the session.
// A workbook filled by the office suite, its macro run, saved (example_office.cpp).
void Show_Office();
// The workflow client's settings and addresses (example_workflow.cpp).
void Show_Workflow(const std::string& ADir);
