/*
 * File, process and archive helpers over the platform layer, each reporting failure by its return
 * value or, where asked, by a coded error. Copy_File maps onto Copy_File_With_Mode, which chooses
 * between refusing, overwriting and renaming when the destination exists, and reports a renamed
 * destination back to its caller. The zip helpers build argument vectors for Run_Archiver and
 * succeed only on an exit code of 0. Unzip_File first lists the archive and refuses the whole of
 * it when any entry would land outside the destination. Text files are read and written through an
 * encoding, with line breaks normalized both ways.
 */
#include "foundation/helpers/file_helpers.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <vector>

#include "foundation/login/translation.h"
#include "platform/account.h"
#include "platform/files/archiver.h"
#include "platform/files/file_system.h"
#include "platform/text/format.h"
#include "platform/files/process.h"
#include "platform/sys_utils.h"
#include "platform/text/ustring.h"

namespace {

// A name holding any of these fails Check_Filename, and Clean_Filename drops them; '/' being here
// means a path with a folder is never a valid file name.
constexpr char cForbidden_Filename_Chars[] = "*/:<>?\\|";
// Matched against the lower-cased extension in Is_Image_File.
const char* const cImage_Extensions[] = {".jpg", ".bmp", ".jpeg", ".raw", ".skc", ".png", ".gif"};

}  // namespace

// Raised by Unzip_File before anything is extracted, naming the offending entry and, on the next
// line, the archive's full path.
EArchive_Entry_Outside::EArchive_Entry_Outside(const std::string& AArchive, const std::string& AEntry)
    : ECoded_Error(Fmt(Tr("L'archive \"%s\" contient un chemin qui sort du répertoire de destination : \"%s\"."),
                       ExtractFileName(AArchive), AEntry) +
                       sLineBreak + AArchive,
                   iEC_EArchive_Entry_Outside) {}
EArchive_Entry_Outside::~EArchive_Entry_Outside() = default;

// Ends with a delimiter so that a file name can be appended as it is.
std::string Get_Temp_Dir() { return IncludeTrailingPathDelimiter(Temp_Folder()); }

// A free path comes back unchanged; otherwise "_1", "_2"... go before the extension, tried in
// order until no path exists: with "a.txt" and "a_1.txt" present, "a.txt" gives "a_2.txt".
std::string Get_Unique_Filename(const std::string& APath) {
  if (!Path_Exists(APath)) return APath;
  const std::string sFolder = ExtractFilePath(APath);  // "" or ending with "/"
  const std::string sExtension = ExtractFileExt(APath);
  const std::string sName = ExtractFileName(APath);
  // The name without its extension: "a.txt" gives "a".
  const std::string sBase = sName.substr(0, sName.size() - sExtension.size());
  for (int i = 1;; ++i) {
    std::string sCandidate = Fmt("%s%s_%d%s", sFolder, sBase, i, sExtension);
    if (!Path_Exists(sCandidate)) return sCandidate;
  }
}

// AMode 0 refuses an existing destination, 1 overwrites it, 2 copies to a free name written back
// into ADestination, and any other mode fails. The same string as source and destination counts as
// done with nothing copied. A failure raises EFile_Not_Copied when ARaise is set, else returns
// false.
bool Copy_File_With_Mode(const std::string& ASource, std::string& ADestination, bool ARead_Only, int AMode,
                         bool ARaise) {
  bool bDone = false;
  if (ASource == ADestination) {
    bDone = true;
  } else {
    switch (AMode) {
      case 0:
        bDone = !Path_Exists(ADestination) && Copy_File_Contents(ASource, ADestination, false);
        break;
      case 1:
        if (Same_File(ASource, ADestination)) {
          // The same file under another spelling: copying would empty it.
          bDone = true;
        } else {
          // An existing read-only destination is made writable first, so that overwriting it can
          // succeed.
          if (Path_Exists(ADestination)) Set_Read_Only(ADestination, false);
          bDone = Copy_File_Contents(ASource, ADestination, true);
        }
        break;
      case 2:
        // The caller gets back the name actually used through ADestination.
        ADestination = Get_Unique_Filename(ADestination);
        bDone = Copy_File_Contents(ASource, ADestination, false);
        break;
      default:
        break;
    }
  }
  if (!bDone) {
    if (ARaise) throw EFile_Not_Copied(ASource, ADestination);
    return false;
  }
  // Applied only after success, the case of the same path included.
  if (ARead_Only) Set_Read_Only(ADestination, true);
  return true;
}

// The destination is copied because mode 2 would rewrite it; this wrapper only uses modes 0 and 1,
// so the name is never changed.
bool Copy_File(const std::string& ASource, const std::string& ADestination, bool ARead_Only, bool AFail_If_Exists,
               bool ARaise) {
  std::string sDestination = ADestination;
  return Copy_File_With_Mode(ASource, sDestination, ARead_Only, AFail_If_Exists ? 0 : 1, ARaise);
}

bool Delete_File(const std::string& APath) {
  // Unlinking needs no write bit on the file itself, so a read-only file goes
  // as it is and its mode (shared with any hard link) stays untouched.
  return !APath.empty() && Remove_Entry(APath);
}

