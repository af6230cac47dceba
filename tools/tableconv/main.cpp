// tableconv: reads the fourteen design tables and writes the configuration file.
//
//   tableconv --tables content/tables --output <content>/ExcleData/GameConfigurations.bytes
//
// Each table is <tables>/<Table>.tsv (the row type's name). The output is written only when
// every table converts and the result passes the checks the game relies on; it replaces the old
// file in one step, so a failed run leaves no half-written file behind. Errors go to stderr as
// "file:line: column N (Field): reason" and the exit code is 1.

#include <CLI/CLI.hpp>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <system_error>

#include "game/config/DataTable.h"
#include "game/config/GameConfigurations.h"
#include "game/config/GameConfigurationsEncoder.h"
#include "game/config/GameConfigurationsHelper.h"
#include "game/config/GameConfigurationsValidator.h"
#include "game/config/TableError.h"

namespace fs = std::filesystem;

namespace {

bool ReadText(const fs::path& path, std::string& text) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream buffer;
  buffer << in.rdbuf();
  text = buffer.str();
  return !in.bad();
}

// Writes beside the target and renames over it.
bool WriteAtomically(const fs::path& path, const std::string& bytes, std::string& error) {
  std::error_code ec;
  fs::create_directories(path.parent_path(), ec);
  if (ec) {
    error = path.parent_path().string() + ": " + ec.message();
    return false;
  }
  const fs::path temporary = path.string() + ".tmp";
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.close();
    if (!out) {
      error = temporary.string() + ": cannot write";
      fs::remove(temporary, ec);
      return false;
    }
  }
  fs::rename(temporary, path, ec);
  if (ec) {
    error = path.string() + ": " + ec.message();
    fs::remove(temporary, ec);
    return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App app{"Converts the design tables into ExcleData/GameConfigurations.bytes"};
  std::string tablesDir;
  std::string output;
  app.add_option("--tables", tablesDir, "folder holding <Table>.tsv for each table")->required();
  app.add_option("--output", output, "configuration file to write")->required();
  CLI11_PARSE(app, argc, argv);

  game::GameConfigurations configurations;
  int failures = 0;
  for (std::string_view name : game::GameConfigurationsHelper::TableNames) {
    const fs::path path = fs::path(tablesDir) / (std::string(name) + ".tsv");
    std::string text;
    if (!ReadText(path, text)) {
      std::cerr << path.string() << ": cannot read the table\n";
      ++failures;
      continue;
    }
    try {
      const game::DataTable table(text, path.string());
      game::GameConfigurationsHelper::AddRows(name, table, configurations);
    } catch (const game::TableError& e) {
      std::cerr << e.what() << '\n';
      ++failures;
    }
  }
  if (failures > 0) {
    std::cerr << "tableconv: " << failures << (failures == 1 ? " table" : " tables") << " failed; "
              << output << " not written\n";
    return 1;
  }

  const std::vector<std::string> problems =
      game::GameConfigurationsValidator::Check(configurations);
  if (!problems.empty()) {
    for (const std::string& problem : problems) {
      std::cerr << fs::path(tablesDir).string() << ": " << problem << '\n';
    }
    std::cerr << "tableconv: the tables fail the game's checks; " << output << " not written\n";
    return 1;
  }

  std::string error;
  if (!WriteAtomically(output, game::GameConfigurationsEncoder::Encode(configurations), error)) {
    std::cerr << error << '\n';
    return 1;
  }
  return 0;
}
