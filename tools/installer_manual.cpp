// lumden_install_manual PAGE BINDIR: writes lumden-install's manual page,
// whose text is the program's --help, in its parts (Installer_Help), with the
// defaults of a program installed in PREFIX/BINDIR. PREFIX stays as such:
// the program finds its folders from its own place, so that a prefix moved
// elsewhere keeps working, and a page naming the prefix installed to would
// then be wrong. The page names no folder of the build tree either.
#include <fstream>
#include <iostream>
#include <string>

#include "tools/installer.h"
#include "tools/installer_program.h"

namespace {
constexpr char kPrefix[] = "PREFIX";

// AText as roff prints it, word for word: hyphens as the minus signs that
// options are typed with, apostrophes as typed, backslashes as such, and a
// line that would begin with a request's dot kept as text. A path may break
// after each slash, with no hyphen added, so that a long one fits a line.
std::string Roff(const std::string& AText) {
  std::string sRoff = !AText.empty() && AText[0] == '.' ? "\\&" : "";
  for (char c : AText) {
    switch (c) {
      case '\\': sRoff += "\\e"; break;
      case '-': sRoff += "\\-"; break;
      case '\'': sRoff += "\\(aq"; break;
      case '/': sRoff += "/\\:"; break;
      default: sRoff += c;
    }
  }
  return sRoff;
}

// The page: NAME and the sections of the help, in its order. Neither
// hyphenated nor justified, so that it reads as --help does.
std::string Manual_Page(const TInstaller_Help& AHelp, const std::string& AProgram) {
  std::string sPage = ".TH LUMDEN\\-INSTALL 1 \"\" \"LUMDEN " + API_Version_Text() +
                      "\" \"User Commands\"\n"
                      ".nh\n.ad l\n"
                      ".SH NAME\n"
                      "lumden\\-install \\- lay out a new installation of LUMDEN\n"
                      ".SH SYNOPSIS\n.nf\n";
  for (const std::string& sLine : AHelp.vUsage) sPage += Roff(sLine) + "\n";
  sPage += ".fi\n.SH DESCRIPTION\n" + Roff(AHelp.sDescription) + "\n.PP\n" +
           Roff(std::string(kPrefix) + " below stands for the prefix the program is installed under (the program is " +
                AProgram + "): its --help names the folders themselves.") +
           "\n.SH OPTIONS\n";
  for (const TInstaller_Help::TOption_Help& Option : AHelp.vOptions) {
    sPage += ".TP\n\\fB" + Roff(Option.sNames) + "\\fR";
    if (!Option.sValue.empty()) sPage += " \\fI" + Roff(Option.sValue) + "\\fR";
    sPage += "\n" + Roff(Option.sWhat) + "\n";
    if (!Option.sDefault.empty()) sPage += ".br\nDefault: " + Roff(Option.sDefault) + "\n";
  }
  sPage += ".SH NOTES\n";
  for (size_t i = 0; i < AHelp.vNotes.size(); ++i) sPage += (i == 0 ? "" : ".PP\n") + Roff(AHelp.vNotes[i]) + "\n";
  return sPage + ".SH \"EXIT STATUS\"\n" + Roff(AHelp.sExit_Status) + "\n";
}
}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: lumden_install_manual PAGE BINDIR\n";
    return 2;
  }
  const std::string sProgram_Dir = std::string(kPrefix) + "/" + argv[2];
  TInstallation_Options Found;
  Use_Installed_Sources(sProgram_Dir, Found);
  std::ofstream Page(argv[1], std::ios::binary | std::ios::trunc);
  Page << Manual_Page(Installer_Help(Found), sProgram_Dir + "/lumden-install");
  Page.close();
  if (!Page) {
    std::cerr << "lumden_install_manual: cannot write " << argv[1] << "\n";
    return 1;
  }
  return 0;
}