bool Delete_Dir(const std::string& AFolder) {
  if (AFolder.empty()) return false;
  // Without a trailing delimiter, a symbolic link to a folder is tested as the link itself. An
  // empty name, or one that is neither a folder nor a link, gives false.
  const std::string sFolder = ExcludeTrailingPathDelimiter(AFolder);
  if (!DirectoryExists(sFolder) && !Is_Symbolic_Link(sFolder)) return false;
  return Remove_Tree(sFolder);
}

// Folds each ".." with the segment before it: "a/b/../c" gives "a/c", and "a/../../x" gives
// "../x", since a ".." that has nothing to cancel is kept. "/a/.." and "/.." both give "/".
std::string Fold_Parent_Dirs(const std::string& APath) {
  // Whole segments only: "a/..b" names a file and stays as it is.
  const bool bAbsolute = !APath.empty() && APath[0] == '/';
  std::vector<std::string> vSegments;
  size_t iStart = 0;
  while (true) {
    const size_t iEnd = APath.find('/', iStart);
    const std::string sSegment = APath.substr(iStart, iEnd == std::string::npos ? std::string::npos : iEnd - iStart);
    // In an absolute path the first segment is the empty one before the leading "/", so a single
    // segment means only the root is left.
    const bool bAt_Root = bAbsolute && vSegments.size() == 1;
    if (sSegment == ".." && iStart > 0 && bAt_Root) {
      // nothing above the root
    } else if (sSegment == ".." && iStart > 0 && !vSegments.empty() && vSegments.back() != "..") {
      vSegments.pop_back();
    } else {
      vSegments.push_back(sSegment);
    }
    if (iEnd == std::string::npos) break;
    iStart = iEnd + 1;
  }
  std::string sResult;
  for (size_t i = 0; i < vSegments.size(); ++i) sResult += (i ? "/" : "") + vSegments[i];
  // An absolute path that folds down to nothing is the root.
  return bAbsolute && sResult.empty() ? "/" : sResult;
}

// Only the presence of a forbidden character is checked, not the length or reserved names.
bool Check_Filename(const std::string& AFile_Name, bool ARaise) {
  if (AFile_Name.find_first_of(cForbidden_Filename_Chars) == std::string::npos) return true;
  if (ARaise) throw EInvalid_Filename(AFile_Name);
  return false;
}

// Drops the forbidden characters and keeps the rest in order: "a:b?.txt" gives "ab.txt". strchr
// matches the terminator for '\0', so the second test is what decides for that character.
std::string Clean_Filename(const std::string& AFile_Name) {
  std::string sResult;
  for (char c : AFile_Name)
    if (std::strchr(cForbidden_Filename_Chars, c) == nullptr || c == '\0') sResult += c;
  return sResult;
}

void Save_Str_To_File(const std::string& AText, const std::string& APath, TEncoding AEncoding) {
  // Line breaks are normalized before encoding, and a failed write raises EOSError with the
  // system's error text.
  if (!Write_File_Bytes(APath, Encode_Text(Normalize_Line_Breaks(AText), AEncoding, true)))
    throw EOSError(Fmt("Cannot create file \"%s\". %s", APath, std::strerror(errno)));
}

std::string Load_Str_From_File(const std::string& APath, TEncoding AEncoding, bool ARaise_If_Missing) {
  // A missing file gives "" or EFile_Missing, but a file that exists and cannot be read always
  // raises.
  if (!FileExists(APath)) {
    if (ARaise_If_Missing) throw EFile_Missing(APath);
    return "";
  }
  std::string sBytes;
  if (!Read_File_Bytes(APath, sBytes))
    throw EOSError(Fmt("Cannot open file \"%s\". %s", APath, std::strerror(errno)));
  return Normalize_Line_Breaks(Decode_Text(sBytes, AEncoding));
}

bool Is_Image_File(const std::string& APath) {
  const std::string sPath = Trim(APath);
  // The trimmed path is measured in characters; below 4 it is never taken for an image.
  if (Length_Chars(sPath) < 4) return false;
  // Lower-cased so that ".JPG" matches ".jpg".
  const std::string sExtension = LowerCase(ExtractFileExt(sPath));
  for (const char* sImage : cImage_Extensions)
    if (sExtension == sImage) return true;
  return false;
}

bool Check_Emails(const std::string& AList) {
  if (AList.empty()) return false;
  std::string sList = AList;
  if (sList.back() != ';') sList += ';';  // one trailing separator ends the last item
  size_t iStart = 0;
  while (iStart < sList.size()) {
    const size_t iEnd = sList.find(';', iStart);
    const std::string sAddress = LowerCase(Trim(std::string_view(sList).substr(iStart, iEnd - iStart)));
    const size_t iAt = sAddress.rfind('@');
    const size_t iDot = sAddress.rfind('.');
    if (iAt == std::string::npos || iDot == std::string::npos || iDot < iAt) return false;
    iStart = iEnd + 1;
  }
  return true;
}

