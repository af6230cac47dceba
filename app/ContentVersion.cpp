/*
 * Walks a content folder for its regular files, sorts their relative paths, then feeds each path,
 * size and content through one running hash. Folders add nothing of their own, so an empty one
 * leaves the version unchanged. The first error abandons the whole result.
 */
#include "app/ContentVersion.h"

#include <algorithm>
#include <array>
#include <fstream>
#include <system_error>
#include <vector>

namespace app {
namespace {

constexpr uint64_t kOffsetBasis = 14695981039346656037ull;
constexpr uint64_t kPrime = 1099511628211ull;

uint64_t Mix(uint64_t h, const char* bytes, size_t count) {
  // Plain char may be signed; without the cast a byte such as 0xff would be sign-extended and flip
  // the upper bits of h too.
  for (size_t i = 0; i < count; ++i) h = (h ^ static_cast<unsigned char>(bytes[i])) * kPrime;
  return h;
}

}  // namespace

std::optional<uint64_t> ContentVersion(const std::filesystem::path& folder, std::string* error) {
  namespace fs = std::filesystem;
  auto fail = [&](const std::string& why) -> std::optional<uint64_t> {
    if (error) *error = why;
    return std::nullopt;
  };
  std::error_code ec;
  std::vector<std::string> files;
  fs::recursive_directory_iterator it(folder, fs::directory_options::follow_directory_symlink, ec);
  if (ec) return fail("content " + folder.string() + ": " + ec.message());
  for (const fs::recursive_directory_iterator end; it != end; it.increment(ec)) {
    if (ec) return fail("content " + folder.string() + ": " + ec.message());
    if (it->is_regular_file(ec)) files.push_back(it->path().lexically_relative(folder).generic_string());
  }
  // A failed increment can leave the iterator at the end, skipping the check inside the loop.
  if (ec) return fail("content " + folder.string() + ": " + ec.message());
  // Directory order is unspecified, so without sorting equal folders could hash differently.
  std::sort(files.begin(), files.end());

  uint64_t h = kOffsetBasis;
  std::array<char, 1 << 16> buffer;
  for (const std::string& name : files) {
    std::ifstream in(folder / name, std::ios::binary);
    const uint64_t size = fs::file_size(folder / name, ec);
    if (!in || ec) return fail("content " + (folder / name).string() + ": cannot be read");
    h = Mix(h, name.data(), name.size() + 1);  // the terminating zero separates path and bytes
    char sizeBytes[8];
    // Shifting fixes the byte order on any machine: 258 becomes 2, 1 and six zeros.
    for (int i = 0; i < 8; ++i) sizeBytes[i] = static_cast<char>((size >> (8 * i)) & 0xff);
    h = Mix(h, sizeBytes, sizeof sizeBytes);
    uint64_t read = 0;
    // The last read comes up short and ends the loop, but its gcount bytes still count; an empty
    // file adds none.
    while (in) {
      in.read(buffer.data(), buffer.size());
      const auto got = static_cast<size_t>(in.gcount());
      h = Mix(h, buffer.data(), got);
      read += got;
    }
    // The size is already in the hash, so a differing byte count would make it describe no real
    // file.
    if (read != size) return fail("content " + (folder / name).string() + ": changed while it was read");
  }
  return h;
}

}  // namespace app
