#pragma once

// The sign models the program ships: one display profile each in resources/profiles, beside the
// Editor.ini that every new workspace starts from.

#include <filesystem>
#include <string>
#include <vector>

namespace signcast {

struct ShippedModel {
    std::string name;  // the profile's file name without ".ini"
    int columns = 0;
    int rows = 0;
    int protocol = 1;
    std::string note;  // the profile's own first comment line
};

// The display profiles in `profiles` by name; a profile without a size is no model.
std::vector<ShippedModel> shippedModels(const std::filesystem::path& profiles);

}  // namespace signcast
