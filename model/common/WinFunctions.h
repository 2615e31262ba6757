#pragma once

#include <string>
#include <string_view>

// What the about box and the written orders tell about the computer and the program. Each answer has a
// pure part that makes the text from given values, so that the formats can be checked without the
// machine they describe.
namespace tavo {

// The user the program runs for: the full name of the account, else the login name; empty when the
// account is unknown.
std::string RegistrierterBesitzer();
// The first field of the account's comment (GECOS), which holds the full name; the login name when that
// field is empty.
std::string BesitzerAusKonto(std::string_view gecos, std::string_view anmeldename);

// The operating system and its kernel release, at most 50 characters.
std::string WindowsVersion();
// From the text of /etc/os-release (may be empty) and the kernel's system name and release; without a
// kernel release the text reports the failed query.
std::string SystemVersionText(std::string_view osRelease, std::string_view systemname,
                              std::string_view kernelversion);

// The processor clock in MHz; 0 when the system does not tell it.
double CPUTakt();
// The first "cpu MHz" line of the text of /proc/cpuinfo; 0 when there is none.
double CPUTaktAusCpuinfo(std::string_view cpuinfo);

// The program's four-part version with a leading blank, for example " 2.3.3.5".
std::string ProgrammVersion();
// A version of one to four dot-separated numbers, missing parts 0; empty for a malformed version.
std::string ProgrammVersionText(std::string_view version);

} // namespace tavo
