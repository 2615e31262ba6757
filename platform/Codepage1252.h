#pragma once

#include <string>
#include <string_view>

namespace tavo {

// Data files are Windows-1252; inside the program text is UTF-8. The five bytes the code page leaves
// unassigned (0x81, 0x8D, 0x8F, 0x90, 0x9D) map to the C1 control of the same value, so that every byte
// survives a round trip.
std::string decodeCp1252(std::string_view bytes);

// Characters the code page cannot hold become '?'; malformed UTF-8 sequences keep their bytes.
std::string encodeCp1252(std::string_view utf8);

} // namespace tavo
