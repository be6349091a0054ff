// A parameterised test run in the locale its case names, and skipped where that locale is not
// installed: for what reads the terminal's bytes as the locale's characters.
#pragma once

#include <gtest/gtest.h>

#include <clocale>
#include <string>

namespace termconsole {

// `Case` has a member `const char* locale`, the LC_CTYPE to run in.
template <typename Case>
class InLocaleTest : public ::testing::TestWithParam<Case> {
 protected:
  void SetUp() override {
    previous_ = std::setlocale(LC_CTYPE, nullptr);
    if (std::setlocale(LC_CTYPE, this->GetParam().locale) == nullptr) {
      GTEST_SKIP() << this->GetParam().locale << " is not installed (tools/install-deps test)";
    }
  }
  void TearDown() override { std::setlocale(LC_CTYPE, previous_.c_str()); }

 private:
  std::string previous_;
};

}  // namespace termconsole
