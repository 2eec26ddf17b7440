// The user's files on DOS: beside the program, in its current directory,
// through the DOS file calls. DOS runs one program at a time, so holding
// the files holds nothing.
#pragma once

#include "kombi/base/storage.h"

namespace kombi::dos {

class DosStorage final : public Storage {
public:
    StorageResult read_file(std::string_view name, std::string& content) override;
    // A new file under the name with the extension .NEW, written, committed
    // and closed; then the old file deleted and the new one renamed to it.
    StorageResult write_file(std::string_view name, std::string_view content) override;
    StorageResult set_aside(std::string_view name, std::string_view aside) override;
    void hold() override {}
    void release() override {}
};

// Called before run (kombi/dos/dos.h): the program keeps its files in
// storage, a DosStorage. A program that does not call it keeps none, and
// carries no file code.
void keep_files_in(Storage& storage);

}  // namespace kombi::dos
