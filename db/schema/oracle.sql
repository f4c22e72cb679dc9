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

CREATE TABLE Entite (
  ID_Entite number(10) NOT NULL PRIMARY KEY,
  ID_Type_Entite number(10) NULL,
  ID_Pere number(10) NULL,
  Nom nvarchar2(255) NULL
);
CREATE SEQUENCE SEQ_Entite START WITH 1 INCREMENT BY 1 NOCACHE;
CREATE OR REPLACE TRIGGER TRG_Entite BEFORE INSERT ON Entite FOR EACH ROW
BEGIN
  SELECT SEQ_Entite.NEXTVAL INTO :new.ID_Entite FROM DUAL;
END;
/

CREATE TABLE Propriete_Entite (
  ID_Propriete_Entite number(10) NOT NULL PRIMARY KEY,
  Nom nvarchar2(255) NULL
);
CREATE SEQUENCE SEQ_Propriete_Entite START WITH 1 INCREMENT BY 1 NOCACHE;
CREATE OR REPLACE TRIGGER TRG_Propriete_Entite BEFORE INSERT ON Propriete_Entite FOR EACH ROW
BEGIN
  SELECT SEQ_Propriete_Entite.NEXTVAL INTO :new.ID_Propriete_Entite FROM DUAL;
END;
/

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
