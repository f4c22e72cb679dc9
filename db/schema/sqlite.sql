-- KORVAL database, SQLite dialect (the embedded file database).
-- Keys are AUTOINCREMENT so that a deleted row's key is never given again.

CREATE TABLE DB_Revision (
  ID_DB_Revision INTEGER PRIMARY KEY AUTOINCREMENT,
  iDB_Revision int NOT NULL,
  Date_Revision datetime NULL
);
INSERT INTO DB_Revision (iDB_Revision, Date_Revision) VALUES (4323, CURRENT_TIMESTAMP);

-- Objects: one row per object of the tree. ID_Pere is NULL (or 0) for a root and -1000 for a root of
-- the trash; ID_Proprietaire is the owner's user object; Search_Name the name upper-cased and folded.
CREATE TABLE Entite (
  ID_Entite INTEGER PRIMARY KEY AUTOINCREMENT,
  Nom nvarchar(255) NULL,
  ID_Pere int NULL,
  Ordre int NULL,
  A_Des_Enfants int NULL DEFAULT 0,
  Dossier int NULL DEFAULT 0,
  ID_Type_Entite int NULL,
  ID_Proprietaire int NULL,
  Date_Ajout datetime NULL,
  Search_Name nvarchar(255) NULL,
  iTag int NULL DEFAULT 0
);
CREATE INDEX IX_Entite_Parent ON Entite (ID_Pere, ID_Type_Entite, Ordre);
CREATE INDEX IX_Entite_Type ON Entite (ID_Type_Entite);
CREATE INDEX IX_Entite_Name ON Entite (Nom, ID_Type_Entite);
CREATE INDEX IX_Entite_Search_Name ON Entite (Search_Name);

-- Attributes, tabs and groups of the object types. Booleans are NULL-able with default 0; the library always writes them.
CREATE TABLE Propriete_Entite (
  ID_Propriete_Entite INTEGER PRIMARY KEY AUTOINCREMENT,
  Nom nvarchar(255) NULL,
  Ordre int NULL,
  ID_Pere int NULL,
  Tracable int NULL DEFAULT 0,
  Dynamique int NULL DEFAULT 0,
  ID_Entite_information int NULL,
  ID_Type_Entite int NULL,
  ID_Type_Lien int NULL,
  ID_Unite_Principale int NULL,
  ID_Propriete_Heritee int NULL,
  ID_Type_Document int NULL,
  Liste int NULL DEFAULT 0,
  Aff_Format int NULL,
  Aff_Precision int NULL,
  Aff_Digits int NULL,
  Borne_Inf float NULL,
  Borne_Sup float NULL,
  Borne_Inf_Inc int NULL DEFAULT 0,
  Borne_Sup_Inc int NULL DEFAULT 0,
  Forcer_Conversion_Unite int NULL DEFAULT 0,
  Heritee int NULL DEFAULT 0,
  Type_Donnee int NULL,
  ID_S_Table_Type int NULL,
  iTag int NULL,
  bDisplay_Table int NULL DEFAULT 0,
  bTranspose int NULL DEFAULT 0,
  bDisplay_Series_Name int NULL DEFAULT 0,
  bDisplay_Indexes int NULL DEFAULT 0,
  iView_Type int NULL
);
CREATE INDEX IX_Propriete_Entite_OT ON Propriete_Entite (ID_Type_Entite);
CREATE INDEX IX_Propriete_Entite_Parent ON Propriete_Entite (ID_Pere);
CREATE INDEX IX_Propriete_Entite_Inheritage ON Propriete_Entite (ID_Propriete_Heritee);
CREATE INDEX IX_Propriete_Entite_LT ON Propriete_Entite (ID_Type_Lien);

-- Links between objects.
CREATE TABLE Lien (
  ID_Lien INTEGER PRIMARY KEY AUTOINCREMENT,
  ID_Type_Lien int NOT NULL,
  ID_Entite_Source int NOT NULL,
  ID_Entite_Destination int NOT NULL
);
CREATE INDEX IX_Lien_Source ON Lien (ID_Type_Lien, ID_Entite_Source);
CREATE INDEX IX_Lien_Destination ON Lien (ID_Type_Lien, ID_Entite_Destination);

