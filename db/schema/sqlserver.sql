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
