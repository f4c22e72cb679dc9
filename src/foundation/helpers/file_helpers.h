// Files, folders, text files, programs and the archiver, as the other parts
// of the library use them. Paths use "/".
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "foundation/helpers/coded_error.h"
#include "lumden/file_helpers.h"
#include "platform/files/bitmap.h"
#include "platform/files/text_file.h"

// The system temporary folder with a trailing "/".
std::string Get_Temp_Dir();
// The path when nothing is there; otherwise folder/name_N.ext for the first
// N from 1 at which nothing is.
std::string Get_Unique_Filename(const std::string& APath);

// Mode 0 fails when the destination exists; mode 1 replaces it, read-only or
// not; mode 2 copies to Get_Unique_Filename of the destination and hands the
// new name back in ADestination. The same path for both counts as done. With
// ARead_Only the destination is made read-only after the copy. A failure
// raises EFile_Not_Copied (code 2) with ARaise, else returns false.
bool Copy_File_With_Mode(const std::string& ASource, std::string& ADestination, bool ARead_Only, int AMode,
                         bool ARaise);
bool Copy_File(const std::string& ASource, const std::string& ADestination, bool ARead_Only, bool AFail_If_Exists,
               bool ARaise);

// The path itself when a file is there; else, for names typed on Windows where
// case does not matter, the regular file of the same folder whose name is the
// same without regard to case (the first in name order); else the path itself.
std::string Resolve_File_Case(const std::string& APath);

// Deletes a file, read-only or not, or a symbolic link (never what it points to).
bool Delete_File(const std::string& APath);
// Deletes the folder and everything below it; links inside are removed, never
// followed. False for an empty text, a missing folder, or anything left.
bool Delete_Dir(const std::string& AFolder);
// Every "/.." segment folded into its parent: a/b/../c gives a/c. A ".."
// with no parent left stays in a relative path and goes in an absolute one.
std::string Fold_Parent_Dirs(const std::string& APath);

// A file name must not hold * / : < > ? \ | (names travel to Windows peers).
bool Check_Filename(const std::string& AFile_Name, bool ARaise);
std::string Clean_Filename(const std::string& AFile_Name);

// Writes the text as lines ending in CR LF (a final one added) in the encoding
// (UTF-8 when absent) with its byte-order mark, replacing the file. EOSError
// when the file cannot be written.
void Save_Str_To_File(const std::string& AText, const std::string& APath, TEncoding AEncoding = TEncoding::Absent);
// The file's lines joined by CR LF with a final one. Without an encoding the
// byte-order mark tells, else valid UTF-8 is UTF-8 and anything else
// Windows-1252. A missing file gives "" or, when asked, EFile_Missing
// (code 1); a file that cannot be read raises EOSError.
std::string Load_Str_From_File(const std::string& APath, TEncoding AEncoding = TEncoding::Absent,
                               bool ARaise_If_Missing = false);

bool Is_Image_File(const std::string& APath);
// True when every ";"-separated address holds an "@" and a "." after it.
bool Check_Emails(const std::string& AList);

// The small icon of the path's file type on a white background, owned by the
// caller: the platform's generic file icon.
std::unique_ptr<TBitmap> Get_File_Icon_Bitmap(const std::string& APath);

// Runs the program with the parameters (one command-line text, split by the
// Windows rules), in AFolder or else in the program's folder; without AShow
// its standard streams go nowhere. With AWait it waits for the end. False when
// the program could not be started.
bool Execute_Program(const std::string& AProgram, const std::string& AParameters, const std::string& AFolder,
                     bool AShow, bool AWait);

// The archiver is AArchiver_Folder/7za when there, else 7za from PATH; each
// call runs it hidden and waits, and is true when it ended without error.
bool Zip_Dir(const std::string& AArchiver_Folder, const std::string& ASource_Folder, const std::string& AArchive,
             bool ARecursive);
// The files and folders (each folder with all it holds) packed in zip
// format, each entry named from its last part on.
bool Zip_Paths(const std::string& AArchiver_Folder, const std::vector<std::string>& APaths,
               const std::string& AArchive);
// Deletes the file afterwards when asked, and only when it was archived.
bool Zip_File(const std::string& AArchiver_Folder, const std::string& AFile, const std::string& AArchive,
              bool ADelete_After);
// Extracts every entry, sub-folders kept, existing files overwritten. Every
// entry path is checked first: an archive with one that would land outside
// the destination raises EArchive_Entry_Outside and nothing is extracted.
bool Unzip_File(const std::string& AArchiver_Folder, const std::string& AArchive, const std::string& ADestination);

// The account the library runs under and the domain setting, both trimmed;
// both empty when the account cannot be read.
void Get_Windows_User(std::string& AName, std::string& ADomain);