-- Values of the objects, one table per kind. Absent numbers and dates are NULL; a boolean is 0 or
-- not 0 (-1 on Access); Search_Value and Search_Name hold the text upper-cased with accents folded.
CREATE TABLE Donnee_Chaine (
  ID_Donnee_Chaine INTEGER PRIMARY KEY AUTOINCREMENT,
  ID_Entite int NOT NULL,
  ID_Propriete_Entite int NOT NULL,
  Valeur nvarchar(4000) NULL,
  Search_Value nvarchar(4000) NULL
);
CREATE INDEX IX_Donnee_Chaine_Object ON Donnee_Chaine (ID_Entite, ID_Propriete_Entite);
CREATE INDEX IX_Donnee_Chaine_Attribute ON Donnee_Chaine (ID_Propriete_Entite);
CREATE TABLE Donnee_URL (
  ID_Donnee_URL INTEGER PRIMARY KEY AUTOINCREMENT,
  ID_Entite int NOT NULL,
  ID_Propriete_Entite int NOT NULL,
  Valeur nvarchar(4000) NULL,
  Visualisation_URL int NULL,
  Search_Value nvarchar(4000) NULL
);
CREATE INDEX IX_Donnee_URL_Object ON Donnee_URL (ID_Entite, ID_Propriete_Entite);
CREATE INDEX IX_Donnee_URL_Attribute ON Donnee_URL (ID_Propriete_Entite);
CREATE TABLE Donnee_Texte (
  ID_Donnee_Texte INTEGER PRIMARY KEY AUTOINCREMENT,
  ID_Entite int NOT NULL,
  ID_Propriete_Entite int NOT NULL,
  Valeur ntext NULL,
  Search_Value ntext NULL
);
CREATE INDEX IX_Donnee_Texte_Object ON Donnee_Texte (ID_Entite, ID_Propriete_Entite);
CREATE INDEX IX_Donnee_Texte_Attribute ON Donnee_Texte (ID_Propriete_Entite);
CREATE TABLE Donnee_Booleen (
  ID_Donnee_Booleen INTEGER PRIMARY KEY AUTOINCREMENT,
  ID_Entite int NOT NULL,
  ID_Propriete_Entite int NOT NULL,
  Valeur int NULL
);
CREATE INDEX IX_Donnee_Booleen_Object ON Donnee_Booleen (ID_Entite, ID_Propriete_Entite);
CREATE INDEX IX_Donnee_Booleen_Attribute ON Donnee_Booleen (ID_Propriete_Entite);
CREATE TABLE Donnee_Point (
  ID_Donnee_Point INTEGER PRIMARY KEY AUTOINCREMENT,
  ID_Entite int NOT NULL,
  ID_Propriete_Entite int NOT NULL,
  Valeur_Min float NULL,
  Valeur_Max float NULL,
  Valeur_Moyenne float NULL,
  ID_Unite int NULL
);
CREATE INDEX IX_Donnee_Point_Object ON Donnee_Point (ID_Entite, ID_Propriete_Entite);
CREATE INDEX IX_Donnee_Point_Attribute ON Donnee_Point (ID_Propriete_Entite);
CREATE TABLE Donnee_Tableau (
  ID_Donnee_Tableau INTEGER PRIMARY KEY AUTOINCREMENT,
  ID_Entite int NOT NULL,
  ID_Propriete_Entite int NOT NULL
);
CREATE INDEX IX_Donnee_Tableau_Object ON Donnee_Tableau (ID_Entite, ID_Propriete_Entite);
CREATE INDEX IX_Donnee_Tableau_Attribute ON Donnee_Tableau (ID_Propriete_Entite);
CREATE TABLE Donnee_Document (
  ID_Donnee_Document INTEGER PRIMARY KEY AUTOINCREMENT,
  ID_Entite int NOT NULL,
  ID_Propriete_Entite int NOT NULL,
  Nom nvarchar(255) NULL,
  Visualisation_Document int NULL,
  ID_Archive_Document int NULL,
  Search_Name nvarchar(255) NULL
);
CREATE INDEX IX_Donnee_Document_Object ON Donnee_Document (ID_Entite, ID_Propriete_Entite);
CREATE INDEX IX_Donnee_Document_Attribute ON Donnee_Document (ID_Propriete_Entite);
CREATE TABLE Donnee_Date (
  ID_Donnee_Date INTEGER PRIMARY KEY AUTOINCREMENT,
  ID_Entite int NOT NULL,
  ID_Propriete_Entite int NOT NULL,
  Valeur float NULL
);
CREATE INDEX IX_Donnee_Date_Object ON Donnee_Date (ID_Entite, ID_Propriete_Entite);
CREATE INDEX IX_Donnee_Date_Attribute ON Donnee_Date (ID_Propriete_Entite);

-- Structure: units and conversions, file, table and series types, languages and
-- their translations (one table per kind of translated item).

-- Units allowed for a numerical attribute (the metamodel writes them).
CREATE TABLE PEntite_Unite (
  ID_Propriete_Entite int NOT NULL,
  ID_Unite int NOT NULL
);
CREATE INDEX IX_PEntite_Unite_Attribute ON PEntite_Unite (ID_Propriete_Entite);
CREATE INDEX IX_PEntite_Unite_Unit ON PEntite_Unite (ID_Unite);

-- Units of measure.
CREATE TABLE S_Unit (
  ID_S_Unit INTEGER PRIMARY KEY AUTOINCREMENT,
  sName nvarchar(255) NULL
);

-- Conversions between two units: dest = fB + fA * src; NaN is NULL.
CREATE TABLE S_Conversion (
  ID_S_Conversion INTEGER PRIMARY KEY AUTOINCREMENT,
  ID_S_Unit_Src int NULL,
  ID_S_Unit_Dest int NULL,
  fA double NULL,
  fB double NULL
);
CREATE INDEX IX_S_Conversion_Src ON S_Conversion (ID_S_Unit_Src);
CREATE INDEX IX_S_Conversion_Dest ON S_Conversion (ID_S_Unit_Dest);

