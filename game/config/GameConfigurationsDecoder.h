#pragma once
// Reads the configuration file: the bytes of one GameConfigurations protobuf message, decoded
// with libprotobuf into plain records. Unknown fields are skipped; both packed and unpacked
// arrays are accepted; a text absent from the file stays absent (not "").

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "game/config/GameConfigurations.h"

namespace game {

struct ConfigLoadResult {
  // The decoded tables, shared read-only; null when loading failed.
  std::shared_ptr<const GameConfigurations> tables;
  // Empty on success; otherwise what went wrong, naming the file when there is one.
  std::string error;

  bool ok() const { return tables != nullptr; }
  explicit operator bool() const { return ok(); }
};

class GameConfigurationsDecoder {
 public:
  // Decodes the message only. Bytes that are not a GameConfigurations message are an error;
  // empty input is a valid message with empty tables (the content check is Load's job).
  static ConfigLoadResult Decode(std::string_view bytes);
  static ConfigLoadResult Decode(std::span<const uint8_t> bytes);

  // What the game loads: reads the file, decodes it and checks that the tables hold what the
  // game indexes without checks of its own (GameConfigurationsValidator). A missing, unreadable,
  // empty or undecodable file, or tables that fail the check, give an error naming the file.
  static ConfigLoadResult Load(std::string_view bytes, std::string_view sourceName);
  static ConfigLoadResult LoadFile(const std::filesystem::path& path);
};

}  // namespace game
