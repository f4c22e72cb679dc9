// Binary values on both backends: files written into a blob column straight
// from the file, and read back into files byte for byte.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>

#include "platform/database/ado_connection.h"
#include "platform/database/ado_query.h"
#include "platform/exception.h"
#include "support/temp_folder.h"
#include "support/test_database.h"

namespace {

// Reads the whole file as bytes; a file that cannot be opened gives an empty string.
std::string Read_Bytes(const std::filesystem::path& APath) {
  std::ifstream File(APath, std::ios::binary);
  return {std::istreambuf_iterator<char>(File), std::istreambuf_iterator<char>()};
}

void Write_Bytes(const std::filesystem::path& APath, const std::string& ABytes) {
  // Writing with an explicit size keeps embedded NUL bytes.
  std::ofstream(APath, std::ios::binary).write(ABytes.data(), static_cast<std::streamsize>(ABytes.size()));
}

// Parameterised by backend. Each test gets its own temporary folder and connection, and creates
// T_Files. MariaDB needs LONGBLOB because its plain BLOB holds at most 65535 bytes, far less than
// the 3 MB file.
class ADO_Blob : public ::testing::TestWithParam<TTest_Backend> {
 protected:
  void SetUp() override {
    Database = std::make_unique<TTest_Database>(GetParam());
    LUMDEN_REQUIRE_DATABASE(*Database);
    Connection = Database->Open();
    Connection->Execute(std::string("CREATE TABLE T_Files (ID_T int NOT NULL PRIMARY KEY, bfFile ") +
                        (GetParam() == TTest_Backend::MariaDB ? "LONGBLOB" : "BLOB") + " NULL, sName varchar(50) NULL)");
  }
  int Count() {
    TADOQuery Query(Connection.get());
    Query.Set_SQL("SELECT COUNT(*) FROM T_Files");
    Query.Open();
    // The row count shows whether a failed insert left anything behind.
    return Query.Fields(0).AsInteger();
  }

  std::filesystem::path Dir() const { return Folder.Path(); }

  TTemp_Folder Folder;
  std::unique_ptr<TTest_Database> Database;
  std::unique_ptr<TADOConnection> Connection;
};

TEST_P(ADO_Blob, Files_Round_Trip_Byte_For_Byte_Through_One_Prepared_Insert) {
  // A fixed seed gives the same bytes on every run, so a failure can be repeated.
  std::mt19937 Random(7);
  // 3 * 1024 * 1024 + 123 = 3145851 bytes.
  std::string sLarge(3 * 1024 * 1024 + 123, '\0');  // several pieces and an odd end
  for (char& c : sLarge) c = static_cast<char>(Random() & 0xFF);
  // An empty file, a small one and a large one. The small literal is given its length, 15, because
  // it holds NUL bytes that would otherwise end it at the first byte.
  const std::vector<std::pair<std::string, std::string>> Files = {
      {"empty.bin", ""},
      {"small.bin", std::string("\0\x01\xFF\xFE text\r\n\0end", 15)},
      {"large.bin", sLarge},
  };
  // One prepared insert serves every row, with only the parameter values changed each round.
  TADOQuery Insert(Connection.get());
  Insert.Set_SQL("INSERT INTO T_Files (ID_T, bfFile, sName) VALUES (:pID, :pFile, :pName)");
  int iID = 0;
  for (const auto& [sName, sBytes] : Files) {
    Write_Bytes(Dir() / sName, sBytes);
    Insert.Set_Integer("pID", ++iID);
    Insert.Set_Blob_From_File("pFile", (Dir() / sName).string());
    Insert.Set_String("pName", sName);
    EXPECT_EQ(Insert.ExecSQL(), 1) << sName;
  }
  Insert.Set_Integer("pID", ++iID);
  // A null value for pFile is set with the blob-file kind, so the same parameter carries it.
  Insert.Set_Null("pFile", TParam_Kind::pkBlobFile);
  Insert.Set_String("pName", "none");
  EXPECT_EQ(Insert.ExecSQL(), 1);

  // The column after the blob is read too: binary values do not disturb the row.
  TADOQuery Select(Connection.get());
  // ORDER BY ID_T returns the rows in insertion order: those of Files first, then the null row.
  Select.Set_SQL("SELECT ID_T, bfFile, sName FROM T_Files ORDER BY ID_T");
  Select.Open();
  for (const auto& [sName, sBytes] : Files) {
    ASSERT_FALSE(Select.Eof()) << sName;
    EXPECT_EQ(Select.Fields(2).AsString(), sName);
    const auto Out = Dir() / ("out-" + sName);
    Select.FieldByName("bfFile").SaveToFile(Out.string());
    // Compared with == rather than EXPECT_EQ, so a mismatch prints only the file size and not
    // megabytes of bytes.
    EXPECT_TRUE(Read_Bytes(Out) == sBytes) << sName << ": " << std::filesystem::file_size(Out) << " bytes";
    Select.Next();
  }
  ASSERT_FALSE(Select.Eof());
  EXPECT_TRUE(Select.Fields(1).IsNull());
  // A null blob is saved as an empty file.
  Select.Fields(1).SaveToFile((Dir() / "out-none").string());
  EXPECT_EQ(std::filesystem::file_size(Dir() / "out-none"), 0u);
  EXPECT_EQ(Select.Fields(2).AsString(), "none");
  Select.Next();
  EXPECT_TRUE(Select.Eof());
}

TEST_P(ADO_Blob, A_Missing_Source_File_Inserts_Nothing_And_Leaves_The_Query_Usable) {
  TADOQuery Insert(Connection.get());
  Insert.Set_SQL("INSERT INTO T_Files (ID_T, bfFile, sName) VALUES (:pID, :pFile, :pName)");
  Insert.Set_Integer("pID", 1);
  Insert.Set_Blob_From_File("pFile", (Dir() / "absent.bin").string());
  Insert.Set_String("pName", "absent");
  // The missing file surfaces only at ExecSQL, as EDatabaseError, and no row is written.
  EXPECT_THROW(Insert.ExecSQL(), EDatabaseError);
  EXPECT_EQ(Count(), 0);

  Write_Bytes(Dir() / "present.bin", "abc");
  // Only pFile is set again; pID and pName keep their earlier values, and the same query now
  // inserts.
  Insert.Set_Blob_From_File("pFile", (Dir() / "present.bin").string());
  EXPECT_EQ(Insert.ExecSQL(), 1);
  EXPECT_EQ(Count(), 1);
  // A file that cannot be written to raises and leaves the row readable.
  TADOQuery Select(Connection.get());
  Select.Set_SQL("SELECT bfFile FROM T_Files");
  Select.Open();
  // A target in a folder that does not exist raises EOSError; the field can still be saved to a
  // valid path afterwards.
  EXPECT_THROW(Select.Fields(0).SaveToFile((Dir() / "no-such-folder" / "f").string()), EOSError);
  Select.Fields(0).SaveToFile((Dir() / "f").string());
  EXPECT_EQ(Read_Bytes(Dir() / "f"), "abc");
}

LUMDEN_ON_BOTH_BACKENDS(ADO_Blob);

}  // namespace