-- How the files of file attributes are named, indexed and versioned.
CREATE TABLE S_File_Type (
  ID_S_File_Type INTEGER PRIMARY KEY AUTOINCREMENT,
  sName nvarchar(255) NULL,
  sBase_Name nvarchar(255) NULL,
  bBase_Name_Modifiable int NULL,
  bIndex_Modifiable int NULL,
  iFile_Index_Type int NULL,
  bVersion int NULL,
  bDate_File int NULL,
  sRDir nvarchar(255) NULL,
  bRead_Only int NULL,
  sTitle_Index nvarchar(255) NULL,
  bAlpha_Index int NULL,
  sTitle_Version nvarchar(255) NULL,
  bAlpha_Version int NULL
);

-- Tables of table attributes and how their graphs are drawn.
CREATE TABLE S_Table_Type (
  ID_S_Table_Type INTEGER PRIMARY KEY AUTOINCREMENT,
  sName nvarchar(255) NULL,
  iGrapher int NULL,
  sFilename_Settings nvarchar(255) NULL,
  bMany_Objects_Handled int NULL,
  bSuperposed_Objects_Handled int NULL,
  bMean_Curve_Handled int NULL,
  iGraph_Type int NULL,
  iTag int NULL,
  sDescription nvarchar(2000) NULL
);

-- The series (columns) of a table type; ID_S_Unit NULL when none.
CREATE TABLE S_Series_Type (
  ID_S_Series_Type INTEGER PRIMARY KEY AUTOINCREMENT,
  sName nvarchar(255) NULL,
  iOrder int NULL,
  ID_S_Table_Type int NULL,
  bMultiple int NULL,
  bNumerical int NULL,
  ID_S_Unit int NULL
);
CREATE INDEX IX_S_Series_Type_Table ON S_Series_Type (ID_S_Table_Type);

-- Languages that structure items are translated into.
CREATE TABLE T_Language (
  ID_T_Language INTEGER PRIMARY KEY AUTOINCREMENT,
  sName nvarchar(255) NULL,
  sCode nvarchar(255) NULL
);

CREATE TABLE T_Translation_Object_Type (
  ID_T_Translation_Object_Type INTEGER PRIMARY KEY AUTOINCREMENT,
  iField_Translated int NULL,
  sTranslation nvarchar(2000) NULL,
  ID_S_Object_Type int NULL,
  ID_T_Language int NULL
);
CREATE INDEX IX_TT_Object_Type ON T_Translation_Object_Type (ID_T_Language, ID_S_Object_Type);

CREATE TABLE T_Translation_Attribute (
  ID_T_Translation_Attribute INTEGER PRIMARY KEY AUTOINCREMENT,
  iField_Translated int NULL,
  sTranslation nvarchar(2000) NULL,
  ID_S_Attribute int NULL,
  ID_T_Language int NULL
);
CREATE INDEX IX_TT_Attribute ON T_Translation_Attribute (ID_T_Language, ID_S_Attribute);

CREATE TABLE T_Translation_Nomenclature (
  ID_T_Translation_Nomenclature INTEGER PRIMARY KEY AUTOINCREMENT,
  iField_Translated int NULL,
  sTranslation nvarchar(2000) NULL,
  ID_NV_Nomenclature int NULL,
  ID_T_Language int NULL
);
CREATE INDEX IX_TT_Nomenclature ON T_Translation_Nomenclature (ID_T_Language, ID_NV_Nomenclature);

CREATE TABLE T_Translation_Choice_Guide (
  ID_T_Translation_Choice_Guide INTEGER PRIMARY KEY AUTOINCREMENT,
  iField_Translated int NULL,
  sTranslation nvarchar(2000) NULL,
  ID_CG_Choice_Guide int NULL,
  ID_T_Language int NULL
);
CREATE INDEX IX_TT_Choice_Guide ON T_Translation_Choice_Guide (ID_T_Language, ID_CG_Choice_Guide);

CREATE TABLE T_Translation_Question (
  ID_T_Translation_Question INTEGER PRIMARY KEY AUTOINCREMENT,
  iField_Translated int NULL,
  sTranslation nvarchar(2000) NULL,
  ID_CG_Question int NULL,
  ID_T_Language int NULL
);
CREATE INDEX IX_TT_Question ON T_Translation_Question (ID_T_Language, ID_CG_Question);

CREATE TABLE T_Translation_Answer (
  ID_T_Translation_Answer INTEGER PRIMARY KEY AUTOINCREMENT,
  iField_Translated int NULL,
  sTranslation nvarchar(2000) NULL,
  ID_CG_Answer int NULL,
  ID_T_Language int NULL
);
CREATE INDEX IX_TT_Answer ON T_Translation_Answer (ID_T_Language, ID_CG_Answer);

-- Metamodel: object types and link types; the rights tables and the columns of
-- later owners that the metamodel's writes and deletions touch.

