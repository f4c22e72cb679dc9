-- KORVAL database, SQLite dialect (the embedded file database).
-- Keys are AUTOINCREMENT so that a deleted row's key is never given again.

CREATE TABLE DB_Revision (
  ID_DB_Revision INTEGER PRIMARY KEY AUTOINCREMENT,
  iDB_Revision int NOT NULL,
  Date_Revision datetime NULL
);
INSERT INTO DB_Revision (iDB_Revision, Date_Revision) VALUES (4323, CURRENT_TIMESTAMP);

-- Objects: the columns read so far; the object tree adds its own.
CREATE TABLE Entite (
  ID_Entite INTEGER PRIMARY KEY AUTOINCREMENT,
  ID_Type_Entite int NULL,
  ID_Pere int NULL,
  Nom nvarchar(255) NULL
);

-- Attributes: the columns read so far; the metamodel adds its own.
CREATE TABLE Propriete_Entite (
  ID_Propriete_Entite INTEGER PRIMARY KEY AUTOINCREMENT,
  Nom nvarchar(255) NULL
);

-- Links between objects.
CREATE TABLE Lien (
  ID_Lien INTEGER PRIMARY KEY AUTOINCREMENT,
  ID_Type_Lien int NOT NULL,
  ID_Entite_Source int NOT NULL,
  ID_Entite_Destination int NOT NULL
);
CREATE INDEX IX_Lien_Source ON Lien (ID_Type_Lien, ID_Entite_Source);
CREATE INDEX IX_Lien_Destination ON Lien (ID_Type_Lien, ID_Entite_Destination);
