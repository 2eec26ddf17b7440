// A table with indices 0 to Upper. An index outside it is the system's fatal
// error 9, never a read or write beside the table.
#pragma once

#include <array>
#include <span>

#include "kombi/screen/fatal_error.h"

namespace kombi {

template <typename T, int Upper>
class Table {
public:
    static constexpr int upper = Upper;

    T& operator()(int index) {
        check(index);
        return items_[static_cast<std::size_t>(index)];
    }
    const T& operator()(int index) const {
        check(index);
        return items_[static_cast<std::size_t>(index)];
    }
    // The entries from index to the end of the table.
    std::span<T> from(int index) {
        check(index);
        return std::span<T>(items_).subspan(static_cast<std::size_t>(index));
    }
    void clear() { items_.fill(T{}); }
    bool operator==(const Table&) const = default;

private:
    static void check(int index) {
        if (index < 0 || index > Upper) fatal_error(error::index_out_of_range, "table index");
    }
    std::array<T, static_cast<std::size_t>(Upper) + 1> items_{};
};

}  // namespace kombi