-- The tree of object types; sProcesses joins the workflow process names with "<v>".
CREATE TABLE S_Object_Type (
  ID_S_Object_Type INTEGER PRIMARY KEY AUTOINCREMENT,
  sName nvarchar(255) NULL,
  ID_S_Object_Type_Parent int NULL,
  iOrder int NULL,
  iIcon int NULL,
  bFolder int NULL DEFAULT 0,
  iType int NULL,
  bDistinct_Names int NULL DEFAULT 0,
  bVisible int NULL DEFAULT 0,
  iTag int NULL,
  sDescription nvarchar(2000) NULL,
  sProcesses nvarchar(2000) NULL
);
CREATE INDEX IX_S_Object_Type_Parent ON S_Object_Type (ID_S_Object_Type_Parent);

-- Link types from a source object type to a destination object type.
CREATE TABLE S_Link_Type (
  ID_S_Link_Type INTEGER PRIMARY KEY AUTOINCREMENT,
  sName nvarchar(255) NULL,
  ID_S_Object_Type_Source int NULL,
  ID_S_Object_Type_Destination int NULL,
  bMultiplicity int NULL DEFAULT 0,
  bMultiplicity_Inv int NULL DEFAULT 0,
  bAssociativity int NULL DEFAULT 0,
  ID_S_Object_Filtering int NULL,
  ID_S_Object_Filtering_Inv int NULL,
  bTranspose int NULL DEFAULT 0,
  bTranspose_Inv int NULL DEFAULT 0
);
CREATE INDEX IX_S_Link_Type_Source ON S_Link_Type (ID_S_Object_Type_Source);
CREATE INDEX IX_S_Link_Type_Destination ON S_Link_Type (ID_S_Object_Type_Destination);

-- Users groups: the columns used so far (iType 0 is a standard group).
CREATE TABLE RM_Users_Group (
  ID_RM_Users_Group INTEGER PRIMARY KEY AUTOINCREMENT,
  sName nvarchar(255) NULL,
  sDescription nvarchar(2000) NULL,
  ID_RM_User int NULL,
  iType int NULL,
  sLogin nvarchar(255) NULL
);

-- Users: sPassword holds the stored form (a salted slow hash); dates are NULL when absent.
CREATE TABLE RM_User (
  ID_RM_User INTEGER PRIMARY KEY AUTOINCREMENT,
  sPassword nvarchar(255) NULL,
  bBlocked int NULL DEFAULT 0,
  ID_S_Object int NULL,
  fLast_Connection_Date datetime NULL,
  sLogin nvarchar(255) NULL,
  fLast_change_Password_Date datetime NULL,
  iDuration_Password_Validity int NULL,
  fAccount_Expiration_Date datetime NULL
);
CREATE INDEX IX_RM_User_Login ON RM_User (sLogin);

-- Memberships of users in groups.
CREATE TABLE RM_Users_Group_User (
  ID_RM_Users_Group_User INTEGER PRIMARY KEY AUTOINCREMENT,
  ID_RM_Users_Group int NULL,
  ID_RM_User int NULL
);
CREATE INDEX IX_RM_UGU_User ON RM_Users_Group_User (ID_RM_User, ID_RM_Users_Group);
CREATE INDEX IX_RM_UGU_Group ON RM_Users_Group_User (ID_RM_Users_Group);

-- One row per function right of a group (iRight is its ordinal; 0 is the structure right).
CREATE TABLE RM_Right_Function (
  ID_RM_Users_Group int NULL,
  iRight int NULL
);
CREATE INDEX IX_RM_Right_Function_Group ON RM_Right_Function (ID_RM_Users_Group);

-- Rights of the groups on object types.
CREATE TABLE RM_Right_Object_Type (
  ID_RM_Right_Object_Type INTEGER PRIMARY KEY AUTOINCREMENT,
  iRight int NULL,
  ID_RM_Users_Group int NULL,
  ID_S_Object_Type int NULL,
  iRight_New_Object int NULL,
  iRight_Lkd_Object int NULL
);
CREATE INDEX IX_RM_Right_OT_Item ON RM_Right_Object_Type (ID_S_Object_Type, ID_RM_Users_Group);
CREATE INDEX IX_RM_Right_OT_Group ON RM_Right_Object_Type (ID_RM_Users_Group);

-- Rights of the groups on objects.
CREATE TABLE RM_Right_Object (
  ID_RM_Right_Object INTEGER PRIMARY KEY AUTOINCREMENT,
  iRight int NULL,
  ID_RM_Users_Group int NULL,
  ID_S_Object int NULL
);
CREATE INDEX IX_RM_Right_Obj_Item ON RM_Right_Object (ID_S_Object, ID_RM_Users_Group);
CREATE INDEX IX_RM_Right_Obj_Group ON RM_Right_Object (ID_RM_Users_Group);

-- Rights of the groups on attributes.
CREATE TABLE RM_Right_Attribute (
  ID_RM_Right_Attribute INTEGER PRIMARY KEY AUTOINCREMENT,
  iRight int NULL,
  ID_RM_Users_Group int NULL,
  ID_S_Attribute int NULL
);
CREATE INDEX IX_RM_Right_Att_Item ON RM_Right_Attribute (ID_S_Attribute, ID_RM_Users_Group);
CREATE INDEX IX_RM_Right_Att_Group ON RM_Right_Attribute (ID_RM_Users_Group);

