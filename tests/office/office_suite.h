// The office suite for the office tests: the plug-in loaded from the build,
// one spreadsheet and one word-processor application shared by the whole
// program (each started on first use, quit when the program ends), fixture
// documents written by the tests themselves, and a private folder per test.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "foundation/office/office_automation.h"
#include "support/temp_folder.h"

// The code of the coded error that the call raises, 0 when it raises none.
int Office_Code_Of(const std::function<void()>& ACall);

// False when the plug-in was not built (the tests then skip, or fail where
// the servers are required).
bool Office_Plugin_Built();
// Loads the built plug-in; nothing when it is loaded.
void Load_Built_Office_Plugin();

// The shared applications.
Variant& Shared_Excel();
Variant& Shared_Word();

// Writes a flat ODF document: a workbook with the sheets "Data" (A1 = 2,
// B1 = A1*10) and "Empty" and the Basic module Module1 of the Standard
// library; a text document with the paragraph "Price: <12 EUR> only" where
// the bookmark "Price" holds "12 EUR", and its own Module1.
void Write_Workbook_Fixture(const std::string& APath);
void Write_Document_Fixture(const std::string& APath);

// Whether the process exists (a zombie does not count: it was waited for).
bool Process_Alive(pid_t APid);

// A private folder of its own for each test, removed afterwards.
class Office_Test : public ::testing::Test {
 protected:
  void SetUp() override;
  std::string Path(const std::string& AName) const { return (Dir / AName).string(); }
  // Opens a fresh copy of the workbook fixture in the shared application.
  Variant Open_Workbook_Fixture(const std::string& AName = "Book.fods");
  std::unique_ptr<TTemp_Folder> Folder;
  std::filesystem::path Dir;
};
