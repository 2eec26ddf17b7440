// One field on the terminal machine, for the end-to-end test of the field
// editor: the start-up, a label, and EDITFIELD on "alpha beta gamma" in a
// field of width 30 at row 5, column 10. When editing ends, the text, the end
// key and the field width go to the file named on the command line, one
// "name=value" line each, and the program ends. A second argument is the
// field's character set ("0123456789" makes a number field).
#include <cstdio>
#include <string>

#include "kombi/base/text.h"
#include "kombi/screen/qfill.h"
#include "kombi/screen/qprint.h"
#include "kombi/services/field_editor.h"
#include "kombi/startup/startup.h"
#include "kombi/terminal/terminal.h"

namespace {

using namespace kombi::literals;

const char* result_path = nullptr;
std::string charset;

void write_result(const std::string& text, int16_t endkey, int16_t width) {
    std::FILE* out = std::fopen(result_path, "w");
    if (out == nullptr) return;
    std::fprintf(out, "text=%s\nendkey=%d\nwidth=%d\n", text.c_str(), endkey, width);
    std::fclose(out);
}

void probe() {
    kombi::STARTUP();
    kombi::QFILL(1, 1, 25, 80, ' ', 0x07);
    kombi::QPRINT(3, 10, "Feld:"_cp437, 0x07);
    std::string text = "alpha beta gamma";
    int16_t width = 30;
    int16_t endkey = 0;
    kombi::EDITFIELD(5, 10, text, charset, width, 0x1E, endkey, 0);
    kombi::QPRINT(7, 10, "fertig"_cp437, 0x07);
    write_result(text, endkey, width);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2 && argc != 3) {
        std::fprintf(stderr, "usage: edit_field_probe RESULT-FILE [CHARACTER-SET]\n");
        return 2;
    }
    result_path = argv[1];
    if (argc == 3) charset = argv[2];
    return kombi::terminal::run(probe);
}
