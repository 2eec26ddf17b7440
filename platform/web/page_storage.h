// The user's files in the page: the browser's local storage of the page's
// origin, which a reload keeps, one item a file ("kombi/duekat.lst"), its
// bytes as the characters 0 to 255 of a string. Writing an item replaces it
// whole or not at all. The program never yields to the page's event loop
// while it holds the files, so nothing else of the page runs meanwhile.
#pragma once

#include "kombi/base/storage.h"

namespace kombi::web {

class PageStorage final : public Storage {
public:
    StorageResult read_file(std::string_view name, std::string& content) override;
    StorageResult write_file(std::string_view name, std::string_view content) override;
    StorageResult set_aside(std::string_view name, std::string_view aside) override;
    void hold() override {}
    void release() override {}
};

}  // namespace kombi::web
