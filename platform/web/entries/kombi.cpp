// The pack in a page: the launcher and both games in one module, laid out in
// the page's file system as the launcher expects them, the launcher first.
#include "app/launcher.h"
#include "games/duekat/duekat_game.h"
#include "games/venda/venda_game.h"
#include "kombi/services/program_state.h"
#include "kombi/web/web.h"

namespace {

// Each program starts as a fresh process would, with every global of the
// toolkit as at a program's start.
template <void (*program)()>
void fresh() {
    kombi::reset_program_state();
    program();
}

}  // namespace

int main() {
    kombi::web::add_program("/pack/kombi", fresh<kombi::run_launcher>);
    kombi::web::add_program("/pack/dükat/duekat", fresh<kombi::games::duekat::play_duekat>);
    kombi::web::add_program("/pack/venda/venda", fresh<kombi::games::venda::play_venda>);
    return kombi::web::run(fresh<kombi::run_launcher>);
}
