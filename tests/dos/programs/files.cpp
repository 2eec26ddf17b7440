// FILES.COM: keeps a file through the DOS machine's storage, beside itself,
// and ends with 0 when each step did what it should, else with the number of
// the first step that did not. It leaves TEST.BAD holding "zwei".
#include <string>

#include "platform/dos/dos_machine.h"
#include "platform/dos/dos_storage.h"

using kombi::StorageResult;

int main() {
    kombi::dos::DosStorage files;
    std::string read;
    if (files.read_file("TEST.LST", read) != StorageResult::not_found) return 1;
    if (files.write_file("TEST.LST", "eins\n") != StorageResult::ok) return 2;
    if (files.write_file("TEST.LST", "zwei\n") != StorageResult::ok) return 3;  // over the old one
    if (files.read_file("TEST.LST", read) != StorageResult::ok || read != "zwei\n") return 4;
    if (files.set_aside("TEST.LST", "TEST.BAD") != StorageResult::ok) return 5;
    if (files.read_file("TEST.LST", read) != StorageResult::not_found) return 6;
    if (files.read_file("TEST.BAD", read) != StorageResult::ok || read != "zwei\n") return 7;
    kombi::dos::DosMachine machine;
    const kombi::Date today = machine.today();
    if (today.year < 1980 || today.month < 1 || today.month > 12 || today.day < 1 || today.day > 31) return 8;
    return 0;
}
