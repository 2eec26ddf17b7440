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
#include <span>
#include <string>

#include "app/launcher.h"
#include "games/duekat/duekat_game.h"
#include "games/venda/venda_game.h"
#include "kombi/services/program_state.h"
#include "kombi/web/web.h"
#include "tests/support/retrace_probe.h"

namespace {

// The pack's own page's table: the variants without venda take the first two.
constexpr kombi::ProgramFile pack[] = {
    {"/pack/kombi", kombi::run_launcher},
    {"/pack/dükat/duekat", kombi::games::duekat::play_duekat},
    {"/pack/venda/venda", kombi::games::venda::play_venda},
};

}  // namespace

int main() {
    const std::string variant = emscripten_run_script_string("location.hash");
    if (variant == "#retrace") return kombi::web::run(kombi::testing::retrace_probe);
    if (variant != "#no-venda" && variant != "#no-program" && variant != "#not-a-program")
        return kombi::web::run({kombi::run_launcher, kombi::reset_program_state, pack});
    if (variant != "#no-venda") {
        mkdir("/pack", 0755);
        mkdir("/pack/venda", 0755);
    }
    if (variant == "#not-a-program") {
        if (FILE* file = std::fopen("/pack/venda/venda", "w")) std::fclose(file);
        chmod("/pack/venda/venda", 0755);
    }
    const std::span<const kombi::ProgramFile> without_venda = std::span(pack).first(2);
    return kombi::web::run({kombi::run_launcher, kombi::reset_program_state, without_venda});
}