std::unique_ptr<TBitmap> Get_File_Icon_Bitmap(const std::string& APath) {
  auto Bitmap = std::make_unique<TBitmap>(cSmall_Icon_Size, cSmall_Icon_Size, 0xFFFFFFFF);
  Draw_Generic_File_Icon(*Bitmap);
  return Bitmap;
}

bool Execute_Program(const std::string& AProgram, const std::string& AParameters, const std::string& AFolder,
                     bool AShow, bool AWait) {
  // The parameters are split as the rest of a command line whose program is
  // AProgram; the path itself is used as it stands, since on this system it
  // may hold quotes that would otherwise end it and start arguments.
  std::vector<std::string> vArgv = Split_Command_Line("\"\" " + AParameters);
  // The "" placeholder takes argv[0] during the split, so the parameters split as they would after
  // a program, then the path is put in its place unchanged.
  vArgv[0] = AProgram;
  TProcess_Options Options;
  // With no folder given, the program runs in its own folder.
  Options.sWorking_Folder = AFolder.empty() ? ExtractFileDir(AProgram) : AFolder;
  Options.bHidden = !AShow;
  const pid_t iPid = Start_Process(vArgv, Options);
  // A negative process id means the program could not be started.
  if (iPid < 0) return false;
  if (AWait)
    Wait_Process(iPid);
  else
    Release_Process(iPid);
  return true;
}

bool Zip_Dir(const std::string& AArchiver_Folder, const std::string& ASource_Folder, const std::string& AArchive,
             bool ARecursive) {
  // Switches first and "--" before the paths, so that no path is read as a switch.
  std::vector<std::string> vArgs{"a", "-tzip"};
  if (ARecursive) vArgs.push_back("-r");
  vArgs.insert(vArgs.end(), {"--", AArchive, IncludeTrailingPathDelimiter(ASource_Folder)});
  // False both when the archiver gave no exit code and when it exited with anything other than 0.
  const auto iExit = Run_Archiver(AArchiver_Folder, vArgs);
  return iExit && *iExit == 0;
}

bool Zip_Paths(const std::string& AArchiver_Folder, const std::vector<std::string>& APaths,
               const std::string& AArchive) {
  // Without "-r": a folder named goes in whole, and no file name is sought
  // again in the folders below it.
  std::vector<std::string> vArgs{"a", "-tzip", "--", AArchive};
  vArgs.insert(vArgs.end(), APaths.begin(), APaths.end());
  const auto iExit = Run_Archiver(AArchiver_Folder, vArgs);
  return iExit && *iExit == 0;
}

bool Zip_File(const std::string& AArchiver_Folder, const std::string& AFile, const std::string& AArchive,
              bool ADelete_After) {
  // No "-tzip" here, and the file is deleted only after a successful exit.
  const auto iExit = Run_Archiver(AArchiver_Folder, {"a", "--", AArchive, AFile});
  const bool bDone = iExit && *iExit == 0;
  if (bDone && ADelete_After) Delete_File(AFile);
  return bDone;
}

bool Unzip_File(const std::string& AArchiver_Folder, const std::string& AArchive, const std::string& ADestination) {
  std::vector<TArchive_Entry> vEntries;
  std::string sType;
  // A format the archiver cannot be told to read is not extracted: left to
  // its own guess, it could read another archive than the one checked.
  if (!List_Archive(AArchive, vEntries, nullptr, &sType) || sType.empty()) return false;
  // Any single entry that would land outside ADestination stops the whole extraction with
  // EArchive_Entry_Outside.
  if (const auto sEntry = Find_Escaping_Entry(vEntries, ADestination)) throw EArchive_Entry_Outside(AArchive, *sEntry);
  // The format as listed; "*" rather than "*.*": here "*.*" would leave out
  // every name without a dot.
  const auto iExit = Run_Archiver(AArchiver_Folder,
                                  {"x", "-t" + sType, "-y", "-r", "-aoa", "-o" + ADestination, "--", AArchive, "*"});
  return iExit && *iExit == 0;
}

void Get_Windows_User(std::string& AName, std::string& ADomain) {
  AName = Trim(Current_Account_Name());
  // The domain is read only when an account name was found, so both come back empty together.
  ADomain = AName.empty() ? std::string() : Trim(Account_Domain());
}

// A path that exists as given, or an empty one, comes back unchanged. Otherwise the folder is
// scanned for regular files whose names match ignoring case. When several match, the lowest by
// Compare_Str wins, so the choice does not depend on the order of the listing. With no match, or
// an unreadable folder, the path comes back as it was.
std::string Resolve_File_Case(const std::string& APath) {
  if (APath.empty() || FileExists(APath)) return APath;
  const std::string sFolder = ExtractFilePath(APath);
  const std::string sName = ExtractFileName(APath);
  std::error_code Error;
  std::filesystem::directory_iterator It(sFolder.empty() ? std::string(".") : sFolder, Error), End;
  std::string sFound;
  for (; !Error && It != End; It.increment(Error)) {
    const std::string sEntry = It->path().filename().string();
    if (!Same_Text(sEntry, sName) || !It->is_regular_file(Error)) continue;
    if (sFound.empty() || Compare_Str(sEntry, sFound) < 0) sFound = sEntry;
  }
  return sFound.empty() ? APath : sFolder + sFound;
}
