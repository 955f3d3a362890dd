#pragma once
// Each test process gets folders of its own, so tests can run side by side.
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <string_view>

namespace farm::testing {

inline std::string tempDir(std::string_view purpose) {
  return ::testing::TempDir() + "farm-" + std::string(purpose) + "-" + std::to_string(::getpid());
}

}  // namespace farm::testing
