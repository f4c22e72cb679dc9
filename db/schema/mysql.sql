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

CREATE TABLE Entite (
  ID_Entite int NOT NULL AUTO_INCREMENT PRIMARY KEY,
  ID_Type_Entite int NULL,
  ID_Pere int NULL,
  Nom VARCHAR(255) CHARACTER SET utf8mb4 NULL
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE Propriete_Entite (
  ID_Propriete_Entite int NOT NULL AUTO_INCREMENT PRIMARY KEY,
  Nom VARCHAR(255) CHARACTER SET utf8mb4 NULL
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE Lien (
  ID_Lien int NOT NULL AUTO_INCREMENT PRIMARY KEY,
  ID_Type_Lien int NOT NULL,
  ID_Entite_Source int NOT NULL,
  ID_Entite_Destination int NOT NULL,
  INDEX IX_Lien_Source (ID_Type_Lien, ID_Entite_Source),
  INDEX IX_Lien_Destination (ID_Type_Lien, ID_Entite_Destination)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;
