-- KORVAL database, MySQL/MariaDB dialect (reached through ODBC).
-- InnoDB keeps AUTO_INCREMENT counters across restarts, so keys are never reused.
-- MariaDB stores nvarchar as utf8mb3 whatever the table's charset, which refuses text outside the
-- Basic Multilingual Plane: every text column is declared VARCHAR(n) CHARACTER SET utf8mb4.

CREATE TABLE DB_Revision (
  ID_DB_Revision int NOT NULL AUTO_INCREMENT PRIMARY KEY,
  iDB_Revision int NOT NULL,
  Date_Revision datetime NULL
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;
INSERT INTO DB_Revision (iDB_Revision, Date_Revision) VALUES (4323, CURRENT_TIMESTAMP);

-- Objects: one row per object of the tree. ID_Pere is NULL (or 0) for a root and -1000 for a root of
-- the trash; ID_Proprietaire is the owner's user object; Search_Name the name upper-cased and folded.
CREATE TABLE Entite (
  ID_Entite int NOT NULL AUTO_INCREMENT PRIMARY KEY,
  Nom VARCHAR(255) CHARACTER SET utf8mb4 NULL,
  ID_Pere int NULL,
  Ordre int NULL,
  A_Des_Enfants int NULL DEFAULT 0,
  Dossier int NULL DEFAULT 0,
  ID_Type_Entite int NULL,
  ID_Proprietaire int NULL,
  Date_Ajout datetime NULL,
  Search_Name VARCHAR(255) CHARACTER SET utf8mb4 NULL,
  iTag int NULL DEFAULT 0,
  INDEX IX_Entite_Parent (ID_Pere, ID_Type_Entite, Ordre),
  INDEX IX_Entite_Type (ID_Type_Entite),
  INDEX IX_Entite_Name (Nom, ID_Type_Entite),
  INDEX IX_Entite_Search_Name (Search_Name)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- Attributes, tabs and groups of the object types. Booleans are NULL-able with default 0; the library always writes them.
CREATE TABLE Propriete_Entite (
  ID_Propriete_Entite int NOT NULL AUTO_INCREMENT PRIMARY KEY,
  Nom varchar(255) CHARACTER SET utf8mb4 NULL,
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
  Borne_Inf double NULL,
  Borne_Sup double NULL,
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
  iView_Type int NULL,
  INDEX IX_Propriete_Entite_OT (ID_Type_Entite),
  INDEX IX_Propriete_Entite_Parent (ID_Pere),
  INDEX IX_Propriete_Entite_Inheritage (ID_Propriete_Heritee),
  INDEX IX_Propriete_Entite_LT (ID_Type_Lien)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE Lien (
  ID_Lien int NOT NULL AUTO_INCREMENT PRIMARY KEY,
  ID_Type_Lien int NOT NULL,
  ID_Entite_Source int NOT NULL,
  ID_Entite_Destination int NOT NULL,
  INDEX IX_Lien_Source (ID_Type_Lien, ID_Entite_Source),
  INDEX IX_Lien_Destination (ID_Type_Lien, ID_Entite_Destination)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- Values of the objects, one table per kind. Absent numbers and dates are NULL; a boolean is 0 or
-- not 0 (-1 on Access); Search_Value and Search_Name hold the text upper-cased with accents folded.
CREATE TABLE Donnee_Chaine (
  ID_Donnee_Chaine int NOT NULL AUTO_INCREMENT PRIMARY KEY,
  ID_Entite int NOT NULL,
  ID_Propriete_Entite int NOT NULL,
  Valeur MEDIUMTEXT CHARACTER SET utf8mb4 NULL,
  Search_Value MEDIUMTEXT CHARACTER SET utf8mb4 NULL,
  INDEX IX_Donnee_Chaine_Object (ID_Entite, ID_Propriete_Entite),
  INDEX IX_Donnee_Chaine_Attribute (ID_Propriete_Entite)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;
CREATE TABLE Donnee_URL (
  ID_Donnee_URL int NOT NULL AUTO_INCREMENT PRIMARY KEY,
  ID_Entite int NOT NULL,
  ID_Propriete_Entite int NOT NULL,
  Valeur MEDIUMTEXT CHARACTER SET utf8mb4 NULL,
  Visualisation_URL int NULL,
  Search_Value MEDIUMTEXT CHARACTER SET utf8mb4 NULL,
  INDEX IX_Donnee_URL_Object (ID_Entite, ID_Propriete_Entite),
  INDEX IX_Donnee_URL_Attribute (ID_Propriete_Entite)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;
CREATE TABLE Donnee_Texte (
  ID_Donnee_Texte int NOT NULL AUTO_INCREMENT PRIMARY KEY,
  ID_Entite int NOT NULL,
  ID_Propriete_Entite int NOT NULL,
  Valeur LONGTEXT CHARACTER SET utf8mb4 NULL,
  Search_Value LONGTEXT CHARACTER SET utf8mb4 NULL,
  INDEX IX_Donnee_Texte_Object (ID_Entite, ID_Propriete_Entite),
  INDEX IX_Donnee_Texte_Attribute (ID_Propriete_Entite)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;
CREATE TABLE Donnee_Booleen (
  ID_Donnee_Booleen int NOT NULL AUTO_INCREMENT PRIMARY KEY,
  ID_Entite int NOT NULL,
  ID_Propriete_Entite int NOT NULL,
  Valeur int NULL,
  INDEX IX_Donnee_Booleen_Object (ID_Entite, ID_Propriete_Entite),
  INDEX IX_Donnee_Booleen_Attribute (ID_Propriete_Entite)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;
CREATE TABLE Donnee_Point (
  ID_Donnee_Point int NOT NULL AUTO_INCREMENT PRIMARY KEY,
  ID_Entite int NOT NULL,
  ID_Propriete_Entite int NOT NULL,
  Valeur_Min double NULL,
  Valeur_Max double NULL,
  Valeur_Moyenne double NULL,
  ID_Unite int NULL,
  INDEX IX_Donnee_Point_Object (ID_Entite, ID_Propriete_Entite),
  INDEX IX_Donnee_Point_Attribute (ID_Propriete_Entite)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;
CREATE TABLE Donnee_Tableau (
  ID_Donnee_Tableau int NOT NULL AUTO_INCREMENT PRIMARY KEY,
  ID_Entite int NOT NULL,
  ID_Propriete_Entite int NOT NULL,
  INDEX IX_Donnee_Tableau_Object (ID_Entite, ID_Propriete_Entite),
  INDEX IX_Donnee_Tableau_Attribute (ID_Propriete_Entite)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;
CREATE TABLE Donnee_Document (
  ID_Donnee_Document int NOT NULL AUTO_INCREMENT PRIMARY KEY,
  ID_Entite int NOT NULL,
  ID_Propriete_Entite int NOT NULL,
  Nom VARCHAR(255) CHARACTER SET utf8mb4 NULL,
  Visualisation_Document int NULL,
  ID_Archive_Document int NULL,
  Search_Name VARCHAR(255) CHARACTER SET utf8mb4 NULL,
  INDEX IX_Donnee_Document_Object (ID_Entite, ID_Propriete_Entite),
  INDEX IX_Donnee_Document_Attribute (ID_Propriete_Entite)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;
CREATE TABLE Donnee_Date (
  ID_Donnee_Date int NOT NULL AUTO_INCREMENT PRIMARY KEY,
  ID_Entite int NOT NULL,
  ID_Propriete_Entite int NOT NULL,
  Valeur double NULL,
  INDEX IX_Donnee_Date_Object (ID_Entite, ID_Propriete_Entite),
  INDEX IX_Donnee_Date_Attribute (ID_Propriete_Entite)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- Structure: units and conversions, file, table and series types, languages and
-- their translations (one table per kind of translated item).

-- Units allowed for a numerical attribute (the metamodel writes them).
CREATE TABLE PEntite_Unite (
  ID_Propriete_Entite int NOT NULL,
  ID_Unite int NOT NULL,
  INDEX IX_PEntite_Unite_Attribute (ID_Propriete_Entite),
  INDEX IX_PEntite_Unite_Unit (ID_Unite)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- Units of measure.
CREATE TABLE S_Unit (
  ID_S_Unit int NOT NULL AUTO_INCREMENT PRIMARY KEY,
  sName varchar(255) CHARACTER SET utf8mb4 NULL
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- Conversions between two units: dest = fB + fA * src; NaN is NULL.
CREATE TABLE S_Conversion (
  ID_S_Conversion int NOT NULL AUTO_INCREMENT PRIMARY KEY,
  ID_S_Unit_Src int NULL,
  ID_S_Unit_Dest int NULL,
  fA double NULL,
  fB double NULL,
  INDEX IX_S_Conversion_Src (ID_S_Unit_Src),
  INDEX IX_S_Conversion_Dest (ID_S_Unit_Dest)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- How the files of file attributes are named, indexed and versioned.
CREATE TABLE S_File_Type (
  ID_S_File_Type int NOT NULL AUTO_INCREMENT PRIMARY KEY,
  sName varchar(255) CHARACTER SET utf8mb4 NULL,
  sBase_Name varchar(255) CHARACTER SET utf8mb4 NULL,
  bBase_Name_Modifiable int NULL,
  bIndex_Modifiable int NULL,
  iFile_Index_Type int NULL,
  bVersion int NULL,
  bDate_File int NULL,
  sRDir varchar(255) CHARACTER SET utf8mb4 NULL,
  bRead_Only int NULL,
  sTitle_Index varchar(255) CHARACTER SET utf8mb4 NULL,
  bAlpha_Index int NULL,
  sTitle_Version varchar(255) CHARACTER SET utf8mb4 NULL,
  bAlpha_Version int NULL
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- Tables of table attributes and how their graphs are drawn.
CREATE TABLE S_Table_Type (
  ID_S_Table_Type int NOT NULL AUTO_INCREMENT PRIMARY KEY,
  sName varchar(255) CHARACTER SET utf8mb4 NULL,
  iGrapher int NULL,
  sFilename_Settings varchar(255) CHARACTER SET utf8mb4 NULL,
  bMany_Objects_Handled int NULL,
  bSuperposed_Objects_Handled int NULL,
  bMean_Curve_Handled int NULL,
  iGraph_Type int NULL,
  iTag int NULL,
  sDescription varchar(2000) CHARACTER SET utf8mb4 NULL
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- The series (columns) of a table type; ID_S_Unit NULL when none.
CREATE TABLE S_Series_Type (
  ID_S_Series_Type int NOT NULL AUTO_INCREMENT PRIMARY KEY,
  sName varchar(255) CHARACTER SET utf8mb4 NULL,
  iOrder int NULL,
  ID_S_Table_Type int NULL,
  bMultiple int NULL,
  bNumerical int NULL,
  ID_S_Unit int NULL,
  INDEX IX_S_Series_Type_Table (ID_S_Table_Type)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- Languages that structure items are translated into.
CREATE TABLE T_Language (
  ID_T_Language int NOT NULL AUTO_INCREMENT PRIMARY KEY,
  sName varchar(255) CHARACTER SET utf8mb4 NULL,
  sCode varchar(255) CHARACTER SET utf8mb4 NULL
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE T_Translation_Object_Type (
  ID_T_Translation_Object_Type int NOT NULL AUTO_INCREMENT PRIMARY KEY,
  iField_Translated int NULL,
  sTranslation varchar(2000) CHARACTER SET utf8mb4 NULL,
  ID_S_Object_Type int NULL,
  ID_T_Language int NULL,
  INDEX IX_TT_Object_Type (ID_T_Language, ID_S_Object_Type)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE T_Translation_Attribute (
  ID_T_Translation_Attribute int NOT NULL AUTO_INCREMENT PRIMARY KEY,
  iField_Translated int NULL,
  sTranslation varchar(2000) CHARACTER SET utf8mb4 NULL,
  ID_S_Attribute int NULL,
  ID_T_Language int NULL,
  INDEX IX_TT_Attribute (ID_T_Language, ID_S_Attribute)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE T_Translation_Nomenclature (
  ID_T_Translation_Nomenclature int NOT NULL AUTO_INCREMENT PRIMARY KEY,
  iField_Translated int NULL,
  sTranslation varchar(2000) CHARACTER SET utf8mb4 NULL,
  ID_NV_Nomenclature int NULL,
  ID_T_Language int NULL,
  INDEX IX_TT_Nomenclature (ID_T_Language, ID_NV_Nomenclature)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE T_Translation_Choice_Guide (
  ID_T_Translation_Choice_Guide int NOT NULL AUTO_INCREMENT PRIMARY KEY,
  iField_Translated int NULL,
  sTranslation varchar(2000) CHARACTER SET utf8mb4 NULL,
  ID_CG_Choice_Guide int NULL,
  ID_T_Language int NULL,
  INDEX IX_TT_Choice_Guide (ID_T_Language, ID_CG_Choice_Guide)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE T_Translation_Question (
  ID_T_Translation_Question int NOT NULL AUTO_INCREMENT PRIMARY KEY,
  iField_Translated int NULL,
  sTranslation varchar(2000) CHARACTER SET utf8mb4 NULL,
  ID_CG_Question int NULL,
  ID_T_Language int NULL,
  INDEX IX_TT_Question (ID_T_Language, ID_CG_Question)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE T_Translation_Answer (
  ID_T_Translation_Answer int NOT NULL AUTO_INCREMENT PRIMARY KEY,
  iField_Translated int NULL,
  sTranslation varchar(2000) CHARACTER SET utf8mb4 NULL,
  ID_CG_Answer int NULL,
  ID_T_Language int NULL,
  INDEX IX_TT_Answer (ID_T_Language, ID_CG_Answer)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- Metamodel: object types and link types; the rights tables and the columns of
-- later owners that the metamodel's writes and deletions touch.

-- The tree of object types; sProcesses joins the workflow process names with "<v>".
CREATE TABLE S_Object_Type (
  ID_S_Object_Type int NOT NULL AUTO_INCREMENT PRIMARY KEY,
  sName varchar(255) CHARACTER SET utf8mb4 NULL,
  ID_S_Object_Type_Parent int NULL,
  iOrder int NULL,
  iIcon int NULL,
  bFolder int NULL DEFAULT 0,
  iType int NULL,
  bDistinct_Names int NULL DEFAULT 0,
  bVisible int NULL DEFAULT 0,
  iTag int NULL,
  sDescription varchar(2000) CHARACTER SET utf8mb4 NULL,
  sProcesses varchar(2000) CHARACTER SET utf8mb4 NULL,
  INDEX IX_S_Object_Type_Parent (ID_S_Object_Type_Parent)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- Link types from a source object type to a destination object type.
CREATE TABLE S_Link_Type (
  ID_S_Link_Type int NOT NULL AUTO_INCREMENT PRIMARY KEY,
  sName varchar(255) CHARACTER SET utf8mb4 NULL,
  ID_S_Object_Type_Source int NULL,
  ID_S_Object_Type_Destination int NULL,
  bMultiplicity int NULL DEFAULT 0,
  bMultiplicity_Inv int NULL DEFAULT 0,
  bAssociativity int NULL DEFAULT 0,
  ID_S_Object_Filtering int NULL,
  ID_S_Object_Filtering_Inv int NULL,
  bTranspose int NULL DEFAULT 0,
  bTranspose_Inv int NULL DEFAULT 0,
  INDEX IX_S_Link_Type_Source (ID_S_Object_Type_Source),
  INDEX IX_S_Link_Type_Destination (ID_S_Object_Type_Destination)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- Users groups: the columns used so far (iType 0 is a standard group).
CREATE TABLE RM_Users_Group (
  ID_RM_Users_Group int NOT NULL AUTO_INCREMENT PRIMARY KEY,
  sName varchar(255) CHARACTER SET utf8mb4 NULL,
  sDescription varchar(2000) CHARACTER SET utf8mb4 NULL,
  ID_RM_User int NULL,
  iType int NULL,
  sLogin varchar(255) CHARACTER SET utf8mb4 NULL
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- Users: sPassword holds the stored form (a salted slow hash); dates are NULL when absent.
CREATE TABLE RM_User (
  ID_RM_User int NOT NULL AUTO_INCREMENT PRIMARY KEY,
  sPassword varchar(255) CHARACTER SET utf8mb4 NULL,
  bBlocked int NULL DEFAULT 0,
  ID_S_Object int NULL,
  fLast_Connection_Date datetime NULL,
  sLogin varchar(255) CHARACTER SET utf8mb4 NULL,
  fLast_change_Password_Date datetime NULL,
  iDuration_Password_Validity int NULL,
  fAccount_Expiration_Date datetime NULL,
  INDEX IX_RM_User_Login (sLogin)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- Memberships of users in groups.
CREATE TABLE RM_Users_Group_User (
  ID_RM_Users_Group_User int NOT NULL AUTO_INCREMENT PRIMARY KEY,
  ID_RM_Users_Group int NULL,
  ID_RM_User int NULL,
  INDEX IX_RM_UGU_User (ID_RM_User, ID_RM_Users_Group),
  INDEX IX_RM_UGU_Group (ID_RM_Users_Group)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- One row per function right of a group (iRight is its ordinal; 0 is the structure right).
CREATE TABLE RM_Right_Function (
  ID_RM_Users_Group int NULL,
  iRight int NULL,
  INDEX IX_RM_Right_Function_Group (ID_RM_Users_Group)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- Rights of the groups on object types.
CREATE TABLE RM_Right_Object_Type (
  ID_RM_Right_Object_Type int NOT NULL AUTO_INCREMENT PRIMARY KEY,
  iRight int NULL,
  ID_RM_Users_Group int NULL,
  ID_S_Object_Type int NULL,
  iRight_New_Object int NULL,
  iRight_Lkd_Object int NULL,
  INDEX IX_RM_Right_OT_Item (ID_S_Object_Type, ID_RM_Users_Group),
  INDEX IX_RM_Right_OT_Group (ID_RM_Users_Group)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- Rights of the groups on objects.
CREATE TABLE RM_Right_Object (
  ID_RM_Right_Object int NOT NULL AUTO_INCREMENT PRIMARY KEY,
  iRight int NULL,
  ID_RM_Users_Group int NULL,
  ID_S_Object int NULL,
  INDEX IX_RM_Right_Obj_Item (ID_S_Object, ID_RM_Users_Group),
  INDEX IX_RM_Right_Obj_Group (ID_RM_Users_Group)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- Rights of the groups on attributes.
CREATE TABLE RM_Right_Attribute (
  ID_RM_Right_Attribute int NOT NULL AUTO_INCREMENT PRIMARY KEY,
  iRight int NULL,
  ID_RM_Users_Group int NULL,
  ID_S_Attribute int NULL,
  INDEX IX_RM_Right_Att_Item (ID_S_Attribute, ID_RM_Users_Group),
  INDEX IX_RM_Right_Att_Group (ID_RM_Users_Group)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- Questions of choice guides: a tree by ID_CG_Question_Parent (NULL at the top).
CREATE TABLE CG_Question (
  ID_CG_Question int NOT NULL AUTO_INCREMENT PRIMARY KEY,
  iQuestion_Type int NULL,
  sName varchar(255) CHARACTER SET utf8mb4 NULL,
  ID_CG_Question_Parent int NULL,
  iOrder int NULL,
  bHas_Children int NULL,
  sDefault_Value varchar(255) CHARACTER SET utf8mb4 NULL,
  ID_S_Object_Information int NULL,
  ID_CG_Choice_Guide int NULL,
  sExtraction_Bookmark varchar(255) CHARACTER SET utf8mb4 NULL,
  ID_S_Attribute_Information int NULL,
  INDEX IX_CG_Question_Attribute (ID_S_Attribute_Information),
  INDEX IX_CG_Question_Guide (ID_CG_Choice_Guide, iOrder),
  INDEX IX_CG_Question_Parent (ID_CG_Question_Parent)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- Extraction documents (report templates of an object type) and their
-- bookmarks, the places bound to attributes.
CREATE TABLE E_Extraction (
  ID_E_Extraction int NOT NULL AUTO_INCREMENT PRIMARY KEY,
  sName varchar(255) CHARACTER SET utf8mb4 NULL,
  sFileName varchar(255) CHARACTER SET utf8mb4 NULL,
  iExtraction_Type int NULL,
  bFill_In_Column int NULL DEFAULT 0,
  sBookmark_OT varchar(255) CHARACTER SET utf8mb4 NULL,
  iRow_OT int NULL,
  iCol_OT int NULL,
  sBookmark_Object varchar(255) CHARACTER SET utf8mb4 NULL,
  iRow_Object int NULL,
  iCol_Object int NULL,
  sBookmark_Author varchar(255) CHARACTER SET utf8mb4 NULL,
  iRow_Author int NULL,
  iCol_Author int NULL,
  sBookmark_Date varchar(255) CHARACTER SET utf8mb4 NULL,
  iRow_Date int NULL,
  iCol_Date int NULL,
  sBookmark_RL varchar(255) CHARACTER SET utf8mb4 NULL,
  iRow_RL int NULL,
  iCol_RL int NULL,
  ID_S_Object_Type int NULL,
  ID_S_Attribute_Report int NULL,
  iOrder int NULL,
  bVisible int NULL DEFAULT 0,
  ID_S_Object_Model int NULL,
  INDEX IX_E_Extraction_Attribute (ID_S_Attribute_Report),
  INDEX IX_E_Extraction_OT (ID_S_Object_Type)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;
CREATE TABLE E_Bookmark (
  ID_E_Bookmark int NOT NULL AUTO_INCREMENT PRIMARY KEY,
  ID_E_Extraction int NULL,
  ID_S_Attribute int NULL,
  sName varchar(255) CHARACTER SET utf8mb4 NULL,
  iRow int NULL,
  iCol int NULL,
  ID_E_Extraction_Lkd int NULL,
  INDEX IX_E_Bookmark_Extraction (ID_E_Extraction),
  INDEX IX_E_Bookmark_Attribute (ID_S_Attribute),
  INDEX IX_E_Bookmark_Lkd (ID_E_Extraction_Lkd)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- Lookups of users by object, of groups by name, login and owning user; the
-- scheduled tasks (a users group owns one).
CREATE INDEX IX_RM_User_Object ON RM_User (ID_S_Object);
CREATE INDEX IX_RM_Users_Group_Name ON RM_Users_Group (sName);
CREATE INDEX IX_RM_Users_Group_Login ON RM_Users_Group (sLogin);
CREATE INDEX IX_RM_Users_Group_Owner ON RM_Users_Group (ID_RM_User);

CREATE TABLE S_Task (
  ID_S_Task int NOT NULL AUTO_INCREMENT PRIMARY KEY,
  sName varchar(255) CHARACTER SET utf8mb4 NULL,
  iType int NULL,
  fPeriod double NULL,
  fDate_Next_Execution datetime NULL,
  sDescription varchar(2000) CHARACTER SET utf8mb4 NULL,
  ID_RM_Users_Group int NULL,
  ID_E_Exportation int NULL,
  bEnabled int NULL DEFAULT 0,
  INDEX IX_S_Task_Group (ID_RM_Users_Group)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- The action log: log definitions and the actions recorded in them (one row
-- per active log of the action's category). The kind states no string-field
-- maximum, so comments are not cut: mediumtext holds any of them.
CREATE TABLE MD_Log (
  ID_MD_Log int NOT NULL AUTO_INCREMENT PRIMARY KEY,
  sName varchar(255) CHARACTER SET utf8mb4 NULL,
  bLog_Data_Modif int NULL,
  bLog_Structure_Modif int NULL,
  bLog_Usage_Actions int NULL,
  bActive int NULL
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE MD_Action (
  ID_MD_Action int NOT NULL AUTO_INCREMENT PRIMARY KEY,
  ID_MD_Log int NULL,
  iType int NULL,
  ID_S_Object_Owner int NULL,
  sSystem varchar(255) CHARACTER SET utf8mb4 NULL,
  TD_Object int NULL,
  ID_Object int NULL,
  iContext int NULL,
  fDate datetime NULL,
  sComments mediumtext CHARACTER SET utf8mb4 NULL
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;
CREATE INDEX IX_MD_Action_Log ON MD_Action (ID_MD_Log, ID_MD_Action);

-- Sources: the source object of the values of one attribute of one object.
CREATE TABLE MD_Source (
  ID_MD_Source int NOT NULL AUTO_INCREMENT PRIMARY KEY,
  ID_S_Object int NULL,
  ID_S_Attribute int NULL,
  ID_S_Object_Source int NULL,
  INDEX IX_MD_Source_Object (ID_S_Object, ID_S_Attribute),
  INDEX IX_MD_Source_Source (ID_S_Object_Source)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- Tracking: one change of a traced value, by the source row of its object and attribute.
CREATE TABLE MD_Tracking (
  ID_MD_Tracking int NOT NULL AUTO_INCREMENT PRIMARY KEY,
  ID_MD_Source int NULL,
  ID_S_Object_User int NULL,
  iAction_Type int NULL,
  sComments LONGTEXT CHARACTER SET utf8mb4 NULL,
  fModification_Date double NULL,
  INDEX IX_MD_Tracking_Source (ID_MD_Source, ID_MD_Tracking)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- Table values: the series (columns) of a table value and their cells; the graph images of a table.
CREATE TABLE Donnee_Colonne (
  ID_Donnee_Colonne int NOT NULL AUTO_INCREMENT PRIMARY KEY,
  Nom VARCHAR(255) CHARACTER SET utf8mb4 NULL,
  Ordre int NULL,
  ID_S_Series_Type int NULL,
  ID_Donnee_Tableau int NULL,
  Search_Name VARCHAR(255) CHARACTER SET utf8mb4 NULL,
  INDEX IX_Donnee_Colonne_Table (ID_Donnee_Tableau),
  INDEX IX_Donnee_Colonne_Series_Type (ID_S_Series_Type)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;
CREATE TABLE Donnee_Valeur_Tableau (
  ID_Donnee_Valeur_Tableau int NOT NULL AUTO_INCREMENT PRIMARY KEY,
  Valeur MEDIUMTEXT CHARACTER SET utf8mb4 NULL,
  Ordre int NULL,
  ID_Donnee_Colonne int NULL,
  Search_Value MEDIUMTEXT CHARACTER SET utf8mb4 NULL,
  INDEX IX_Donnee_Valeur_Tableau_Series (ID_Donnee_Colonne)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;
CREATE TABLE D_Archived_Graphic (
  ID_D_Data_Table int NULL,
  sName VARCHAR(255) CHARACTER SET utf8mb4 NULL,
  bfFile LONGBLOB NULL,
  INDEX IX_D_Archived_Graphic_Table (ID_D_Data_Table)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- Archived files (on the archived-files connection): bfFile holds the bytes
-- when files are stored in the database; sFilename is the generated name in lower case.
CREATE TABLE D_Archived_File (
  ID_D_Archived_File int NOT NULL AUTO_INCREMENT PRIMARY KEY,
  bfFile LONGBLOB NULL,
  ID_S_File_Type int NULL,
  sName VARCHAR(255) CHARACTER SET utf8mb4 NULL,
  sDate VARCHAR(10) CHARACTER SET utf8mb4 NULL,
  iIndex_Global int NULL,
  iIndex int NULL,
  iVersion int NULL,
  sFilename VARCHAR(255) CHARACTER SET utf8mb4 NULL,
  INDEX IX_D_Archived_File_Type (ID_S_File_Type, iIndex),
  INDEX IX_D_Archived_File_Name (sName),
  INDEX IX_D_Archived_File_Filename (sFilename)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- Requirement lists, their criteria and the objects preselected by root and
-- linked-type criteria. Choice-guide answers: the columns used so far.
CREATE TABLE MCS_Requirement_List (
  ID_MCS_Requirement_List int NOT NULL AUTO_INCREMENT PRIMARY KEY,
  sName varchar(255) CHARACTER SET utf8mb4 NULL,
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
  ID_E_Exportation int NULL,
  INDEX IX_MCS_Requirement_List_Owner (ID_MCS_Requirement_List_Owner),
  INDEX IX_MCS_Requirement_List_Parent (ID_MCS_Requirement_List_Parent),
  INDEX IX_MCS_Requirement_List_Object_Type (ID_S_Object_Type)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;
CREATE TABLE MCS_Criterion (
  ID_MCS_Criterion int NOT NULL AUTO_INCREMENT PRIMARY KEY,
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
  sSearched_Value varchar(2000) CHARACTER SET utf8mb4 NULL,
  fWeight double NULL,
  ID_S_Series_Type_X int NULL,
  ID_S_Series_Type_Y int NULL,
  bComplete_Object_Type int NULL DEFAULT 0,
  bSelection_Criterion int NULL DEFAULT 0,
  iBoolean_Criterion_Type int NULL,
  iEmpty_Data_Treatment int NULL,
  iRecursivity_Type int NULL,
  bVisible int NULL DEFAULT 0,
  INDEX IX_MCS_Criterion_List (ID_MCS_Requirement_List),
  INDEX IX_MCS_Criterion_Parent (ID_MCS_Criterion_Parent)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;
CREATE TABLE MCS_Preselection (
  ID_S_Object int NULL,
  ID_MCS_Criterion int NULL,
  INDEX IX_MCS_Preselection_Criterion (ID_MCS_Criterion)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;
-- Answers of questions, and the choice guides of object types.
CREATE TABLE CG_Answer (
  ID_CG_Answer int NOT NULL AUTO_INCREMENT PRIMARY KEY,
  iOrder int NULL,
  sName varchar(255) CHARACTER SET utf8mb4 NULL,
  ID_CG_Question int NULL,
  INDEX IX_CG_Answer_Question (ID_CG_Question, iOrder)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;
CREATE TABLE CG_Choice_Guide (
  ID_CG_Choice_Guide int NOT NULL AUTO_INCREMENT PRIMARY KEY,
  sName varchar(255) CHARACTER SET utf8mb4 NULL,
  sDescription varchar(255) CHARACTER SET utf8mb4 NULL,
  sTheme varchar(255) CHARACTER SET utf8mb4 NULL,
  ID_S_Object_Type int NULL,
  sRPath_Extraction_File varchar(255) CHARACTER SET utf8mb4 NULL,
  INDEX IX_CG_Choice_Guide_Type (ID_S_Object_Type)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;


-- Attribute sets: typed trees of attribute levels (business views, settings, model inputs and outputs);
-- a level's ID_AS_Level_Parent is NULL (or 0 in older rows) at the top; sXML holds a defined value's XML.
CREATE TABLE S_Attribute_Set (
  ID_S_Attribute_Set int NOT NULL AUTO_INCREMENT PRIMARY KEY,
  sName varchar(255) CHARACTER SET utf8mb4 NULL,
  iOrder int NULL,
  ID_S_Object_Type int NULL,
  sDescription varchar(255) CHARACTER SET utf8mb4 NULL,
  iType int NULL,
  ID_MA_Applied_IO int NULL,
  ID_E_Exportation int NULL,
  ID_D_Data_Table int NULL,
  bTrigger_MA int NULL,
  ID_RM_Users_Group int NULL,
  bDefault int NULL,
  INDEX IX_SAS_Object_Type (ID_S_Object_Type),
  INDEX IX_SAS_Users_Group (ID_RM_Users_Group)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;
CREATE TABLE S_Attribute_Set_Level (
  ID_S_Attribute_Set_Level int NOT NULL AUTO_INCREMENT PRIMARY KEY,
  iOrder int NULL,
  ID_AS_Level_Parent int NULL,
  ID_S_Attribute_Set int NULL,
  ID_S_Attribute int NULL,
  iType int NULL,
  sFormat_Date varchar(255) CHARACTER SET utf8mb4 NULL,
  iCol int NULL,
  sXML LONGTEXT CHARACTER SET utf8mb4 NULL,
  INDEX IX_SASL_Set (ID_S_Attribute_Set),
  INDEX IX_SASL_Attribute (ID_S_Attribute),
  INDEX IX_SASL_Parent (ID_AS_Level_Parent)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;
CREATE TABLE MA_Model (
  ID_MA_Model int NOT NULL AUTO_INCREMENT PRIMARY KEY,
  sName varchar(255) CHARACTER SET utf8mb4 NULL,
  sRPath varchar(255) CHARACTER SET utf8mb4 NULL,
  sDescription LONGTEXT CHARACTER SET utf8mb4 NULL,
  sFunction_Name varchar(255) CHARACTER SET utf8mb4 NULL,
  iModel_Type int NULL,
  bWait int NULL,
  sPath_File_Inputs varchar(255) CHARACTER SET utf8mb4 NULL,
  sPath_File_Outputs varchar(255) CHARACTER SET utf8mb4 NULL
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;
CREATE TABLE MA_IO (
  ID_MA_IO int NOT NULL AUTO_INCREMENT PRIMARY KEY,
  sName varchar(255) CHARACTER SET utf8mb4 NULL,
  iIO_Type int NULL,
  ID_MA_Model int NULL,
  sCell varchar(255) CHARACTER SET utf8mb4 NULL,
  iIO_Nature int NULL,
  iOrder int NULL,
  sWorksheet varchar(255) CHARACTER SET utf8mb4 NULL,
  INDEX IX_MAIO_Model (ID_MA_Model)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;
CREATE TABLE MA_Model_Application (
  ID_MA_Model_Application int NOT NULL AUTO_INCREMENT PRIMARY KEY,
  ID_S_Object_Type int NULL,
  ID_MA_Model int NULL,
  iEvent int NULL,
  sName varchar(255) CHARACTER SET utf8mb4 NULL,
  ID_MA_Model_Application_Parent int NULL,
  iOrder int NULL,
  iDisplay_Mode int NULL,
  iModel_Compatibility_Mode int NULL,
  sRPath_Icon varchar(255) CHARACTER SET utf8mb4 NULL,
  iRW_Mode int NULL,
  bEnable_MA int NULL,
  bEnabled int NULL,
  INDEX IX_MAMA_Object_Type (ID_S_Object_Type),
  INDEX IX_MAMA_Parent (ID_MA_Model_Application_Parent)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;
CREATE TABLE MA_Applied_IO (
  ID_MA_Applied_IO int NOT NULL AUTO_INCREMENT PRIMARY KEY,
  ID_MA_IO int NULL,
  ID_MA_Model_Application int NULL,
  sDefault_Value LONGTEXT CHARACTER SET utf8mb4 NULL,
  iAggregation_Function int NULL,
  iApplied_IO_Type int NULL,
  ID_Eq_Equivalence_Set int NULL,
  sName varchar(255) CHARACTER SET utf8mb4 NULL,
  bTrigger int NULL,
  INDEX IX_MAAIO_Application (ID_MA_Model_Application),
  INDEX IX_MAAIO_Set (ID_Eq_Equivalence_Set)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;
CREATE TABLE Eq_Equivalence_Set (
  ID_Eq_Equivalence_Set int NOT NULL AUTO_INCREMENT PRIMARY KEY,
  sName varchar(255) CHARACTER SET utf8mb4 NULL,
  iOrder int NULL,
  iEquivalence_Set_Type int NULL
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;
CREATE TABLE Eq_S_Object_ID (
  ID_Eq_S_Object_ID int NOT NULL AUTO_INCREMENT PRIMARY KEY,
  ID_Eq_Equivalence_Set int NULL,
  ID_S_Object int NULL,
  ID_Equivalent_Object int NULL,
  INDEX IX_EqOI_Set_Left (ID_Eq_Equivalence_Set, ID_S_Object)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;
CREATE TABLE Eq_S_Object_sID (
  ID_Eq_S_Object_sID int NOT NULL AUTO_INCREMENT PRIMARY KEY,
  ID_Eq_Equivalence_Set int NULL,
  ID_S_Object int NULL,
  sID_Equivalent_Object varchar(255) CHARACTER SET utf8mb4 NULL,
  INDEX IX_EqOS_Set_Left (ID_Eq_Equivalence_Set, ID_S_Object)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;
CREATE TABLE Eq_S_Attribute_ID (
  ID_Eq_S_Attribute_ID int NOT NULL AUTO_INCREMENT PRIMARY KEY,
  ID_Eq_Equivalence_Set int NULL,
  ID_S_Attribute int NULL,
  ID_Equivalent_Object int NULL,
  INDEX IX_EqAI_Set_Left (ID_Eq_Equivalence_Set, ID_S_Attribute)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;
CREATE TABLE Eq_S_Attribute_sID (
  ID_Eq_S_Attribute_sID int NOT NULL AUTO_INCREMENT PRIMARY KEY,
  ID_Eq_Equivalence_Set int NULL,
  ID_S_Attribute int NULL,
  sID_Equivalent_Object varchar(255) CHARACTER SET utf8mb4 NULL,
  INDEX IX_EqAS_Set_Left (ID_Eq_Equivalence_Set, ID_S_Attribute)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;


-- Exportations: the users' saved export settings, one row each; their sets,
-- lists and tasks name them.
CREATE TABLE E_Exportation (
  ID_E_Exportation int NOT NULL AUTO_INCREMENT PRIMARY KEY,
  sName varchar(255) CHARACTER SET utf8mb4 NULL,
  ID_S_Object_Type int NULL,
  iType int NULL,
  bZip int NULL,
  sDir varchar(1000) CHARACTER SET utf8mb4 NULL,
  sBase_Filename varchar(255) CHARACTER SET utf8mb4 NULL,
  bSave_Log int NULL,
  bVisible int NULL,
  bModifiable int NULL,
  sFilename_Config varchar(255) CHARACTER SET utf8mb4 NULL,
  bInclude_Header int NULL,
  iXML_Verbosity int NULL,
  bInclude_Sources int NULL,
  iOPT int NULL,
  bInclude_Date int NULL,
  ID_MD_Log int NULL,
  sSeparator_Column varchar(50) CHARACTER SET utf8mb4 NULL,
  sSeparator_Data varchar(50) CHARACTER SET utf8mb4 NULL,
  bOpen int NULL,
  bDefault int NULL,
  ID_MD_Action_Last_Treated int NULL,
  INDEX IX_E_Exportation_OT (ID_S_Object_Type)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;
CREATE INDEX IX_S_Task_Exportation ON S_Task (ID_E_Exportation);
