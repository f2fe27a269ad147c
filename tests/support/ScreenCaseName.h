#pragma once
// The test name of a (screen file, fixture folder) parameter: "board-rows" in "s125" becomes
// "board_rows_s125", as gtest takes only letters, digits and underscores.
#include <gtest/gtest.h>

#include <string>
#include <tuple>

namespace tresmic::testing {

template <typename Case>
std::string ScreenCaseName(const ::testing::TestParamInfo<std::tuple<const char*, Case>>& info) {
    std::string name = std::string(std::get<0>(info.param)) + "_" + std::get<1>(info.param).folder;
    for (char& ch : name) {
        ch = ch == '-' ? '_' : ch;
    }
    return name;
}

}  // namespace tresmic::testing