-- Questions of choice guides: a tree by ID_CG_Question_Parent (NULL at the top).
CREATE TABLE CG_Question (
  ID_CG_Question INTEGER PRIMARY KEY AUTOINCREMENT,
  iQuestion_Type int NULL,
  sName nvarchar(255) NULL,
  ID_CG_Question_Parent int NULL,
  iOrder int NULL,
  bHas_Children int NULL,
  sDefault_Value nvarchar(255) NULL,
  ID_S_Object_Information int NULL,
  ID_CG_Choice_Guide int NULL,
  sExtraction_Bookmark nvarchar(255) NULL,
  ID_S_Attribute_Information int NULL
);
CREATE INDEX IX_CG_Question_Attribute ON CG_Question (ID_S_Attribute_Information);
CREATE INDEX IX_CG_Question_Guide ON CG_Question (ID_CG_Choice_Guide, iOrder);
CREATE INDEX IX_CG_Question_Parent ON CG_Question (ID_CG_Question_Parent);

-- Extraction documents (report templates of an object type) and their
-- bookmarks, the places bound to attributes.
CREATE TABLE E_Extraction (
  ID_E_Extraction INTEGER PRIMARY KEY AUTOINCREMENT,
  sName nvarchar(255) NULL,
  sFileName nvarchar(255) NULL,
  iExtraction_Type int NULL,
  bFill_In_Column int NULL DEFAULT 0,
  sBookmark_OT nvarchar(255) NULL,
  iRow_OT int NULL,
  iCol_OT int NULL,
  sBookmark_Object nvarchar(255) NULL,
  iRow_Object int NULL,
  iCol_Object int NULL,
  sBookmark_Author nvarchar(255) NULL,
  iRow_Author int NULL,
  iCol_Author int NULL,
  sBookmark_Date nvarchar(255) NULL,
  iRow_Date int NULL,
  iCol_Date int NULL,
  sBookmark_RL nvarchar(255) NULL,
  iRow_RL int NULL,
  iCol_RL int NULL,
  ID_S_Object_Type int NULL,
  ID_S_Attribute_Report int NULL,
  iOrder int NULL,
  bVisible int NULL DEFAULT 0,
  ID_S_Object_Model int NULL
);
CREATE INDEX IX_E_Extraction_Attribute ON E_Extraction (ID_S_Attribute_Report);
CREATE INDEX IX_E_Extraction_OT ON E_Extraction (ID_S_Object_Type);
CREATE TABLE E_Bookmark (
  ID_E_Bookmark INTEGER PRIMARY KEY AUTOINCREMENT,
  ID_E_Extraction int NULL,
  ID_S_Attribute int NULL,
  sName nvarchar(255) NULL,
  iRow int NULL,
  iCol int NULL,
  ID_E_Extraction_Lkd int NULL
);
CREATE INDEX IX_E_Bookmark_Extraction ON E_Bookmark (ID_E_Extraction);
CREATE INDEX IX_E_Bookmark_Attribute ON E_Bookmark (ID_S_Attribute);
CREATE INDEX IX_E_Bookmark_Lkd ON E_Bookmark (ID_E_Extraction_Lkd);

-- Lookups of users by object, of groups by name, login and owning user; the
-- scheduled tasks (a users group owns one).
CREATE INDEX IX_RM_User_Object ON RM_User (ID_S_Object);
CREATE INDEX IX_RM_Users_Group_Name ON RM_Users_Group (sName);
CREATE INDEX IX_RM_Users_Group_Login ON RM_Users_Group (sLogin);
CREATE INDEX IX_RM_Users_Group_Owner ON RM_Users_Group (ID_RM_User);

CREATE TABLE S_Task (
  ID_S_Task INTEGER PRIMARY KEY AUTOINCREMENT,
  sName nvarchar(255) NULL,
  iType int NULL,
  fPeriod double NULL,
  fDate_Next_Execution datetime NULL,
  sDescription nvarchar(2000) NULL,
  ID_RM_Users_Group int NULL,
  ID_E_Exportation int NULL,
  bEnabled int NULL DEFAULT 0
);
CREATE INDEX IX_S_Task_Group ON S_Task (ID_RM_Users_Group);

