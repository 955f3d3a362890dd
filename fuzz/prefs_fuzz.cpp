// The preferences file on any text: opening it never fails, and what the store then writes it
// reads back without a complaint.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>

#include "platform/files.h"
#include "platform/log.h"
#include "platform/prefs.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace farm;
  namespace fs = std::filesystem;
  static const fs::path folder =
      fs::temp_directory_path() / ("farm-fuzz-prefs-" + std::to_string(getpid()));
  fs::remove_all(folder);
  fs::create_directories(folder);
  const std::string file = folder / "prefs.json";
  std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(data), long(size));

  Log log;
  Files files(log);
  Prefs prefs(files, log);
  prefs.open(file);
  prefs.setInt("ShadowQuality", prefs.getInt("ShadowQuality") + 1);
  files.drain();  // read back from the disk

  auto complaints = std::make_shared<MemorySink>();
  log.addSink(complaints);
  Prefs again(files, log);
  again.open(file);
  if (!complaints->lines.empty() ||
      again.getInt("ShadowQuality") != prefs.getInt("ShadowQuality")) {
    std::cerr << "the store does not read back what it wrote:\n"
              << files.readText(file).value_or("") << "\n";
    for (const std::string& line : complaints->lines) std::cerr << line << "\n";
    std::abort();
  }
  return 0;
}
