-- KORVAL database, Oracle dialect. Each key comes from its own sequence
-- through an insert trigger (the table's drop finds the sequence there);
-- sequences never give a number twice. A line holding only "/" ends a block.

CREATE TABLE DB_Revision (
  ID_DB_Revision number(10) NOT NULL PRIMARY KEY,
  iDB_Revision number(10) NOT NULL,
  Date_Revision date NULL
);
CREATE SEQUENCE SEQ_DB_Revision START WITH 1 INCREMENT BY 1 NOCACHE;
CREATE OR REPLACE TRIGGER TRG_DB_Revision BEFORE INSERT ON DB_Revision FOR EACH ROW
BEGIN
  SELECT SEQ_DB_Revision.NEXTVAL INTO :new.ID_DB_Revision FROM DUAL;
END;
/
INSERT INTO DB_Revision (iDB_Revision, Date_Revision) VALUES (4323, SYSDATE);

-- Objects: one row per object of the tree. ID_Pere is NULL (or 0) for a root and -1000 for a root of
-- the trash; ID_Proprietaire is the owner's user object; Search_Name the name upper-cased and folded.
CREATE TABLE Entite (
  ID_Entite number(10) NOT NULL PRIMARY KEY,
  Nom nvarchar2(255) NULL,
  ID_Pere number(10) NULL,
  Ordre number(10) NULL,
  A_Des_Enfants number(10) DEFAULT 0 NULL,
  Dossier number(10) DEFAULT 0 NULL,
  ID_Type_Entite number(10) NULL,
  ID_Proprietaire number(10) NULL,
  Date_Ajout date NULL,
  Search_Name nvarchar2(255) NULL,
  iTag number(10) DEFAULT 0 NULL
);
CREATE SEQUENCE SEQ_Entite START WITH 1 INCREMENT BY 1 NOCACHE;
CREATE OR REPLACE TRIGGER TRG_Entite BEFORE INSERT ON Entite FOR EACH ROW
BEGIN
  SELECT SEQ_Entite.NEXTVAL INTO :new.ID_Entite FROM DUAL;
END;
/
CREATE INDEX IX_Entite_Parent ON Entite (ID_Pere, ID_Type_Entite, Ordre);
CREATE INDEX IX_Entite_Type ON Entite (ID_Type_Entite);
CREATE INDEX IX_Entite_Name ON Entite (Nom, ID_Type_Entite);
CREATE INDEX IX_Entite_Search_Name ON Entite (Search_Name);

-- Attributes, tabs and groups of the object types. Booleans are NULL-able with default 0; the library always writes them.
CREATE TABLE Propriete_Entite (
  ID_Propriete_Entite number(10) NOT NULL PRIMARY KEY,
  Nom nvarchar2(255) NULL,
  Ordre number(10) NULL,
  ID_Pere number(10) NULL,
  Tracable number(10) DEFAULT 0 NULL,
  Dynamique number(10) DEFAULT 0 NULL,
  ID_Entite_information number(10) NULL,
  ID_Type_Entite number(10) NULL,
  ID_Type_Lien number(10) NULL,
  ID_Unite_Principale number(10) NULL,
  ID_Propriete_Heritee number(10) NULL,
  ID_Type_Document number(10) NULL,
  Liste number(10) DEFAULT 0 NULL,
  Aff_Format number(10) NULL,
  Aff_Precision number(10) NULL,
  Aff_Digits number(10) NULL,
  Borne_Inf binary_double NULL,
  Borne_Sup binary_double NULL,
  Borne_Inf_Inc number(10) DEFAULT 0 NULL,
  Borne_Sup_Inc number(10) DEFAULT 0 NULL,
  Forcer_Conversion_Unite number(10) DEFAULT 0 NULL,
  Heritee number(10) DEFAULT 0 NULL,
  Type_Donnee number(10) NULL,
  ID_S_Table_Type number(10) NULL,
  iTag number(10) NULL,
  bDisplay_Table number(10) DEFAULT 0 NULL,
  bTranspose number(10) DEFAULT 0 NULL,
  bDisplay_Series_Name number(10) DEFAULT 0 NULL,
  bDisplay_Indexes number(10) DEFAULT 0 NULL,
  iView_Type number(10) NULL
);
CREATE SEQUENCE SEQ_Propriete_Entite START WITH 1 INCREMENT BY 1 NOCACHE;
CREATE OR REPLACE TRIGGER TRG_Propriete_Entite BEFORE INSERT ON Propriete_Entite FOR EACH ROW
BEGIN
  SELECT SEQ_Propriete_Entite.NEXTVAL INTO :new.ID_Propriete_Entite FROM DUAL;
END;
/
CREATE INDEX IX_Propriete_Entite_OT ON Propriete_Entite (ID_Type_Entite);
CREATE INDEX IX_Propriete_Entite_Parent ON Propriete_Entite (ID_Pere);
CREATE INDEX IX_Propriete_Entite_Inheritage ON Propriete_Entite (ID_Propriete_Heritee);
CREATE INDEX IX_Propriete_Entite_LT ON Propriete_Entite (ID_Type_Lien);

CREATE TABLE Lien (
  ID_Lien number(10) NOT NULL PRIMARY KEY,
  ID_Type_Lien number(10) NOT NULL,
  ID_Entite_Source number(10) NOT NULL,
  ID_Entite_Destination number(10) NOT NULL
);
CREATE SEQUENCE SEQ_Lien START WITH 1 INCREMENT BY 1 NOCACHE;
CREATE OR REPLACE TRIGGER TRG_Lien BEFORE INSERT ON Lien FOR EACH ROW
BEGIN
  SELECT SEQ_Lien.NEXTVAL INTO :new.ID_Lien FROM DUAL;
END;
/
CREATE INDEX IX_Lien_Source ON Lien (ID_Type_Lien, ID_Entite_Source);
CREATE INDEX IX_Lien_Destination ON Lien (ID_Type_Lien, ID_Entite_Destination);

-- Values of the objects, one table per kind. Absent numbers and dates are NULL; a boolean is 0 or
-- not 0 (-1 on Access); Search_Value and Search_Name hold the text upper-cased with accents folded.
CREATE TABLE Donnee_Chaine (
  ID_Donnee_Chaine number(10) NOT NULL PRIMARY KEY,
  ID_Entite number(10) NOT NULL,
  ID_Propriete_Entite number(10) NOT NULL,
  Valeur nvarchar2(2000) NULL,
  Search_Value nvarchar2(2000) NULL
);
CREATE SEQUENCE SEQ_Donnee_Chaine START WITH 1 INCREMENT BY 1 NOCACHE;
CREATE OR REPLACE TRIGGER TRG_Donnee_Chaine BEFORE INSERT ON Donnee_Chaine FOR EACH ROW
BEGIN
  SELECT SEQ_Donnee_Chaine.NEXTVAL INTO :new.ID_Donnee_Chaine FROM DUAL;
END;
/
CREATE INDEX IX_Donnee_Chaine_Object ON Donnee_Chaine (ID_Entite, ID_Propriete_Entite);
CREATE INDEX IX_Donnee_Chaine_Attribute ON Donnee_Chaine (ID_Propriete_Entite);
CREATE TABLE Donnee_URL (
  ID_Donnee_URL number(10) NOT NULL PRIMARY KEY,
  ID_Entite number(10) NOT NULL,
  ID_Propriete_Entite number(10) NOT NULL,
  Valeur nvarchar2(2000) NULL,
  Visualisation_URL number(10) NULL,
  Search_Value nvarchar2(2000) NULL
);
CREATE SEQUENCE SEQ_Donnee_URL START WITH 1 INCREMENT BY 1 NOCACHE;
CREATE OR REPLACE TRIGGER TRG_Donnee_URL BEFORE INSERT ON Donnee_URL FOR EACH ROW
BEGIN
  SELECT SEQ_Donnee_URL.NEXTVAL INTO :new.ID_Donnee_URL FROM DUAL;
END;
/
CREATE INDEX IX_Donnee_URL_Object ON Donnee_URL (ID_Entite, ID_Propriete_Entite);
CREATE INDEX IX_Donnee_URL_Attribute ON Donnee_URL (ID_Propriete_Entite);
CREATE TABLE Donnee_Texte (
  ID_Donnee_Texte number(10) NOT NULL PRIMARY KEY,
  ID_Entite number(10) NOT NULL,
  ID_Propriete_Entite number(10) NOT NULL,
  Valeur nclob NULL,
  Search_Value nclob NULL
);
CREATE SEQUENCE SEQ_Donnee_Texte START WITH 1 INCREMENT BY 1 NOCACHE;
CREATE OR REPLACE TRIGGER TRG_Donnee_Texte BEFORE INSERT ON Donnee_Texte FOR EACH ROW
BEGIN
  SELECT SEQ_Donnee_Texte.NEXTVAL INTO :new.ID_Donnee_Texte FROM DUAL;
END;
/
CREATE INDEX IX_Donnee_Texte_Object ON Donnee_Texte (ID_Entite, ID_Propriete_Entite);
CREATE INDEX IX_Donnee_Texte_Attribute ON Donnee_Texte (ID_Propriete_Entite);
CREATE TABLE Donnee_Booleen (
  ID_Donnee_Booleen number(10) NOT NULL PRIMARY KEY,
  ID_Entite number(10) NOT NULL,
  ID_Propriete_Entite number(10) NOT NULL,
  Valeur number(10) NULL
);
CREATE SEQUENCE SEQ_Donnee_Booleen START WITH 1 INCREMENT BY 1 NOCACHE;
CREATE OR REPLACE TRIGGER TRG_Donnee_Booleen BEFORE INSERT ON Donnee_Booleen FOR EACH ROW
BEGIN
  SELECT SEQ_Donnee_Booleen.NEXTVAL INTO :new.ID_Donnee_Booleen FROM DUAL;
END;
/
CREATE INDEX IX_Donnee_Booleen_Object ON Donnee_Booleen (ID_Entite, ID_Propriete_Entite);
CREATE INDEX IX_Donnee_Booleen_Attribute ON Donnee_Booleen (ID_Propriete_Entite);
CREATE TABLE Donnee_Point (
  ID_Donnee_Point number(10) NOT NULL PRIMARY KEY,
  ID_Entite number(10) NOT NULL,
  ID_Propriete_Entite number(10) NOT NULL,
  Valeur_Min binary_double NULL,
  Valeur_Max binary_double NULL,
  Valeur_Moyenne binary_double NULL,
  ID_Unite number(10) NULL
);
CREATE SEQUENCE SEQ_Donnee_Point START WITH 1 INCREMENT BY 1 NOCACHE;
CREATE OR REPLACE TRIGGER TRG_Donnee_Point BEFORE INSERT ON Donnee_Point FOR EACH ROW
BEGIN
  SELECT SEQ_Donnee_Point.NEXTVAL INTO :new.ID_Donnee_Point FROM DUAL;
END;
/
CREATE INDEX IX_Donnee_Point_Object ON Donnee_Point (ID_Entite, ID_Propriete_Entite);
CREATE INDEX IX_Donnee_Point_Attribute ON Donnee_Point (ID_Propriete_Entite);
CREATE TABLE Donnee_Tableau (
  ID_Donnee_Tableau number(10) NOT NULL PRIMARY KEY,
  ID_Entite number(10) NOT NULL,
  ID_Propriete_Entite number(10) NOT NULL
);
CREATE SEQUENCE SEQ_Donnee_Tableau START WITH 1 INCREMENT BY 1 NOCACHE;
CREATE OR REPLACE TRIGGER TRG_Donnee_Tableau BEFORE INSERT ON Donnee_Tableau FOR EACH ROW
BEGIN
  SELECT SEQ_Donnee_Tableau.NEXTVAL INTO :new.ID_Donnee_Tableau FROM DUAL;
END;
/
CREATE INDEX IX_Donnee_Tableau_Object ON Donnee_Tableau (ID_Entite, ID_Propriete_Entite);
CREATE INDEX IX_Donnee_Tableau_Attribute ON Donnee_Tableau (ID_Propriete_Entite);
CREATE TABLE Donnee_Document (
  ID_Donnee_Document number(10) NOT NULL PRIMARY KEY,
  ID_Entite number(10) NOT NULL,
  ID_Propriete_Entite number(10) NOT NULL,
  Nom nvarchar2(255) NULL,
  Visualisation_Document number(10) NULL,
  ID_Archive_Document number(10) NULL,
  Search_Name nvarchar2(255) NULL
);
CREATE SEQUENCE SEQ_Donnee_Document START WITH 1 INCREMENT BY 1 NOCACHE;
CREATE OR REPLACE TRIGGER TRG_Donnee_Document BEFORE INSERT ON Donnee_Document FOR EACH ROW
BEGIN
  SELECT SEQ_Donnee_Document.NEXTVAL INTO :new.ID_Donnee_Document FROM DUAL;
END;
/
CREATE INDEX IX_Donnee_Document_Object ON Donnee_Document (ID_Entite, ID_Propriete_Entite);
CREATE INDEX IX_Donnee_Document_Attribute ON Donnee_Document (ID_Propriete_Entite);
CREATE TABLE Donnee_Date (
  ID_Donnee_Date number(10) NOT NULL PRIMARY KEY,
  ID_Entite number(10) NOT NULL,
  ID_Propriete_Entite number(10) NOT NULL,
  Valeur binary_double NULL
);
CREATE SEQUENCE SEQ_Donnee_Date START WITH 1 INCREMENT BY 1 NOCACHE;
CREATE OR REPLACE TRIGGER TRG_Donnee_Date BEFORE INSERT ON Donnee_Date FOR EACH ROW
BEGIN
  SELECT SEQ_Donnee_Date.NEXTVAL INTO :new.ID_Donnee_Date FROM DUAL;
END;
/
CREATE INDEX IX_Donnee_Date_Object ON Donnee_Date (ID_Entite, ID_Propriete_Entite);
CREATE INDEX IX_Donnee_Date_Attribute ON Donnee_Date (ID_Propriete_Entite);

-- Structure: units and conversions, file, table and series types, languages and
-- their translations (one table per kind of translated item).

-- Units allowed for a numerical attribute (the metamodel writes them).
CREATE TABLE PEntite_Unite (
  ID_Propriete_Entite number(10) NOT NULL,
  ID_Unite number(10) NOT NULL
);
CREATE INDEX IX_PEntite_Unite_Attribute ON PEntite_Unite (ID_Propriete_Entite);
CREATE INDEX IX_PEntite_Unite_Unit ON PEntite_Unite (ID_Unite);

-- Units of measure.
CREATE TABLE S_Unit (
  ID_S_Unit number(10) NOT NULL PRIMARY KEY,
  sName nvarchar2(255) NULL
);
CREATE SEQUENCE SEQ_S_Unit START WITH 1 INCREMENT BY 1 NOCACHE;
CREATE OR REPLACE TRIGGER TRG_S_Unit BEFORE INSERT ON S_Unit FOR EACH ROW
BEGIN
  SELECT SEQ_S_Unit.NEXTVAL INTO :new.ID_S_Unit FROM DUAL;
END;
/

-- Conversions between two units: dest = fB + fA * src; NaN is NULL.
CREATE TABLE S_Conversion (
  ID_S_Conversion number(10) NOT NULL PRIMARY KEY,
  ID_S_Unit_Src number(10) NULL,
  ID_S_Unit_Dest number(10) NULL,
  fA binary_double NULL,
  fB binary_double NULL
);
CREATE SEQUENCE SEQ_S_Conversion START WITH 1 INCREMENT BY 1 NOCACHE;
CREATE OR REPLACE TRIGGER TRG_S_Conversion BEFORE INSERT ON S_Conversion FOR EACH ROW
BEGIN
  SELECT SEQ_S_Conversion.NEXTVAL INTO :new.ID_S_Conversion FROM DUAL;
END;
/
CREATE INDEX IX_S_Conversion_Src ON S_Conversion (ID_S_Unit_Src);
CREATE INDEX IX_S_Conversion_Dest ON S_Conversion (ID_S_Unit_Dest);

-- How the files of file attributes are named, indexed and versioned.
CREATE TABLE S_File_Type (
  ID_S_File_Type number(10) NOT NULL PRIMARY KEY,
  sName nvarchar2(255) NULL,
  sBase_Name nvarchar2(255) NULL,
  bBase_Name_Modifiable number(10) NULL,
  bIndex_Modifiable number(10) NULL,
  iFile_Index_Type number(10) NULL,
  bVersion number(10) NULL,
  bDate_File number(10) NULL,
  sRDir nvarchar2(255) NULL,
  bRead_Only number(10) NULL,
  sTitle_Index nvarchar2(255) NULL,
  bAlpha_Index number(10) NULL,
  sTitle_Version nvarchar2(255) NULL,
  bAlpha_Version number(10) NULL
);
CREATE SEQUENCE SEQ_S_File_Type START WITH 1 INCREMENT BY 1 NOCACHE;
CREATE OR REPLACE TRIGGER TRG_S_File_Type BEFORE INSERT ON S_File_Type FOR EACH ROW
BEGIN
  SELECT SEQ_S_File_Type.NEXTVAL INTO :new.ID_S_File_Type FROM DUAL;
END;
/

-- Tables of table attributes and how their graphs are drawn.
CREATE TABLE S_Table_Type (
  ID_S_Table_Type number(10) NOT NULL PRIMARY KEY,
  sName nvarchar2(255) NULL,
  iGrapher number(10) NULL,
  sFilename_Settings nvarchar2(255) NULL,
  bMany_Objects_Handled number(10) NULL,
  bSuperposed_Objects_Handled number(10) NULL,
  bMean_Curve_Handled number(10) NULL,
  iGraph_Type number(10) NULL,
  iTag number(10) NULL,
  sDescription nvarchar2(2000) NULL
);
CREATE SEQUENCE SEQ_S_Table_Type START WITH 1 INCREMENT BY 1 NOCACHE;
CREATE OR REPLACE TRIGGER TRG_S_Table_Type BEFORE INSERT ON S_Table_Type FOR EACH ROW
BEGIN
  SELECT SEQ_S_Table_Type.NEXTVAL INTO :new.ID_S_Table_Type FROM DUAL;
END;
/

-- The series (columns) of a table type; ID_S_Unit NULL when none.
CREATE TABLE S_Series_Type (
  ID_S_Series_Type number(10) NOT NULL PRIMARY KEY,
  sName nvarchar2(255) NULL,
  iOrder number(10) NULL,
  ID_S_Table_Type number(10) NULL,
  bMultiple number(10) NULL,
  bNumerical number(10) NULL,
  ID_S_Unit number(10) NULL
);
CREATE SEQUENCE SEQ_S_Series_Type START WITH 1 INCREMENT BY 1 NOCACHE;
CREATE OR REPLACE TRIGGER TRG_S_Series_Type BEFORE INSERT ON S_Series_Type FOR EACH ROW
BEGIN
  SELECT SEQ_S_Series_Type.NEXTVAL INTO :new.ID_S_Series_Type FROM DUAL;
END;
/
CREATE INDEX IX_S_Series_Type_Table ON S_Series_Type (ID_S_Table_Type);

-- Languages that structure items are translated into.
CREATE TABLE T_Language (
  ID_T_Language number(10) NOT NULL PRIMARY KEY,
  sName nvarchar2(255) NULL,
  sCode nvarchar2(255) NULL
);
CREATE SEQUENCE SEQ_T_Language START WITH 1 INCREMENT BY 1 NOCACHE;
CREATE OR REPLACE TRIGGER TRG_T_Language BEFORE INSERT ON T_Language FOR EACH ROW
BEGIN
  SELECT SEQ_T_Language.NEXTVAL INTO :new.ID_T_Language FROM DUAL;
END;
/

CREATE TABLE T_Translation_Object_Type (
  ID_T_Translation_Object_Type number(10) NOT NULL PRIMARY KEY,
  iField_Translated number(10) NULL,
  sTranslation nvarchar2(2000) NULL,
  ID_S_Object_Type number(10) NULL,
  ID_T_Language number(10) NULL
);
CREATE SEQUENCE SEQ_T_Translation_Object_Type START WITH 1 INCREMENT BY 1 NOCACHE;
CREATE OR REPLACE TRIGGER TRG_T_Translation_Object_Type BEFORE INSERT ON T_Translation_Object_Type FOR EACH ROW
BEGIN
  SELECT SEQ_T_Translation_Object_Type.NEXTVAL INTO :new.ID_T_Translation_Object_Type FROM DUAL;
END;
/
CREATE INDEX IX_TT_Object_Type ON T_Translation_Object_Type (ID_T_Language, ID_S_Object_Type);

CREATE TABLE T_Translation_Attribute (
  ID_T_Translation_Attribute number(10) NOT NULL PRIMARY KEY,
  iField_Translated number(10) NULL,
  sTranslation nvarchar2(2000) NULL,
  ID_S_Attribute number(10) NULL,
  ID_T_Language number(10) NULL
);
CREATE SEQUENCE SEQ_T_Translation_Attribute START WITH 1 INCREMENT BY 1 NOCACHE;
CREATE OR REPLACE TRIGGER TRG_T_Translation_Attribute BEFORE INSERT ON T_Translation_Attribute FOR EACH ROW
BEGIN
  SELECT SEQ_T_Translation_Attribute.NEXTVAL INTO :new.ID_T_Translation_Attribute FROM DUAL;
END;
/
CREATE INDEX IX_TT_Attribute ON T_Translation_Attribute (ID_T_Language, ID_S_Attribute);

CREATE TABLE T_Translation_Nomenclature (
  ID_T_Translation_Nomenclature number(10) NOT NULL PRIMARY KEY,
  iField_Translated number(10) NULL,
  sTranslation nvarchar2(2000) NULL,
  ID_NV_Nomenclature number(10) NULL,
  ID_T_Language number(10) NULL
);
CREATE SEQUENCE SEQ_T_Translation_Nomenclature START WITH 1 INCREMENT BY 1 NOCACHE;
CREATE OR REPLACE TRIGGER TRG_T_Translation_Nomenclature BEFORE INSERT ON T_Translation_Nomenclature FOR EACH ROW
BEGIN
  SELECT SEQ_T_Translation_Nomenclature.NEXTVAL INTO :new.ID_T_Translation_Nomenclature FROM DUAL;
END;
/
CREATE INDEX IX_TT_Nomenclature ON T_Translation_Nomenclature (ID_T_Language, ID_NV_Nomenclature);

CREATE TABLE T_Translation_Choice_Guide (
  ID_T_Translation_Choice_Guide number(10) NOT NULL PRIMARY KEY,
  iField_Translated number(10) NULL,
  sTranslation nvarchar2(2000) NULL,
  ID_CG_Choice_Guide number(10) NULL,
  ID_T_Language number(10) NULL
);
CREATE SEQUENCE SEQ_T_Translation_Choice_Guide START WITH 1 INCREMENT BY 1 NOCACHE;
CREATE OR REPLACE TRIGGER TRG_T_Translation_Choice_Guide BEFORE INSERT ON T_Translation_Choice_Guide FOR EACH ROW
BEGIN
  SELECT SEQ_T_Translation_Choice_Guide.NEXTVAL INTO :new.ID_T_Translation_Choice_Guide FROM DUAL;
END;
/
CREATE INDEX IX_TT_Choice_Guide ON T_Translation_Choice_Guide (ID_T_Language, ID_CG_Choice_Guide);

CREATE TABLE T_Translation_Question (
  ID_T_Translation_Question number(10) NOT NULL PRIMARY KEY,
  iField_Translated number(10) NULL,
  sTranslation nvarchar2(2000) NULL,
  ID_CG_Question number(10) NULL,
  ID_T_Language number(10) NULL
);
CREATE SEQUENCE SEQ_T_Translation_Question START WITH 1 INCREMENT BY 1 NOCACHE;
CREATE OR REPLACE TRIGGER TRG_T_Translation_Question BEFORE INSERT ON T_Translation_Question FOR EACH ROW
BEGIN
  SELECT SEQ_T_Translation_Question.NEXTVAL INTO :new.ID_T_Translation_Question FROM DUAL;
END;
/
CREATE INDEX IX_TT_Question ON T_Translation_Question (ID_T_Language, ID_CG_Question);

CREATE TABLE T_Translation_Answer (
  ID_T_Translation_Answer number(10) NOT NULL PRIMARY KEY,
  iField_Translated number(10) NULL,
  sTranslation nvarchar2(2000) NULL,
  ID_CG_Answer number(10) NULL,
  ID_T_Language number(10) NULL
);
CREATE SEQUENCE SEQ_T_Translation_Answer START WITH 1 INCREMENT BY 1 NOCACHE;
CREATE OR REPLACE TRIGGER TRG_T_Translation_Answer BEFORE INSERT ON T_Translation_Answer FOR EACH ROW
BEGIN
  SELECT SEQ_T_Translation_Answer.NEXTVAL INTO :new.ID_T_Translation_Answer FROM DUAL;
END;
/
CREATE INDEX IX_TT_Answer ON T_Translation_Answer (ID_T_Language, ID_CG_Answer);

-- Metamodel: object types and link types; the rights tables and the columns of
-- later owners that the metamodel's writes and deletions touch.

-- The tree of object types; sProcesses joins the workflow process names with "<v>".
CREATE TABLE S_Object_Type (
  ID_S_Object_Type number(10) NOT NULL PRIMARY KEY,
  sName nvarchar2(255) NULL,
  ID_S_Object_Type_Parent number(10) NULL,
  iOrder number(10) NULL,
  iIcon number(10) NULL,
  bFolder number(10) DEFAULT 0 NULL,
  iType number(10) NULL,
  bDistinct_Names number(10) DEFAULT 0 NULL,
  bVisible number(10) DEFAULT 0 NULL,
  iTag number(10) NULL,
  sDescription nvarchar2(2000) NULL,
  sProcesses nvarchar2(2000) NULL
);
CREATE SEQUENCE SEQ_S_Object_Type START WITH 1 INCREMENT BY 1 NOCACHE;
CREATE OR REPLACE TRIGGER TRG_S_Object_Type BEFORE INSERT ON S_Object_Type FOR EACH ROW
BEGIN
  SELECT SEQ_S_Object_Type.NEXTVAL INTO :new.ID_S_Object_Type FROM DUAL;
END;
/
CREATE INDEX IX_S_Object_Type_Parent ON S_Object_Type (ID_S_Object_Type_Parent);

-- Link types from a source object type to a destination object type.
CREATE TABLE S_Link_Type (
  ID_S_Link_Type number(10) NOT NULL PRIMARY KEY,
  sName nvarchar2(255) NULL,
  ID_S_Object_Type_Source number(10) NULL,
  ID_S_Object_Type_Destination number(10) NULL,
  bMultiplicity number(10) DEFAULT 0 NULL,
  bMultiplicity_Inv number(10) DEFAULT 0 NULL,
  bAssociativity number(10) DEFAULT 0 NULL,
  ID_S_Object_Filtering number(10) NULL,
  ID_S_Object_Filtering_Inv number(10) NULL,
  bTranspose number(10) DEFAULT 0 NULL,
  bTranspose_Inv number(10) DEFAULT 0 NULL
);
CREATE SEQUENCE SEQ_S_Link_Type START WITH 1 INCREMENT BY 1 NOCACHE;
CREATE OR REPLACE TRIGGER TRG_S_Link_Type BEFORE INSERT ON S_Link_Type FOR EACH ROW
BEGIN
  SELECT SEQ_S_Link_Type.NEXTVAL INTO :new.ID_S_Link_Type FROM DUAL;
END;
/
CREATE INDEX IX_S_Link_Type_Source ON S_Link_Type (ID_S_Object_Type_Source);
CREATE INDEX IX_S_Link_Type_Destination ON S_Link_Type (ID_S_Object_Type_Destination);

-- Users groups: the columns used so far (iType 0 is a standard group).
CREATE TABLE RM_Users_Group (
  ID_RM_Users_Group number(10) NOT NULL PRIMARY KEY,
  sName nvarchar2(255) NULL,
  sDescription nvarchar2(2000) NULL,
  ID_RM_User number(10) NULL,
  iType number(10) NULL,
  sLogin nvarchar2(255) NULL
);
CREATE SEQUENCE SEQ_RM_Users_Group START WITH 1 INCREMENT BY 1 NOCACHE;
CREATE OR REPLACE TRIGGER TRG_RM_Users_Group BEFORE INSERT ON RM_Users_Group FOR EACH ROW
BEGIN
  SELECT SEQ_RM_Users_Group.NEXTVAL INTO :new.ID_RM_Users_Group FROM DUAL;
END;
/

-- Users: sPassword holds the stored form (a salted slow hash); dates are NULL when absent.
CREATE TABLE RM_User (
  ID_RM_User number(10) NOT NULL PRIMARY KEY,
  sPassword nvarchar2(255) NULL,
  bBlocked number(10) DEFAULT 0 NULL,
  ID_S_Object number(10) NULL,
  fLast_Connection_Date date NULL,
  sLogin nvarchar2(255) NULL,
  fLast_change_Password_Date date NULL,
  iDuration_Password_Validity number(10) NULL,
  fAccount_Expiration_Date date NULL
);
CREATE SEQUENCE SEQ_RM_User START WITH 1 INCREMENT BY 1 NOCACHE;
CREATE OR REPLACE TRIGGER TRG_RM_User BEFORE INSERT ON RM_User FOR EACH ROW
BEGIN
  SELECT SEQ_RM_User.NEXTVAL INTO :new.ID_RM_User FROM DUAL;
END;
/
CREATE INDEX IX_RM_User_Login ON RM_User (sLogin);

-- Memberships of users in groups.
CREATE TABLE RM_Users_Group_User (
  ID_RM_Users_Group_User number(10) NOT NULL PRIMARY KEY,
  ID_RM_Users_Group number(10) NULL,
  ID_RM_User number(10) NULL
);
CREATE SEQUENCE SEQ_RM_Users_Group_User START WITH 1 INCREMENT BY 1 NOCACHE;
CREATE OR REPLACE TRIGGER TRG_RM_Users_Group_User BEFORE INSERT ON RM_Users_Group_User FOR EACH ROW
BEGIN
  SELECT SEQ_RM_Users_Group_User.NEXTVAL INTO :new.ID_RM_Users_Group_User FROM DUAL;
END;
/
CREATE INDEX IX_RM_UGU_User ON RM_Users_Group_User (ID_RM_User, ID_RM_Users_Group);
CREATE INDEX IX_RM_UGU_Group ON RM_Users_Group_User (ID_RM_Users_Group);

-- One row per function right of a group (iRight is its ordinal; 0 is the structure right).
CREATE TABLE RM_Right_Function (
  ID_RM_Users_Group number(10) NULL,
  iRight number(10) NULL
);
CREATE INDEX IX_RM_Right_Function_Group ON RM_Right_Function (ID_RM_Users_Group);

-- Rights of the groups on object types.
CREATE TABLE RM_Right_Object_Type (
  ID_RM_Right_Object_Type number(10) NOT NULL PRIMARY KEY,
  iRight number(10) NULL,
  ID_RM_Users_Group number(10) NULL,
  ID_S_Object_Type number(10) NULL,
  iRight_New_Object number(10) NULL,
  iRight_Lkd_Object number(10) NULL
);
CREATE SEQUENCE SEQ_RM_Right_Object_Type START WITH 1 INCREMENT BY 1 NOCACHE;
CREATE OR REPLACE TRIGGER TRG_RM_Right_Object_Type BEFORE INSERT ON RM_Right_Object_Type FOR EACH ROW
BEGIN
  SELECT SEQ_RM_Right_Object_Type.NEXTVAL INTO :new.ID_RM_Right_Object_Type FROM DUAL;
END;
/
CREATE INDEX IX_RM_Right_OT_Item ON RM_Right_Object_Type (ID_S_Object_Type, ID_RM_Users_Group);
CREATE INDEX IX_RM_Right_OT_Group ON RM_Right_Object_Type (ID_RM_Users_Group);

-- Rights of the groups on objects.
CREATE TABLE RM_Right_Object (
  ID_RM_Right_Object number(10) NOT NULL PRIMARY KEY,
  iRight number(10) NULL,
  ID_RM_Users_Group number(10) NULL,
  ID_S_Object number(10) NULL
);
CREATE SEQUENCE SEQ_RM_Right_Object START WITH 1 INCREMENT BY 1 NOCACHE;
CREATE OR REPLACE TRIGGER TRG_RM_Right_Object BEFORE INSERT ON RM_Right_Object FOR EACH ROW
BEGIN
  SELECT SEQ_RM_Right_Object.NEXTVAL INTO :new.ID_RM_Right_Object FROM DUAL;
END;
/
CREATE INDEX IX_RM_Right_Obj_Item ON RM_Right_Object (ID_S_Object, ID_RM_Users_Group);
CREATE INDEX IX_RM_Right_Obj_Group ON RM_Right_Object (ID_RM_Users_Group);

-- Rights of the groups on attributes.
CREATE TABLE RM_Right_Attribute (
  ID_RM_Right_Attribute number(10) NOT NULL PRIMARY KEY,
  iRight number(10) NULL,
  ID_RM_Users_Group number(10) NULL,
  ID_S_Attribute number(10) NULL
);
CREATE SEQUENCE SEQ_RM_Right_Attribute START WITH 1 INCREMENT BY 1 NOCACHE;
CREATE OR REPLACE TRIGGER TRG_RM_Right_Attribute BEFORE INSERT ON RM_Right_Attribute FOR EACH ROW
BEGIN
  SELECT SEQ_RM_Right_Attribute.NEXTVAL INTO :new.ID_RM_Right_Attribute FROM DUAL;
END;
/
CREATE INDEX IX_RM_Right_Att_Item ON RM_Right_Attribute (ID_S_Attribute, ID_RM_Users_Group);
CREATE INDEX IX_RM_Right_Att_Group ON RM_Right_Attribute (ID_RM_Users_Group);

-- Questions of choice guides: a tree by ID_CG_Question_Parent (NULL at the top).
CREATE TABLE CG_Question (
  ID_CG_Question number(10) NOT NULL PRIMARY KEY,
  iQuestion_Type number(10) NULL,
  sName nvarchar2(255) NULL,
  ID_CG_Question_Parent number(10) NULL,
  iOrder number(10) NULL,
  bHas_Children number(10) NULL,
  sDefault_Value nvarchar2(255) NULL,
  ID_S_Object_Information number(10) NULL,
  ID_CG_Choice_Guide number(10) NULL,
  sExtraction_Bookmark nvarchar2(255) NULL,
  ID_S_Attribute_Information number(10) NULL
);
CREATE SEQUENCE SEQ_CG_Question START WITH 1 INCREMENT BY 1 NOCACHE;
CREATE OR REPLACE TRIGGER TRG_CG_Question BEFORE INSERT ON CG_Question FOR EACH ROW
BEGIN
  SELECT SEQ_CG_Question.NEXTVAL INTO :new.ID_CG_Question FROM DUAL;
END;
/
CREATE INDEX IX_CG_Question_Attribute ON CG_Question (ID_S_Attribute_Information);
CREATE INDEX IX_CG_Question_Guide ON CG_Question (ID_CG_Choice_Guide, iOrder);
CREATE INDEX IX_CG_Question_Parent ON CG_Question (ID_CG_Question_Parent);

-- Extraction documents (report templates of an object type) and their
-- bookmarks, the places bound to attributes.
CREATE TABLE E_Extraction (
  ID_E_Extraction number(10) NOT NULL PRIMARY KEY,
  sName nvarchar2(255) NULL,
  sFileName nvarchar2(255) NULL,
  iExtraction_Type number(10) NULL,
  bFill_In_Column number(10) DEFAULT 0 NULL,
  sBookmark_OT nvarchar2(255) NULL,
  iRow_OT number(10) NULL,
  iCol_OT number(10) NULL,
  sBookmark_Object nvarchar2(255) NULL,
  iRow_Object number(10) NULL,
  iCol_Object number(10) NULL,
  sBookmark_Author nvarchar2(255) NULL,
  iRow_Author number(10) NULL,
  iCol_Author number(10) NULL,
  sBookmark_Date nvarchar2(255) NULL,
  iRow_Date number(10) NULL,
  iCol_Date number(10) NULL,
  sBookmark_RL nvarchar2(255) NULL,
  iRow_RL number(10) NULL,
  iCol_RL number(10) NULL,
  ID_S_Object_Type number(10) NULL,
  ID_S_Attribute_Report number(10) NULL,
  iOrder number(10) NULL,
  bVisible number(10) DEFAULT 0 NULL,
  ID_S_Object_Model number(10) NULL
);
CREATE SEQUENCE SEQ_E_Extraction START WITH 1 INCREMENT BY 1 NOCACHE;
CREATE OR REPLACE TRIGGER TRG_E_Extraction BEFORE INSERT ON E_Extraction FOR EACH ROW
BEGIN
  SELECT SEQ_E_Extraction.NEXTVAL INTO :new.ID_E_Extraction FROM DUAL;
END;
/
CREATE INDEX IX_E_Extraction_Attribute ON E_Extraction (ID_S_Attribute_Report);
CREATE INDEX IX_E_Extraction_OT ON E_Extraction (ID_S_Object_Type);
CREATE TABLE E_Bookmark (
  ID_E_Bookmark number(10) NOT NULL PRIMARY KEY,
  ID_E_Extraction number(10) NULL,
  ID_S_Attribute number(10) NULL,
  sName nvarchar2(255) NULL,
  iRow number(10) NULL,
  iCol number(10) NULL,
  ID_E_Extraction_Lkd number(10) NULL
);
CREATE SEQUENCE SEQ_E_Bookmark START WITH 1 INCREMENT BY 1 NOCACHE;
CREATE OR REPLACE TRIGGER TRG_E_Bookmark BEFORE INSERT ON E_Bookmark FOR EACH ROW
BEGIN
  SELECT SEQ_E_Bookmark.NEXTVAL INTO :new.ID_E_Bookmark FROM DUAL;
END;
/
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
  ID_S_Task number(10) NOT NULL PRIMARY KEY,
  sName nvarchar2(255) NULL,
  iType number(10) NULL,
  fPeriod binary_double NULL,
  fDate_Next_Execution date NULL,
  sDescription nvarchar2(2000) NULL,
  ID_RM_Users_Group number(10) NULL,
  ID_E_Exportation number(10) NULL,
  bEnabled number(10) DEFAULT 0 NULL
);
CREATE SEQUENCE SEQ_S_Task START WITH 1 INCREMENT BY 1 NOCACHE;
CREATE OR REPLACE TRIGGER TRG_S_Task BEFORE INSERT ON S_Task FOR EACH ROW
BEGIN
  SELECT SEQ_S_Task.NEXTVAL INTO :new.ID_S_Task FROM DUAL;
