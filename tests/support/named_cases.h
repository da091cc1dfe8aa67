// Parameterised tests whose cases carry a `name`: each case is named, and printed, by it.
#pragma once

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace testing_support {

// Names each case of a parameterised test by its `name` field, so that a case keeps its name when
// cases are added or reordered.
struct CaseName {
  template <typename Case>
  std::string operator()(const ::testing::TestParamInfo<Case>& info) const {
    return info.param.name;
  }
};

// Prints a case of a parameterised test as its `name` field in failure messages. A test file
// brings it to its cases with `using testing_support::PrintTo;` in their namespace.
template <typename Case>
requires requires(std::ostream& out, const Case& c) {
  out << c.name;
}
void PrintTo(const Case& c, std::ostream* out) {
  *out << c.name;
}

}  // namespace testing_support
