// Reading an archive's entries with libarchive.
#include <archive.h>
#include <archive_entry.h>
#include <locale.h>

#include <memory>

#include "platform/files/archiver.h"

namespace {

struct TArchive_Closer {
  void operator()(archive* AArchive) const { archive_read_free(AArchive); }
};

// libarchive converts names stored as Unicode (7z, zip with its flag) to the
// thread's character set, and loses them in the "C" locale of a host that
// never chose one: this thread reads in UTF-8 while the listing lasts, without
// touching the process's locale.
class TUTF8_Thread_Locale {
 public:
  TUTF8_Thread_Locale() {
    static const locale_t UTF8 = newlocale(LC_ALL_MASK, "C.UTF-8", static_cast<locale_t>(0));
    if (UTF8) Previous = uselocale(UTF8);
  }
  ~TUTF8_Thread_Locale() {
    if (Previous) uselocale(Previous);
  }
  TUTF8_Thread_Locale(const TUTF8_Thread_Locale&) = delete;
  TUTF8_Thread_Locale& operator=(const TUTF8_Thread_Locale&) = delete;

 private:
  locale_t Previous = static_cast<locale_t>(0);
};

std::string Text(const char* AText) { return AText ? AText : ""; }

std::string Reason(archive* AArchive, const std::string& APath) {
  const char* sError = archive_error_string(AArchive);
  return "\"" + APath + "\" cannot be read as an archive" + (sError ? std::string(": ") + sError : std::string());
}

// The archiver's type of what libarchive read: the outermost compression
// filter when there is one (the archiver unpacks one layer at a time), else
// the container format; "" for a format the archiver has no name for.
std::string Archiver_Type(archive* AArchive) {
  for (int i = archive_filter_count(AArchive) - 1; i >= 0; --i) {
    switch (archive_filter_code(AArchive, i)) {
      case ARCHIVE_FILTER_NONE: continue;
      case ARCHIVE_FILTER_GZIP: return "gzip";
      case ARCHIVE_FILTER_BZIP2: return "bzip2";
      case ARCHIVE_FILTER_XZ: return "xz";
      case ARCHIVE_FILTER_LZMA: return "lzma";
      case ARCHIVE_FILTER_ZSTD: return "zstd";
      default: return "";
    }
  }
  switch (archive_format(AArchive) & ARCHIVE_FORMAT_BASE_MASK) {
    case ARCHIVE_FORMAT_7ZIP: return "7z";
    case ARCHIVE_FORMAT_ZIP: return "zip";
    case ARCHIVE_FORMAT_TAR: return "tar";
    case ARCHIVE_FORMAT_CAB: return "cab";
    default: return "";
  }
}

}  // namespace

bool List_Archive(const std::string& AArchive, std::vector<TArchive_Entry>& AEntries, std::string* AError,
                  std::string* AArchiver_Type) {
  AEntries.clear();
  if (AArchiver_Type) AArchiver_Type->clear();
  const TUTF8_Thread_Locale Locale;
  std::unique_ptr<archive, TArchive_Closer> pArchive(archive_read_new());
  if (!pArchive) {
    if (AError) *AError = "no memory to read \"" + AArchive + "\"";
    return false;
  }
  archive* a = pArchive.get();
  // The container formats that 7za extracts and libarchive reads; every
  // compression filter (a .tar.gz, a .tar.xz...).
  archive_read_support_format_7zip(a);
  archive_read_support_format_zip(a);
  archive_read_support_format_tar(a);
  archive_read_support_format_cpio(a);
  archive_read_support_format_iso9660(a);
  archive_read_support_format_rar(a);
  archive_read_support_format_rar5(a);
  archive_read_support_format_cab(a);
  archive_read_support_format_lha(a);
  archive_read_support_format_xar(a);
  archive_read_support_format_ar(a);
  archive_read_support_filter_all(a);
  if (archive_read_open_filename(a, AArchive.c_str(), 64 * 1024) != ARCHIVE_OK) {
    if (AError) *AError = Reason(a, AArchive);
    return false;
  }

  archive_entry* pEntry = nullptr;
  int iStatus;
  while ((iStatus = archive_read_next_header(a, &pEntry)) == ARCHIVE_OK || iStatus == ARCHIVE_WARN) {
    TArchive_Entry Entry;
    Entry.sPath = Text(archive_entry_pathname(pEntry));
    Entry.bFolder = archive_entry_filetype(pEntry) == AE_IFDIR;
    // Folders come with a trailing "/"; the name is the folder's.
    if (Entry.bFolder)
      while (Entry.sPath.size() > 1 && Entry.sPath.back() == '/') Entry.sPath.pop_back();
    // Formats such as 7z and zip keep a link's target as its contents; the
    // reader gives it as the link's target all the same.
    const char* sSymlink = archive_entry_symlink(pEntry);
    const char* sHardlink = archive_entry_hardlink(pEntry);
    if (archive_entry_filetype(pEntry) == AE_IFLNK || sSymlink) {
      Entry.bSymbolic_Link = true;
      Entry.sLink_Target = Text(sSymlink);
    } else if (sHardlink) {
      Entry.bHard_Link = true;
      Entry.sLink_Target = Text(sHardlink);
    }
    AEntries.push_back(std::move(Entry));
  }
  if (iStatus != ARCHIVE_EOF) {
    if (AError) *AError = Reason(a, AArchive);
    AEntries.clear();
    return false;
  }
  if (AArchiver_Type) *AArchiver_Type = Archiver_Type(a);
  return true;
}
