-- KORVAL database, SQL Server dialect. IDENTITY keys are never reused.

CREATE TABLE DB_Revision (
  ID_DB_Revision int IDENTITY(1,1) NOT NULL PRIMARY KEY,
  iDB_Revision int NOT NULL,
  Date_Revision datetime NULL
);
INSERT INTO DB_Revision (iDB_Revision, Date_Revision) VALUES (4323, GETDATE());

CREATE TABLE Entite (
  ID_Entite int IDENTITY(1,1) NOT NULL PRIMARY KEY,
  ID_Type_Entite int NULL,
  ID_Pere int NULL,
  Nom nvarchar(255) NULL
);

CREATE TABLE Propriete_Entite (
  ID_Propriete_Entite int IDENTITY(1,1) NOT NULL PRIMARY KEY,
  Nom nvarchar(255) NULL
);

CREATE TABLE Lien (
  ID_Lien int IDENTITY(1,1) NOT NULL PRIMARY KEY,
  ID_Type_Lien int NOT NULL,
  ID_Entite_Source int NOT NULL,
  ID_Entite_Destination int NOT NULL
);
CREATE INDEX IX_Lien_Source ON Lien (ID_Type_Lien, ID_Entite_Source);
CREATE INDEX IX_Lien_Destination ON Lien (ID_Type_Lien, ID_Entite_Destination);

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
  ID_S_Unit int IDENTITY(1,1) NOT NULL PRIMARY KEY,
  sName nvarchar(255) NULL
);

-- Conversions between two units: dest = fB + fA * src; NaN is NULL.
CREATE TABLE S_Conversion (
  ID_S_Conversion int IDENTITY(1,1) NOT NULL PRIMARY KEY,
  ID_S_Unit_Src int NULL,
  ID_S_Unit_Dest int NULL,
  fA float NULL,
  fB float NULL
);
CREATE INDEX IX_S_Conversion_Src ON S_Conversion (ID_S_Unit_Src);
CREATE INDEX IX_S_Conversion_Dest ON S_Conversion (ID_S_Unit_Dest);

-- How the files of file attributes are named, indexed and versioned.
CREATE TABLE S_File_Type (
  ID_S_File_Type int IDENTITY(1,1) NOT NULL PRIMARY KEY,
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
  ID_S_Table_Type int IDENTITY(1,1) NOT NULL PRIMARY KEY,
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
  ID_S_Series_Type int IDENTITY(1,1) NOT NULL PRIMARY KEY,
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
  ID_T_Language int IDENTITY(1,1) NOT NULL PRIMARY KEY,
  sName nvarchar(255) NULL,
  sCode nvarchar(255) NULL
);

CREATE TABLE T_Translation_Object_Type (
  ID_T_Translation_Object_Type int IDENTITY(1,1) NOT NULL PRIMARY KEY,
  iField_Translated int NULL,
  sTranslation nvarchar(2000) NULL,
  ID_S_Object_Type int NULL,
  ID_T_Language int NULL
);
CREATE INDEX IX_TT_Object_Type ON T_Translation_Object_Type (ID_T_Language, ID_S_Object_Type);

CREATE TABLE T_Translation_Attribute (
  ID_T_Translation_Attribute int IDENTITY(1,1) NOT NULL PRIMARY KEY,
  iField_Translated int NULL,
  sTranslation nvarchar(2000) NULL,
  ID_S_Attribute int NULL,
  ID_T_Language int NULL
);
CREATE INDEX IX_TT_Attribute ON T_Translation_Attribute (ID_T_Language, ID_S_Attribute);

CREATE TABLE T_Translation_Nomenclature (
  ID_T_Translation_Nomenclature int IDENTITY(1,1) NOT NULL PRIMARY KEY,
  iField_Translated int NULL,
  sTranslation nvarchar(2000) NULL,
  ID_NV_Nomenclature int NULL,
  ID_T_Language int NULL
);
CREATE INDEX IX_TT_Nomenclature ON T_Translation_Nomenclature (ID_T_Language, ID_NV_Nomenclature);

CREATE TABLE T_Translation_Choice_Guide (
  ID_T_Translation_Choice_Guide int IDENTITY(1,1) NOT NULL PRIMARY KEY,
  iField_Translated int NULL,
  sTranslation nvarchar(2000) NULL,
  ID_CG_Choice_Guide int NULL,
  ID_T_Language int NULL
);
CREATE INDEX IX_TT_Choice_Guide ON T_Translation_Choice_Guide (ID_T_Language, ID_CG_Choice_Guide);

CREATE TABLE T_Translation_Question (
  ID_T_Translation_Question int IDENTITY(1,1) NOT NULL PRIMARY KEY,
  iField_Translated int NULL,
  sTranslation nvarchar(2000) NULL,
  ID_CG_Question int NULL,
  ID_T_Language int NULL
);
CREATE INDEX IX_TT_Question ON T_Translation_Question (ID_T_Language, ID_CG_Question);

CREATE TABLE T_Translation_Answer (
  ID_T_Translation_Answer int IDENTITY(1,1) NOT NULL PRIMARY KEY,
  iField_Translated int NULL,
  sTranslation nvarchar(2000) NULL,
  ID_CG_Answer int NULL,
  ID_T_Language int NULL
);
CREATE INDEX IX_TT_Answer ON T_Translation_Answer (ID_T_Language, ID_CG_Answer);