END;
/
CREATE INDEX IX_S_Task_Group ON S_Task (ID_RM_Users_Group);

-- The action log: log definitions and the actions recorded in them (one row
-- per active log of the action's category). Comments hold up to the kind's
-- string-field maximum.
CREATE TABLE MD_Log (
  ID_MD_Log number(10) NOT NULL PRIMARY KEY,
  sName nvarchar2(255) NULL,
  bLog_Data_Modif number(10) NULL,
  bLog_Structure_Modif number(10) NULL,
  bLog_Usage_Actions number(10) NULL,
  bActive number(10) NULL
);
CREATE SEQUENCE SEQ_MD_Log START WITH 1 INCREMENT BY 1 NOCACHE;
CREATE OR REPLACE TRIGGER TRG_MD_Log BEFORE INSERT ON MD_Log FOR EACH ROW
BEGIN
  SELECT SEQ_MD_Log.NEXTVAL INTO :new.ID_MD_Log FROM DUAL;
END;
/

CREATE TABLE MD_Action (
  ID_MD_Action number(10) NOT NULL PRIMARY KEY,
  ID_MD_Log number(10) NULL,
  iType number(10) NULL,
  ID_S_Object_Owner number(10) NULL,
  sSystem nvarchar2(255) NULL,
  TD_Object number(10) NULL,
  ID_Object number(10) NULL,
  iContext number(10) NULL,
  fDate date NULL,
  sComments nvarchar2(2000) NULL
);
CREATE SEQUENCE SEQ_MD_Action START WITH 1 INCREMENT BY 1 NOCACHE;
CREATE OR REPLACE TRIGGER TRG_MD_Action BEFORE INSERT ON MD_Action FOR EACH ROW
BEGIN
  SELECT SEQ_MD_Action.NEXTVAL INTO :new.ID_MD_Action FROM DUAL;
END;
/
CREATE INDEX IX_MD_Action_Log ON MD_Action (ID_MD_Log, ID_MD_Action);

-- Sources: the source object of the values of one attribute of one object.
CREATE TABLE MD_Source (
  ID_MD_Source number(10) NOT NULL PRIMARY KEY,
  ID_S_Object number(10) NULL,
  ID_S_Attribute number(10) NULL,
  ID_S_Object_Source number(10) NULL
);
CREATE SEQUENCE SEQ_MD_Source START WITH 1 INCREMENT BY 1 NOCACHE;
CREATE OR REPLACE TRIGGER TRG_MD_Source BEFORE INSERT ON MD_Source FOR EACH ROW
BEGIN
  SELECT SEQ_MD_Source.NEXTVAL INTO :new.ID_MD_Source FROM DUAL;
END;
/
CREATE INDEX IX_MD_Source_Object ON MD_Source (ID_S_Object, ID_S_Attribute);
CREATE INDEX IX_MD_Source_Source ON MD_Source (ID_S_Object_Source);

-- Tracking: one change of a traced value, by the source row of its object and attribute.
CREATE TABLE MD_Tracking (
  ID_MD_Tracking number(10) NOT NULL PRIMARY KEY,
  ID_MD_Source number(10) NULL,
  ID_S_Object_User number(10) NULL,
  iAction_Type number(10) NULL,
  sComments nclob NULL,
  fModification_Date binary_double NULL
);
CREATE SEQUENCE SEQ_MD_Tracking START WITH 1 INCREMENT BY 1 NOCACHE;
CREATE OR REPLACE TRIGGER TRG_MD_Tracking BEFORE INSERT ON MD_Tracking FOR EACH ROW
BEGIN
  SELECT SEQ_MD_Tracking.NEXTVAL INTO :new.ID_MD_Tracking FROM DUAL;
END;
/
CREATE INDEX IX_MD_Tracking_Source ON MD_Tracking (ID_MD_Source, ID_MD_Tracking);

-- Table values: the series (columns) of a table value and their cells; the graph images of a table.
CREATE TABLE Donnee_Colonne (
  ID_Donnee_Colonne number(10) NOT NULL PRIMARY KEY,
  Nom nvarchar2(255) NULL,
  Ordre number(10) NULL,
  ID_S_Series_Type number(10) NULL,
  ID_Donnee_Tableau number(10) NULL,
  Search_Name nvarchar2(255) NULL
);
CREATE SEQUENCE SEQ_Donnee_Colonne START WITH 1 INCREMENT BY 1 NOCACHE;
CREATE OR REPLACE TRIGGER TRG_Donnee_Colonne BEFORE INSERT ON Donnee_Colonne FOR EACH ROW
BEGIN
  SELECT SEQ_Donnee_Colonne.NEXTVAL INTO :new.ID_Donnee_Colonne FROM DUAL;
END;
/
CREATE INDEX IX_Donnee_Colonne_Table ON Donnee_Colonne (ID_Donnee_Tableau);
CREATE INDEX IX_Donnee_Colonne_Series_Type ON Donnee_Colonne (ID_S_Series_Type);
CREATE TABLE Donnee_Valeur_Tableau (
  ID_Donnee_Valeur_Tableau number(10) NOT NULL PRIMARY KEY,
  Valeur nvarchar2(2000) NULL,
  Ordre number(10) NULL,
  ID_Donnee_Colonne number(10) NULL,
  Search_Value nvarchar2(2000) NULL
);
CREATE SEQUENCE SEQ_Donnee_Valeur_Tableau START WITH 1 INCREMENT BY 1 NOCACHE;
CREATE OR REPLACE TRIGGER TRG_Donnee_Valeur_Tableau BEFORE INSERT ON Donnee_Valeur_Tableau FOR EACH ROW
BEGIN
  SELECT SEQ_Donnee_Valeur_Tableau.NEXTVAL INTO :new.ID_Donnee_Valeur_Tableau FROM DUAL;
END;
/
CREATE INDEX IX_Donnee_Valeur_Tableau_Series ON Donnee_Valeur_Tableau (ID_Donnee_Colonne);
CREATE TABLE D_Archived_Graphic (
  ID_D_Data_Table number(10) NULL,
  sName nvarchar2(255) NULL,
  bfFile BLOB NULL
);
CREATE INDEX IX_D_Archived_Graphic_Table ON D_Archived_Graphic (ID_D_Data_Table);

-- Archived files (on the archived-files connection): bfFile holds the bytes
-- when files are stored in the database; sFilename is the generated name in lower case.
CREATE TABLE D_Archived_File (
  ID_D_Archived_File number(10) NOT NULL PRIMARY KEY,
  bfFile BLOB NULL,
  ID_S_File_Type number(10) NULL,
  sName nvarchar2(255) NULL,
  sDate nvarchar2(10) NULL,
  iIndex_Global number(10) NULL,
  iIndex number(10) NULL,
  iVersion number(10) NULL,
  sFilename nvarchar2(255) NULL
);
CREATE SEQUENCE SEQ_D_Archived_File START WITH 1 INCREMENT BY 1 NOCACHE;
CREATE OR REPLACE TRIGGER TRG_D_Archived_File BEFORE INSERT ON D_Archived_File FOR EACH ROW
BEGIN
  SELECT SEQ_D_Archived_File.NEXTVAL INTO :new.ID_D_Archived_File FROM DUAL;
END;
/
CREATE INDEX IX_D_Archived_File_Type ON D_Archived_File (ID_S_File_Type, iIndex);
CREATE INDEX IX_D_Archived_File_Name ON D_Archived_File (sName);
CREATE INDEX IX_D_Archived_File_Filename ON D_Archived_File (sFilename);

-- Requirement lists, their criteria and the objects preselected by root and
-- linked-type criteria. Choice-guide answers: the columns used so far.
CREATE TABLE MCS_Requirement_List (
  ID_MCS_Requirement_List number(10) NOT NULL PRIMARY KEY,
  sName nvarchar2(255) NULL,
  iAggregation_Function number(10) NULL,
  fCreation_Date date NULL,
  fWeight binary_double NULL,
  ID_MCS_Requirement_List_Parent number(10) NULL,
  ID_MCS_Requirement_List_Owner number(10) NULL,
  ID_S_Object_Type number(10) NULL,
  iRequirement_List_Type number(10) NULL,
  ID_CG_Choice_Guide number(10) NULL,
  ID_CG_Question number(10) NULL,
  ID_CG_Answer number(10) NULL,
  ID_E_Exportation number(10) NULL
);
CREATE SEQUENCE SEQ_MCS_Requirement_List START WITH 1 INCREMENT BY 1 NOCACHE;
CREATE OR REPLACE TRIGGER TRG_MCS_Requirement_List BEFORE INSERT ON MCS_Requirement_List FOR EACH ROW
BEGIN
  SELECT SEQ_MCS_Requirement_List.NEXTVAL INTO :new.ID_MCS_Requirement_List FROM DUAL;
END;
/
CREATE INDEX IX_MCS_Requirement_List_Owner ON MCS_Requirement_List (ID_MCS_Requirement_List_Owner);
CREATE INDEX IX_MCS_Requirement_List_Parent ON MCS_Requirement_List (ID_MCS_Requirement_List_Parent);
CREATE INDEX IX_MCS_Requirement_List_Object_Type ON MCS_Requirement_List (ID_S_Object_Type);
CREATE TABLE MCS_Criterion (
  ID_MCS_Criterion number(10) NOT NULL PRIMARY KEY,
  ID_MCS_Requirement_List number(10) NULL,
  ID_S_Object_Type number(10) NULL,
  ID_S_Attribute number(10) NULL,
  ID_MCS_Criterion_Parent number(10) NULL,
  iCriterion_Type number(10) NULL,
  iLink_Criterion_Type number(10) NULL,
  iNumerical_Criterion_Type number(10) NULL,
  iOptimization_Criterion_Type number(10) NULL,
  fOptimization_Value binary_double NULL,
  ID_S_Unit_Optimization number(10) NULL,
  iLB_Type number(10) NULL,
  fLB_Value binary_double NULL,
  fLB_Fuzziness binary_double NULL,
  ID_S_Unit_LB number(10) NULL,
  iUB_Type number(10) NULL,
  fUB_Value binary_double NULL,
  fUB_Fuzziness binary_double NULL,
  ID_S_Unit_UB number(10) NULL,
  fSeries_X_Value binary_double NULL,
  sSearched_Value nvarchar2(2000) NULL,
  fWeight binary_double NULL,
  ID_S_Series_Type_X number(10) NULL,
  ID_S_Series_Type_Y number(10) NULL,
  bComplete_Object_Type number(10) DEFAULT 0 NULL,
  bSelection_Criterion number(10) DEFAULT 0 NULL,
  iBoolean_Criterion_Type number(10) NULL,
  iEmpty_Data_Treatment number(10) NULL,
  iRecursivity_Type number(10) NULL,
  bVisible number(10) DEFAULT 0 NULL
);
CREATE SEQUENCE SEQ_MCS_Criterion START WITH 1 INCREMENT BY 1 NOCACHE;
CREATE OR REPLACE TRIGGER TRG_MCS_Criterion BEFORE INSERT ON MCS_Criterion FOR EACH ROW
BEGIN
  SELECT SEQ_MCS_Criterion.NEXTVAL INTO :new.ID_MCS_Criterion FROM DUAL;
END;
/
CREATE INDEX IX_MCS_Criterion_List ON MCS_Criterion (ID_MCS_Requirement_List);
CREATE INDEX IX_MCS_Criterion_Parent ON MCS_Criterion (ID_MCS_Criterion_Parent);
CREATE TABLE MCS_Preselection (
  ID_S_Object number(10) NULL,
  ID_MCS_Criterion number(10) NULL
);
CREATE INDEX IX_MCS_Preselection_Criterion ON MCS_Preselection (ID_MCS_Criterion);
-- Answers of questions, and the choice guides of object types.
CREATE TABLE CG_Answer (
  ID_CG_Answer number(10) NOT NULL PRIMARY KEY,
  iOrder number(10) NULL,
  sName nvarchar2(255) NULL,
  ID_CG_Question number(10) NULL
);
CREATE SEQUENCE SEQ_CG_Answer START WITH 1 INCREMENT BY 1 NOCACHE;
CREATE OR REPLACE TRIGGER TRG_CG_Answer BEFORE INSERT ON CG_Answer FOR EACH ROW
BEGIN
  SELECT SEQ_CG_Answer.NEXTVAL INTO :new.ID_CG_Answer FROM DUAL;
END;
/
CREATE INDEX IX_CG_Answer_Question ON CG_Answer (ID_CG_Question, iOrder);
CREATE TABLE CG_Choice_Guide (
  ID_CG_Choice_Guide number(10) NOT NULL PRIMARY KEY,
  sName nvarchar2(255) NULL,
  sDescription nvarchar2(255) NULL,
  sTheme nvarchar2(255) NULL,
  ID_S_Object_Type number(10) NULL,
  sRPath_Extraction_File nvarchar2(255) NULL
);
CREATE SEQUENCE SEQ_CG_Choice_Guide START WITH 1 INCREMENT BY 1 NOCACHE;
CREATE OR REPLACE TRIGGER TRG_CG_Choice_Guide BEFORE INSERT ON CG_Choice_Guide FOR EACH ROW
BEGIN
  SELECT SEQ_CG_Choice_Guide.NEXTVAL INTO :new.ID_CG_Choice_Guide FROM DUAL;
END;
/
CREATE INDEX IX_CG_Choice_Guide_Type ON CG_Choice_Guide (ID_S_Object_Type);


-- Attribute sets: typed trees of attribute levels (business views, settings, model inputs and outputs);
-- a level's ID_AS_Level_Parent is NULL (or 0 in older rows) at the top; sXML holds a defined value's XML.
CREATE TABLE S_Attribute_Set (
  ID_S_Attribute_Set number(10) NOT NULL PRIMARY KEY,
  sName nvarchar2(255) NULL,
  iOrder number(10) NULL,
  ID_S_Object_Type number(10) NULL,
  sDescription nvarchar2(255) NULL,
  iType number(10) NULL,
  ID_MA_Applied_IO number(10) NULL,
  ID_E_Exportation number(10) NULL,
  ID_D_Data_Table number(10) NULL,
  bTrigger_MA number(10) NULL,
  ID_RM_Users_Group number(10) NULL,
  bDefault number(10) NULL
);
CREATE SEQUENCE SEQ_S_Attribute_Set START WITH 1 INCREMENT BY 1 NOCACHE;
CREATE OR REPLACE TRIGGER TRG_S_Attribute_Set BEFORE INSERT ON S_Attribute_Set FOR EACH ROW
BEGIN
  SELECT SEQ_S_Attribute_Set.NEXTVAL INTO :new.ID_S_Attribute_Set FROM DUAL;
END;
/
CREATE INDEX IX_SAS_Object_Type ON S_Attribute_Set (ID_S_Object_Type);
CREATE INDEX IX_SAS_Users_Group ON S_Attribute_Set (ID_RM_Users_Group);
CREATE TABLE S_Attribute_Set_Level (
  ID_S_Attribute_Set_Level number(10) NOT NULL PRIMARY KEY,
  iOrder number(10) NULL,
  ID_AS_Level_Parent number(10) NULL,
  ID_S_Attribute_Set number(10) NULL,
  ID_S_Attribute number(10) NULL,
  iType number(10) NULL,
  sFormat_Date nvarchar2(255) NULL,
  iCol number(10) NULL,
  sXML nclob NULL
);
CREATE SEQUENCE SEQ_S_Attribute_Set_Level START WITH 1 INCREMENT BY 1 NOCACHE;
CREATE OR REPLACE TRIGGER TRG_S_Attribute_Set_Level BEFORE INSERT ON S_Attribute_Set_Level FOR EACH ROW
BEGIN
  SELECT SEQ_S_Attribute_Set_Level.NEXTVAL INTO :new.ID_S_Attribute_Set_Level FROM DUAL;
END;
/
CREATE INDEX IX_SASL_Set ON S_Attribute_Set_Level (ID_S_Attribute_Set);
CREATE INDEX IX_SASL_Attribute ON S_Attribute_Set_Level (ID_S_Attribute);
CREATE INDEX IX_SASL_Parent ON S_Attribute_Set_Level (ID_AS_Level_Parent);
CREATE TABLE MA_Model (
  ID_MA_Model number(10) NOT NULL PRIMARY KEY,
  sName nvarchar2(255) NULL,
  sRPath nvarchar2(255) NULL,
  sDescription nclob NULL,
  sFunction_Name nvarchar2(255) NULL,
  iModel_Type number(10) NULL,
  bWait number(10) NULL,
  sPath_File_Inputs nvarchar2(255) NULL,
  sPath_File_Outputs nvarchar2(255) NULL
);
CREATE SEQUENCE SEQ_MA_Model START WITH 1 INCREMENT BY 1 NOCACHE;
CREATE OR REPLACE TRIGGER TRG_MA_Model BEFORE INSERT ON MA_Model FOR EACH ROW
BEGIN
  SELECT SEQ_MA_Model.NEXTVAL INTO :new.ID_MA_Model FROM DUAL;
END;
/
CREATE TABLE MA_IO (
  ID_MA_IO number(10) NOT NULL PRIMARY KEY,
  sName nvarchar2(255) NULL,
  iIO_Type number(10) NULL,
  ID_MA_Model number(10) NULL,
  sCell nvarchar2(255) NULL,
  iIO_Nature number(10) NULL,
  iOrder number(10) NULL,
  sWorksheet nvarchar2(255) NULL
);
CREATE SEQUENCE SEQ_MA_IO START WITH 1 INCREMENT BY 1 NOCACHE;
CREATE OR REPLACE TRIGGER TRG_MA_IO BEFORE INSERT ON MA_IO FOR EACH ROW
BEGIN
  SELECT SEQ_MA_IO.NEXTVAL INTO :new.ID_MA_IO FROM DUAL;
END;
/
CREATE INDEX IX_MAIO_Model ON MA_IO (ID_MA_Model);
CREATE TABLE MA_Model_Application (
  ID_MA_Model_Application number(10) NOT NULL PRIMARY KEY,
  ID_S_Object_Type number(10) NULL,
  ID_MA_Model number(10) NULL,
  iEvent number(10) NULL,
  sName nvarchar2(255) NULL,
  ID_MA_Model_Application_Parent number(10) NULL,
  iOrder number(10) NULL,
  iDisplay_Mode number(10) NULL,
  iModel_Compatibility_Mode number(10) NULL,
  sRPath_Icon nvarchar2(255) NULL,
  iRW_Mode number(10) NULL,
  bEnable_MA number(10) NULL,
  bEnabled number(10) NULL
);
CREATE SEQUENCE SEQ_MA_Model_Application START WITH 1 INCREMENT BY 1 NOCACHE;
CREATE OR REPLACE TRIGGER TRG_MA_Model_Application BEFORE INSERT ON MA_Model_Application FOR EACH ROW
BEGIN
  SELECT SEQ_MA_Model_Application.NEXTVAL INTO :new.ID_MA_Model_Application FROM DUAL;
END;
/
CREATE INDEX IX_MAMA_Object_Type ON MA_Model_Application (ID_S_Object_Type);
CREATE INDEX IX_MAMA_Parent ON MA_Model_Application (ID_MA_Model_Application_Parent);
CREATE TABLE MA_Applied_IO (
  ID_MA_Applied_IO number(10) NOT NULL PRIMARY KEY,
  ID_MA_IO number(10) NULL,
  ID_MA_Model_Application number(10) NULL,
  sDefault_Value nclob NULL,
  iAggregation_Function number(10) NULL,
  iApplied_IO_Type number(10) NULL,
  ID_Eq_Equivalence_Set number(10) NULL,
  sName nvarchar2(255) NULL,
  bTrigger number(10) NULL
);
CREATE SEQUENCE SEQ_MA_Applied_IO START WITH 1 INCREMENT BY 1 NOCACHE;
CREATE OR REPLACE TRIGGER TRG_MA_Applied_IO BEFORE INSERT ON MA_Applied_IO FOR EACH ROW
BEGIN
  SELECT SEQ_MA_Applied_IO.NEXTVAL INTO :new.ID_MA_Applied_IO FROM DUAL;
END;
/
CREATE INDEX IX_MAAIO_Application ON MA_Applied_IO (ID_MA_Model_Application);
CREATE INDEX IX_MAAIO_Set ON MA_Applied_IO (ID_Eq_Equivalence_Set);
CREATE TABLE Eq_Equivalence_Set (
  ID_Eq_Equivalence_Set number(10) NOT NULL PRIMARY KEY,
  sName nvarchar2(255) NULL,
  iOrder number(10) NULL,
  iEquivalence_Set_Type number(10) NULL
);
CREATE SEQUENCE SEQ_Eq_Equivalence_Set START WITH 1 INCREMENT BY 1 NOCACHE;
CREATE OR REPLACE TRIGGER TRG_Eq_Equivalence_Set BEFORE INSERT ON Eq_Equivalence_Set FOR EACH ROW
BEGIN
  SELECT SEQ_Eq_Equivalence_Set.NEXTVAL INTO :new.ID_Eq_Equivalence_Set FROM DUAL;
END;
/
CREATE TABLE Eq_S_Object_ID (
  ID_Eq_S_Object_ID number(10) NOT NULL PRIMARY KEY,
  ID_Eq_Equivalence_Set number(10) NULL,
  ID_S_Object number(10) NULL,
  ID_Equivalent_Object number(10) NULL
);
CREATE SEQUENCE SEQ_Eq_S_Object_ID START WITH 1 INCREMENT BY 1 NOCACHE;
CREATE OR REPLACE TRIGGER TRG_Eq_S_Object_ID BEFORE INSERT ON Eq_S_Object_ID FOR EACH ROW
BEGIN
  SELECT SEQ_Eq_S_Object_ID.NEXTVAL INTO :new.ID_Eq_S_Object_ID FROM DUAL;
END;
/
CREATE INDEX IX_EqOI_Set_Left ON Eq_S_Object_ID (ID_Eq_Equivalence_Set, ID_S_Object);
CREATE TABLE Eq_S_Object_sID (
  ID_Eq_S_Object_sID number(10) NOT NULL PRIMARY KEY,
  ID_Eq_Equivalence_Set number(10) NULL,
  ID_S_Object number(10) NULL,
  sID_Equivalent_Object nvarchar2(255) NULL
);
CREATE SEQUENCE SEQ_Eq_S_Object_sID START WITH 1 INCREMENT BY 1 NOCACHE;
CREATE OR REPLACE TRIGGER TRG_Eq_S_Object_sID BEFORE INSERT ON Eq_S_Object_sID FOR EACH ROW
BEGIN
  SELECT SEQ_Eq_S_Object_sID.NEXTVAL INTO :new.ID_Eq_S_Object_sID FROM DUAL;
END;
/
CREATE INDEX IX_EqOS_Set_Left ON Eq_S_Object_sID (ID_Eq_Equivalence_Set, ID_S_Object);
CREATE TABLE Eq_S_Attribute_ID (
  ID_Eq_S_Attribute_ID number(10) NOT NULL PRIMARY KEY,
  ID_Eq_Equivalence_Set number(10) NULL,
  ID_S_Attribute number(10) NULL,
  ID_Equivalent_Object number(10) NULL
);
CREATE SEQUENCE SEQ_Eq_S_Attribute_ID START WITH 1 INCREMENT BY 1 NOCACHE;
CREATE OR REPLACE TRIGGER TRG_Eq_S_Attribute_ID BEFORE INSERT ON Eq_S_Attribute_ID FOR EACH ROW
BEGIN
  SELECT SEQ_Eq_S_Attribute_ID.NEXTVAL INTO :new.ID_Eq_S_Attribute_ID FROM DUAL;
END;
/
CREATE INDEX IX_EqAI_Set_Left ON Eq_S_Attribute_ID (ID_Eq_Equivalence_Set, ID_S_Attribute);
CREATE TABLE Eq_S_Attribute_sID (
  ID_Eq_S_Attribute_sID number(10) NOT NULL PRIMARY KEY,
  ID_Eq_Equivalence_Set number(10) NULL,
  ID_S_Attribute number(10) NULL,
  sID_Equivalent_Object nvarchar2(255) NULL
);
CREATE SEQUENCE SEQ_Eq_S_Attribute_sID START WITH 1 INCREMENT BY 1 NOCACHE;
CREATE OR REPLACE TRIGGER TRG_Eq_S_Attribute_sID BEFORE INSERT ON Eq_S_Attribute_sID FOR EACH ROW
BEGIN
  SELECT SEQ_Eq_S_Attribute_sID.NEXTVAL INTO :new.ID_Eq_S_Attribute_sID FROM DUAL;
END;
/
CREATE INDEX IX_EqAS_Set_Left ON Eq_S_Attribute_sID (ID_Eq_Equivalence_Set, ID_S_Attribute);


-- Exportations: the users' saved export settings, one row each; their sets,
-- lists and tasks name them.
CREATE TABLE E_Exportation (
  ID_E_Exportation number(10) NOT NULL PRIMARY KEY,
  sName nvarchar2(255) NULL,
  ID_S_Object_Type number(10) NULL,
  iType number(10) NULL,
  bZip number(10) NULL,
  sDir nvarchar2(1000) NULL,
  sBase_Filename nvarchar2(255) NULL,
  bSave_Log number(10) NULL,
  bVisible number(10) NULL,
  bModifiable number(10) NULL,
  sFilename_Config nvarchar2(255) NULL,
  bInclude_Header number(10) NULL,
  iXML_Verbosity number(10) NULL,
  bInclude_Sources number(10) NULL,
  iOPT number(10) NULL,
  bInclude_Date number(10) NULL,
  ID_MD_Log number(10) NULL,
  sSeparator_Column nvarchar2(50) NULL,
  sSeparator_Data nvarchar2(50) NULL,
  bOpen number(10) NULL,
  bDefault number(10) NULL,
  ID_MD_Action_Last_Treated number(10) NULL
);
CREATE SEQUENCE SEQ_E_Exportation START WITH 1 INCREMENT BY 1 NOCACHE;
CREATE OR REPLACE TRIGGER TRG_E_Exportation BEFORE INSERT ON E_Exportation FOR EACH ROW
BEGIN
  SELECT SEQ_E_Exportation.NEXTVAL INTO :new.ID_E_Exportation FROM DUAL;
END;
/
CREATE INDEX IX_E_Exportation_OT ON E_Exportation (ID_S_Object_Type);
CREATE INDEX IX_S_Task_Exportation ON S_Task (ID_E_Exportation);
