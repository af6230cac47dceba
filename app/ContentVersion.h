#pragma once
// The version of a content folder: a 64-bit FNV-1a hash over every file below it, in the order
// of their relative paths ('/'-separated, compared byte by byte), each contributing its path, a
// zero byte, its size as 8 bytes (little-endian) and its bytes. Links are followed. Two folders
// with the same version hold the same files with the same bytes, so a recording made against
// one plays the same against the other.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace app {

// Null with the reason in `error` when the folder or a file in it cannot be read.
std::optional<uint64_t> ContentVersion(const std::filesystem::path& folder, std::string* error);

}  // namespace app
