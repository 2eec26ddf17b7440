// The pack in a page, laid out as the page's address asks (its part after
// '#'), for the tests of the launcher's failures:
//   #no-venda        no directory "venda"                   error 76
//   #no-program      "venda" without its program             error 53
//   #not-a-program   "venda/venda" a file of no program       error 75
//   #retrace         a program that waits for the vertical retrace instead
// and otherwise as the pack's own page lays it out.
#include <emscripten.h>
#include <sys/stat.h>

#include <cstdio>
#include <string>

#include "app/launcher.h"
#include "games/duekat/duekat_game.h"
#include "games/venda/venda_game.h"
#include "kombi/services/program_state.h"
#include "kombi/web/web.h"
#include "tests/support/retrace_probe.h"

namespace {

template <void (*program)()>
void fresh() {
    kombi::reset_program_state();
    program();
}

}  // namespace

int main() {
    const std::string variant = emscripten_run_script_string("location.hash");
    if (variant == "#retrace") return kombi::web::run(kombi::testing::retrace_probe);
    kombi::web::add_program("/pack/kombi", fresh<kombi::run_launcher>);
    kombi::web::add_program("/pack/dükat/duekat", fresh<kombi::games::duekat::play_duekat>);
    if (variant == "#no-program") {
        mkdir("/pack/venda", 0755);
    } else if (variant == "#not-a-program") {
        mkdir("/pack/venda", 0755);
        if (FILE* file = std::fopen("/pack/venda/venda", "w")) std::fclose(file);
        chmod("/pack/venda/venda", 0755);
    } else if (variant != "#no-venda") {
        kombi::web::add_program("/pack/venda/venda", fresh<kombi::games::venda::play_venda>);
    }
    return kombi::web::run(fresh<kombi::run_launcher>);
}
