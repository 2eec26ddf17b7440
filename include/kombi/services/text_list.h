// A list of texts as a call's parameter: a braced list of texts written as a
// call's texts are (ASCII literals, "…"_cp437 literals, std::string values),
// a std::vector<std::string> or a std::span<const std::string>. Like
// Cp437Text it is a view: made for a call, it keeps nothing past the call.
#pragma once

#include <cstddef>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "kombi/base/text.h"

namespace kombi {

class TextList {
public:
    TextList(std::initializer_list<Cp437Text> texts) : literals_(texts.begin(), texts.size()) {}
    TextList(std::span<const std::string> texts) : strings_(texts), from_strings_(true) {}
    TextList(const std::vector<std::string>& texts) : strings_(texts), from_strings_(true) {}

    std::size_t size() const { return from_strings_ ? strings_.size() : literals_.size(); }
    bool empty() const { return size() == 0; }
    // The text at index 0 to size() - 1.
    std::string_view operator[](std::size_t i) const {
        return from_strings_ ? std::string_view(strings_[i]) : literals_[i].view();
    }

private:
    std::span<const Cp437Text> literals_;
    std::span<const std::string> strings_;
    bool from_strings_ = false;
};

}  // namespace kombi
