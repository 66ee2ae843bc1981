#pragma once

// The maker's addresses on the web, in one place: the File menu's "Orvane Website" item
// opens the first, the newer-version message names the second.
namespace makerAddresses
{
inline constexpr const char* website = "https://www.example.com/orvane";
inline constexpr const char* downloadPage = "https://www.example.com/orvane/downloads";
} // namespace makerAddresses