-- The action log: log definitions and the actions recorded in them (one row
-- per active log of the action's category). Comments hold up to the kind's
-- string-field maximum.
CREATE TABLE MD_Log (
  ID_MD_Log INTEGER PRIMARY KEY AUTOINCREMENT,
  sName nvarchar(255) NULL,
  bLog_Data_Modif int NULL,
  bLog_Structure_Modif int NULL,
  bLog_Usage_Actions int NULL,
  bActive int NULL
);

CREATE TABLE MD_Action (
  ID_MD_Action INTEGER PRIMARY KEY AUTOINCREMENT,
  ID_MD_Log int NULL,
  iType int NULL,
  ID_S_Object_Owner int NULL,
  sSystem nvarchar(255) NULL,
  TD_Object int NULL,
  ID_Object int NULL,
  iContext int NULL,
  fDate datetime NULL,
  sComments nvarchar(4000) NULL
);
CREATE INDEX IX_MD_Action_Log ON MD_Action (ID_MD_Log, ID_MD_Action);

-- Sources: the source object of the values of one attribute of one object.
CREATE TABLE MD_Source (
  ID_MD_Source INTEGER PRIMARY KEY AUTOINCREMENT,
  ID_S_Object int NULL,
  ID_S_Attribute int NULL,
  ID_S_Object_Source int NULL
);
CREATE INDEX IX_MD_Source_Object ON MD_Source (ID_S_Object, ID_S_Attribute);
CREATE INDEX IX_MD_Source_Source ON MD_Source (ID_S_Object_Source);

-- Tracking: one change of a traced value, by the source row of its object and attribute.
CREATE TABLE MD_Tracking (
  ID_MD_Tracking INTEGER PRIMARY KEY AUTOINCREMENT,
  ID_MD_Source int NULL,
  ID_S_Object_User int NULL,
  iAction_Type int NULL,
  sComments ntext NULL,
  fModification_Date float NULL
);
CREATE INDEX IX_MD_Tracking_Source ON MD_Tracking (ID_MD_Source, ID_MD_Tracking);

-- Table values: the series (columns) of a table value and their cells; the graph images of a table.
CREATE TABLE Donnee_Colonne (
  ID_Donnee_Colonne INTEGER PRIMARY KEY AUTOINCREMENT,
  Nom nvarchar(255) NULL,
  Ordre int NULL,
  ID_S_Series_Type int NULL,
  ID_Donnee_Tableau int NULL,
  Search_Name nvarchar(255) NULL
);
CREATE INDEX IX_Donnee_Colonne_Table ON Donnee_Colonne (ID_Donnee_Tableau);
CREATE INDEX IX_Donnee_Colonne_Series_Type ON Donnee_Colonne (ID_S_Series_Type);
CREATE TABLE Donnee_Valeur_Tableau (
  ID_Donnee_Valeur_Tableau INTEGER PRIMARY KEY AUTOINCREMENT,
  Valeur nvarchar(4000) NULL,
  Ordre int NULL,
  ID_Donnee_Colonne int NULL,
  Search_Value nvarchar(4000) NULL
);
CREATE INDEX IX_Donnee_Valeur_Tableau_Series ON Donnee_Valeur_Tableau (ID_Donnee_Colonne);
CREATE TABLE D_Archived_Graphic (
  ID_D_Data_Table int NULL,
  sName nvarchar(255) NULL,
  bfFile BLOB NULL
);
CREATE INDEX IX_D_Archived_Graphic_Table ON D_Archived_Graphic (ID_D_Data_Table);

-- Archived files (on the archived-files connection): bfFile holds the bytes
-- when files are stored in the database; sFilename is the generated name in lower case.
CREATE TABLE D_Archived_File (
  ID_D_Archived_File INTEGER PRIMARY KEY AUTOINCREMENT,
  bfFile BLOB NULL,
  ID_S_File_Type int NULL,
  sName nvarchar(255) NULL,
  sDate nvarchar(10) NULL,
  iIndex_Global int NULL,
  iIndex int NULL,
  iVersion int NULL,
  sFilename nvarchar(255) NULL
);
CREATE INDEX IX_D_Archived_File_Type ON D_Archived_File (ID_S_File_Type, iIndex);
CREATE INDEX IX_D_Archived_File_Name ON D_Archived_File (sName);
CREATE INDEX IX_D_Archived_File_Filename ON D_Archived_File (sFilename);

-- Requirement lists, their criteria and the objects preselected by root and
-- linked-type criteria. Choice-guide answers: the columns used so far.
CREATE TABLE MCS_Requirement_List (
  ID_MCS_Requirement_List INTEGER PRIMARY KEY AUTOINCREMENT,
  sName nvarchar(255) NULL,
  iAggregation_Function int NULL,
  fCreation_Date datetime NULL,
  fWeight double NULL,
  ID_MCS_Requirement_List_Parent int NULL,
  ID_MCS_Requirement_List_Owner int NULL,
  ID_S_Object_Type int NULL,
  iRequirement_List_Type int NULL,
  ID_CG_Choice_Guide int NULL,
  ID_CG_Question int NULL,
  ID_CG_Answer int NULL,
  ID_E_Exportation int NULL
);
CREATE INDEX IX_MCS_Requirement_List_Owner ON MCS_Requirement_List (ID_MCS_Requirement_List_Owner);
CREATE INDEX IX_MCS_Requirement_List_Parent ON MCS_Requirement_List (ID_MCS_Requirement_List_Parent);
CREATE INDEX IX_MCS_Requirement_List_Object_Type ON MCS_Requirement_List (ID_S_Object_Type);
CREATE TABLE MCS_Criterion (
  ID_MCS_Criterion INTEGER PRIMARY KEY AUTOINCREMENT,
  ID_MCS_Requirement_List int NULL,
  ID_S_Object_Type int NULL,
  ID_S_Attribute int NULL,
  ID_MCS_Criterion_Parent int NULL,
  iCriterion_Type int NULL,
  iLink_Criterion_Type int NULL,
  iNumerical_Criterion_Type int NULL,
  iOptimization_Criterion_Type int NULL,
  fOptimization_Value double NULL,
  ID_S_Unit_Optimization int NULL,
  iLB_Type int NULL,
  fLB_Value double NULL,
  fLB_Fuzziness double NULL,
  ID_S_Unit_LB int NULL,
  iUB_Type int NULL,
  fUB_Value double NULL,
  fUB_Fuzziness double NULL,
  ID_S_Unit_UB int NULL,
  fSeries_X_Value double NULL,
  sSearched_Value nvarchar(2000) NULL,
  fWeight double NULL,
  ID_S_Series_Type_X int NULL,
  ID_S_Series_Type_Y int NULL,
  bComplete_Object_Type int NULL DEFAULT 0,
  bSelection_Criterion int NULL DEFAULT 0,
  iBoolean_Criterion_Type int NULL,
  iEmpty_Data_Treatment int NULL,
  iRecursivity_Type int NULL,
  bVisible int NULL DEFAULT 0
);
CREATE INDEX IX_MCS_Criterion_List ON MCS_Criterion (ID_MCS_Requirement_List);
CREATE INDEX IX_MCS_Criterion_Parent ON MCS_Criterion (ID_MCS_Criterion_Parent);
CREATE TABLE MCS_Preselection (
  ID_S_Object int NULL,
  ID_MCS_Criterion int NULL
);
CREATE INDEX IX_MCS_Preselection_Criterion ON MCS_Preselection (ID_MCS_Criterion);
-- Answers of questions, and the choice guides of object types.
CREATE TABLE CG_Answer (
  ID_CG_Answer INTEGER PRIMARY KEY AUTOINCREMENT,
  iOrder int NULL,
  sName nvarchar(255) NULL,
  ID_CG_Question int NULL
);
CREATE INDEX IX_CG_Answer_Question ON CG_Answer (ID_CG_Question, iOrder);
CREATE TABLE CG_Choice_Guide (
  ID_CG_Choice_Guide INTEGER PRIMARY KEY AUTOINCREMENT,
  sName nvarchar(255) NULL,
  sDescription nvarchar(255) NULL,
  sTheme nvarchar(255) NULL,
  ID_S_Object_Type int NULL,
  sRPath_Extraction_File nvarchar(255) NULL
);
CREATE INDEX IX_CG_Choice_Guide_Type ON CG_Choice_Guide (ID_S_Object_Type);


-- Attribute sets: typed trees of attribute levels (business views, settings, model inputs and outputs);
-- a level's ID_AS_Level_Parent is NULL (or 0 in older rows) at the top; sXML holds a defined value's XML.
CREATE TABLE S_Attribute_Set (
  ID_S_Attribute_Set INTEGER PRIMARY KEY AUTOINCREMENT,
  sName nvarchar(255) NULL,
  iOrder int NULL,
  ID_S_Object_Type int NULL,
  sDescription nvarchar(255) NULL,
  iType int NULL,
  ID_MA_Applied_IO int NULL,
  ID_E_Exportation int NULL,
  ID_D_Data_Table int NULL,
  bTrigger_MA int NULL,
  ID_RM_Users_Group int NULL,
  bDefault int NULL
);
CREATE INDEX IX_SAS_Object_Type ON S_Attribute_Set (ID_S_Object_Type);
CREATE INDEX IX_SAS_Users_Group ON S_Attribute_Set (ID_RM_Users_Group);
CREATE TABLE S_Attribute_Set_Level (
  ID_S_Attribute_Set_Level INTEGER PRIMARY KEY AUTOINCREMENT,
  iOrder int NULL,
  ID_AS_Level_Parent int NULL,
  ID_S_Attribute_Set int NULL,
  ID_S_Attribute int NULL,
  iType int NULL,
  sFormat_Date nvarchar(255) NULL,
  iCol int NULL,
  sXML ntext NULL
);
CREATE INDEX IX_SASL_Set ON S_Attribute_Set_Level (ID_S_Attribute_Set);
CREATE INDEX IX_SASL_Attribute ON S_Attribute_Set_Level (ID_S_Attribute);
CREATE INDEX IX_SASL_Parent ON S_Attribute_Set_Level (ID_AS_Level_Parent);
CREATE TABLE MA_Model (
  ID_MA_Model INTEGER PRIMARY KEY AUTOINCREMENT,
  sName nvarchar(255) NULL,
  sRPath nvarchar(255) NULL,
  sDescription ntext NULL,
  sFunction_Name nvarchar(255) NULL,
  iModel_Type int NULL,
  bWait int NULL,
  sPath_File_Inputs nvarchar(255) NULL,
  sPath_File_Outputs nvarchar(255) NULL
);
CREATE TABLE MA_IO (
  ID_MA_IO INTEGER PRIMARY KEY AUTOINCREMENT,
  sName nvarchar(255) NULL,
  iIO_Type int NULL,
  ID_MA_Model int NULL,
  sCell nvarchar(255) NULL,
  iIO_Nature int NULL,
  iOrder int NULL,
  sWorksheet nvarchar(255) NULL
);
CREATE INDEX IX_MAIO_Model ON MA_IO (ID_MA_Model);
CREATE TABLE MA_Model_Application (
  ID_MA_Model_Application INTEGER PRIMARY KEY AUTOINCREMENT,
  ID_S_Object_Type int NULL,
  ID_MA_Model int NULL,
  iEvent int NULL,
  sName nvarchar(255) NULL,
  ID_MA_Model_Application_Parent int NULL,
  iOrder int NULL,
  iDisplay_Mode int NULL,
  iModel_Compatibility_Mode int NULL,
  sRPath_Icon nvarchar(255) NULL,
  iRW_Mode int NULL,
  bEnable_MA int NULL,
  bEnabled int NULL
);
CREATE INDEX IX_MAMA_Object_Type ON MA_Model_Application (ID_S_Object_Type);
CREATE INDEX IX_MAMA_Parent ON MA_Model_Application (ID_MA_Model_Application_Parent);
CREATE TABLE MA_Applied_IO (
  ID_MA_Applied_IO INTEGER PRIMARY KEY AUTOINCREMENT,
  ID_MA_IO int NULL,
  ID_MA_Model_Application int NULL,
  sDefault_Value ntext NULL,
  iAggregation_Function int NULL,
  iApplied_IO_Type int NULL,
  ID_Eq_Equivalence_Set int NULL,
  sName nvarchar(255) NULL,
  bTrigger int NULL
);
CREATE INDEX IX_MAAIO_Application ON MA_Applied_IO (ID_MA_Model_Application);
CREATE INDEX IX_MAAIO_Set ON MA_Applied_IO (ID_Eq_Equivalence_Set);
CREATE TABLE Eq_Equivalence_Set (
  ID_Eq_Equivalence_Set INTEGER PRIMARY KEY AUTOINCREMENT,
  sName nvarchar(255) NULL,
  iOrder int NULL,
  iEquivalence_Set_Type int NULL
);
CREATE TABLE Eq_S_Object_ID (
  ID_Eq_S_Object_ID INTEGER PRIMARY KEY AUTOINCREMENT,
  ID_Eq_Equivalence_Set int NULL,
  ID_S_Object int NULL,
  ID_Equivalent_Object int NULL
);
CREATE INDEX IX_EqOI_Set_Left ON Eq_S_Object_ID (ID_Eq_Equivalence_Set, ID_S_Object);
CREATE TABLE Eq_S_Object_sID (
  ID_Eq_S_Object_sID INTEGER PRIMARY KEY AUTOINCREMENT,
  ID_Eq_Equivalence_Set int NULL,
  ID_S_Object int NULL,
  sID_Equivalent_Object nvarchar(255) NULL
);
CREATE INDEX IX_EqOS_Set_Left ON Eq_S_Object_sID (ID_Eq_Equivalence_Set, ID_S_Object);
CREATE TABLE Eq_S_Attribute_ID (
  ID_Eq_S_Attribute_ID INTEGER PRIMARY KEY AUTOINCREMENT,
  ID_Eq_Equivalence_Set int NULL,
  ID_S_Attribute int NULL,
  ID_Equivalent_Object int NULL
);
CREATE INDEX IX_EqAI_Set_Left ON Eq_S_Attribute_ID (ID_Eq_Equivalence_Set, ID_S_Attribute);
CREATE TABLE Eq_S_Attribute_sID (
  ID_Eq_S_Attribute_sID INTEGER PRIMARY KEY AUTOINCREMENT,
  ID_Eq_Equivalence_Set int NULL,
  ID_S_Attribute int NULL,
  sID_Equivalent_Object nvarchar(255) NULL
);
CREATE INDEX IX_EqAS_Set_Left ON Eq_S_Attribute_sID (ID_Eq_Equivalence_Set, ID_S_Attribute);


-- Exportations: the users' saved export settings, one row each; their sets,
-- lists and tasks name them.
CREATE TABLE E_Exportation (
  ID_E_Exportation INTEGER PRIMARY KEY AUTOINCREMENT,
  sName nvarchar(255) NULL,
  ID_S_Object_Type int NULL,
  iType int NULL,
  bZip int NULL,
  sDir nvarchar(1000) NULL,
  sBase_Filename nvarchar(255) NULL,
  bSave_Log int NULL,
  bVisible int NULL,
  bModifiable int NULL,
  sFilename_Config nvarchar(255) NULL,
  bInclude_Header int NULL,
  iXML_Verbosity int NULL,
  bInclude_Sources int NULL,
  iOPT int NULL,
  bInclude_Date int NULL,
  ID_MD_Log int NULL,
  sSeparator_Column nvarchar(50) NULL,
  sSeparator_Data nvarchar(50) NULL,
  bOpen int NULL,
  bDefault int NULL,
  ID_MD_Action_Last_Treated int NULL
);
CREATE INDEX IX_E_Exportation_OT ON E_Exportation (ID_S_Object_Type);
CREATE INDEX IX_S_Task_Exportation ON S_Task (ID_E_Exportation);
